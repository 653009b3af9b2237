// Block I frame, chart of accounts and cost centres on embedded databases.
#include "integration/blockI/BlockIFixture.h"

#include "manad/Fields.h"

#include <gmock/gmock.h>

namespace manad::test {
namespace {

using ::testing::Contains;
using ::testing::ElementsAre;
using ::testing::IsEmpty;
using ::testing::UnorderedElementsAre;

TEST_F(BlockIRun, AnotherExerciseYearWritesNoBlockI) {
    TestDatabase database(std::string(kInstallation2011) + R"(
UPDATE CADCLI SET MEXER = '2013';
INSERT INTO CONPLA_TCE (BALCO, TITCO, TIPO, D_C, N1) VALUES ('1', 'ATIVO', 'A', 'D', '1');
)");
    RunInputs in = inputs();
    in.mexer = "2013";
    execute(database, in);
    EXPECT_THAT(linesOf("I"), IsEmpty());
    for (const auto& row : observer.rows) EXPECT_NE(row.caption[0], 'I') << row.caption;
    EXPECT_EQ(lines().back().substr(0, 5), "9999|");
}

// With only the installation rows, each data register finds nothing, reports zero lines and ends
// with errors. The block is still opened and closed: I990 counts its two lines, I001 and itself,
// while its status row reports one line.
TEST_F(BlockIRun, AnEmptyAccountingOpensAndClosesTheBlock) {
    TestDatabase database(kInstallation2011);
    execute(database, inputs());
    EXPECT_THAT(linesOf("I"), ElementsAre("I001|0", "I990|2"));
    for (const char* code : {"I005", "I050", "I100", "I150", "I200", "I250"}) {
        SCOPED_TRACE(code);
        const StatusRow row = statusOf(code);
        EXPECT_EQ(row.lines, "0");
        EXPECT_EQ(row.status, "COM ERROS!");
    }
    EXPECT_EQ(statusOf("I001").status, "");
    EXPECT_EQ(statusOf("I990").lines, "1");
}

// Natures by the leading characters of the code, levels and parents from N1..N10, titles
// through the sanitiser.
const char* const kChart = R"(
INSERT INTO CONPLA_TCE (BALCO, TITCO, TIPO, D_C, N1, N2, N3)
  VALUES ('1', 'Ativo', 'S', 'D', '1', NULL, NULL);
INSERT INTO CONPLA_TCE (BALCO, TITCO, TIPO, D_C, N1, N2, N3)
  VALUES ('11', 'Ativo circulante', 'S', 'D', '1', '11', NULL);
INSERT INTO CONPLA_TCE (BALCO, TITCO, TIPO, D_C, N1, N2, N3)
  VALUES ('110101', 'Caixa | geral' || ASCII_CHAR(13) || ASCII_CHAR(10) || 'sede', 'A', 'D', '1', '11', '110101');
INSERT INTO CONPLA_TCE (BALCO, TITCO, TIPO, D_C, N1, N2, N3)
  VALUES ('2', 'Passivo', 'S', 'C', '2', NULL, NULL);
INSERT INTO CONPLA_TCE (BALCO, TITCO, TIPO, D_C, N1, N2, N3)
  VALUES ('2301', 'Reservas de lucros', 'A', 'C', '2', '2301', NULL);
INSERT INTO CONPLA_TCE (BALCO, TITCO, TIPO, D_C, N1, N2, N3)
  VALUES ('5101', 'Custo-dos serviços', 'A', 'D', '5', '51', NULL);
)";

// I005 takes the three TIPO 'A' accounts, and I050 dates every row 01012011, the first day of the
// exercise. The nature goes 1 for '1' and '11', 2 for '2', 3 for '2301' and 9 for '5101'. Level
// and parent follow the filled N columns, so '110101' is level 3 under '11'. '5101', which none of
// its N values equals, is expected at level 10 with no parent.
TEST_F(BlockIRun, ChartOfAccounts) {
    TestDatabase database(std::string(kInstallation2011) + kChart);
    execute(database, inputs());
    EXPECT_THAT(linesOf("I005"), ElementsAre("I005|G|110101", "I005|G|2301", "I005|G|5101"));
    // The pipe of 'Caixa | geral' is dropped and leaves its two blanks, and the CR LF becomes one
    // blank. 'Custo-dos serviços' loses its hyphen and accent, and every title is in capitals.
    EXPECT_THAT(linesOf("I050"),
                ElementsAre("I050|01012011|1|S|1|1||ATIVO", "I050|01012011|1|S|2|11|1|ATIVO CIRCULANTE",
                            "I050|01012011|1|A|3|110101|11|CAIXA  GERAL SEDE",
                            "I050|01012011|2|S|1|2||PASSIVO", "I050|01012011|3|A|2|2301|2|RESERVAS DE LUCROS",
                            "I050|01012011|9|A|10|5101||CUSTODOS SERVICOS"));
    EXPECT_EQ(statusOf("I050").status, "");
    EXPECT_EQ(statusOf("I050").lines, "6");
}

// A single synthetic account: I005 has no line and ends with errors, while I050 still writes it,
// with nature 5 for the code '4'.
TEST_F(BlockIRun, WithoutAnalyticAccountsI005IsEmptyAndI050ListsTheRest) {
    TestDatabase database(std::string(kInstallation2011) + R"(
INSERT INTO CONPLA_TCE (BALCO, TITCO, TIPO, D_C, N1) VALUES ('4', 'Receitas', 'S', 'C', '4');
)");
    execute(database, inputs());
    EXPECT_THAT(linesOf("I005"), IsEmpty());
    EXPECT_EQ(statusOf("I005").status, "COM ERROS!");
    EXPECT_THAT(linesOf("I050"), ElementsAre("I050|01012011|5|S|1|4||RECEITAS"));
}

// The log quotes the date as 01/01/2O11, so I050's date comes from the installation's MEXER and
// not from the run's input. Each I050 row is dropped with a log entry and the run ends WithErrors.
TEST_F(BlockIRun, AnUpdateDateThatIsNoDateIsEachI050RowsInconsistency) {
    TestDatabase database(std::string(kInstallation2011) + kChart + "UPDATE CADCLI SET MEXER = '2O11';");
    EXPECT_EQ(execute(database, inputs()).outcome, Outcome::WithErrors);
    EXPECT_THAT(linesOf("I050"), IsEmpty());
    EXPECT_EQ(statusOf("I050").status, "COM ERROS!");
    EXPECT_THAT(observer.log,
                Contains("Registro I050, linha 1 da consulta: '01/01/2O11' não é uma data válida; "
                         "a linha não foi gravada"));
    // The registers before and after it are in the file.
    EXPECT_EQ(linesOf("I005").size(), 3u);
    EXPECT_EQ(lines().back().substr(0, 5), "9999|");
}

// The cost-centre code is VINGRUPO followed by VINCODIGO, so '01' and '001' give '01001'. The test
// leaves the order of the three rows open.
TEST_F(BlockIRun, CostCentres) {
    TestDatabase database(std::string(kInstallation2011) + R"(
INSERT INTO VINCODIGO (VINGRUPO, VINCODIGO, VINCODIGONOME) VALUES ('01', '001', 'Saúde - "básica"');
INSERT INTO VINCODIGO (VINGRUPO, VINCODIGO, VINCODIGONOME) VALUES (NULL, '002', 'Sem grupo');
INSERT INTO VINCODIGO (VINGRUPO, VINCODIGO, VINCODIGONOME) VALUES ('02', NULL, 'Sem codigo');
)");
    execute(database, inputs());
    // A NULL group or code leaves the code field empty.
    EXPECT_THAT(linesOf("I100"),
                UnorderedElementsAre("I100|01012011|01001|SAUDE   BASICA", "I100|01012011||SEM GRUPO",
                                     "I100|01012011||SEM CODIGO"));
}

// The callback asks for a cancel as I050 starts. I050 still writes all six lines and then nothing
// follows: no I100, no I990 and no 9999.
TEST_F(BlockIRun, ACancelDuringI050EndsTheBlockAfterIt) {
    TestDatabase database(std::string(kInstallation2011) + kChart + R"(
INSERT INTO VINCODIGO (VINGRUPO, VINCODIGO, VINCODIGONOME) VALUES ('01', '001', 'Saúde');
)");
    const RunEnd end = execute(database, inputs(), [](manad::Run& run, const StatusRow& row) {
        if (row.caption.rfind("I050", 0) == 0) run.requestCancel();
    });
    EXPECT_EQ(end.outcome, Outcome::Cancelled);
    const auto all = lines();
    EXPECT_EQ(linesOf("I050").size(), 6u);
    EXPECT_EQ(all.back().substr(0, 4), "I050");
    EXPECT_EQ(observer.rows.back().caption, "I050 - Plano de Contas");
    EXPECT_EQ(observer.rows.back().lines, "6");
}

}  // namespace
}  // namespace manad::test
