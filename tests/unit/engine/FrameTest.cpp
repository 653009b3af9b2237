// The register-writer frame, through small registers of its three shapes.
#include "common/DayNumber.h"
#include "unit/engine/RunFixture.h"

#include "manad/Register.h"

#include <algorithm>

namespace manad::test {
namespace {

const std::string kSelect = "SELECT CODE, VALOR, DATA FROM T WHERE B.EXTRA = 'N' ";

void fixedL001(Run& run) {
    writeFixedRegister(run, "L001 - Abertura do Bloco L", Block::L, {"0"});
}
void closingL990(Run& run) {
    writeClosingRegister(run, "L990 - Encerramento do Bloco L", Block::L);
}

void dataL050(Run& run) {
    writeDataRegister(run, {.description = "L050 - Empenho de Despesas",
                            .block = Block::L,
                            .entityPrefix = " AND B.EMPRESA = ",
                            .sql =
                                [](const Run& r, const std::string& filtroEntidade) {
                                    return kSelect + filtroEntidade + "AND D BETWEEN " + r.dataIniSQL() +
                                           " AND " + r.dataFimSQL();
                                },
                            .row =
                                [](RegisterRow& row) {
                                    const std::string code = row.text("CODE");
                                    if (code == "SKIP") return row.skip();
                                    if (code == "BAD") row.problem("Problema da linha", "Solução da linha");
                                    row.field(code).field(row.amount("VALOR")).field(row.absAmount("VALOR"));
                                    row.field(row.date("DATA"));
                                    if (code == "TWO") {
                                        row.nextLine();
                                        row.field("B");
                                    }
                                }});
}

// Reads its code as a whole number: a text that is not one ends the run.
void wholeNumbersL100(Run& run) {
    writeDataRegister(
        run, {.description = "L100 - Liquidação do Empenho",
              .block = Block::L,
              .sql = [](const Run&, const std::string&) { return std::string("SELECT CODE FROM L100"); },
              .row = [](RegisterRow& row) { row.field(std::to_string(row.integer("CODE"))); }});
}

// Logs with a kind that is neither problem nor solution.
void unknownKindLog(Run& run) {
    if (!beginRegister(run, "0001 - Abertura do Bloco Zero")) return;
    run.ESCREVE_ERRO("nunca aparece", static_cast<LogKind>('X'));
    run.arquivo().writeLine("0001", {"0"});
    run.CONTA_LINHA(Block::Zero);
    endRegister(run);
}

const std::string kAnnualSql = kSelect + "AND D BETWEEN '01.01.2023' AND '31.12.2023'";

FakeTable commitments(std::vector<std::vector<db::Value>> rows) {
    return {{"CODE", "VALOR", "DATA"}, std::move(rows)};
}

class Frame : public RunFixture {
protected:
    RunEnd executeLayout(const FileLayout& layout, const RunInputs& in) {
        manad::Run run(db, observer, params, m_settings, layout);
        return run.execute(in);
    }
    RunInputs privateCompany() const {
        RunInputs in = inputs();
        in.option = 1;  // block 0 only in these layouts, K and 9 left empty
        return in;
    }
};

TEST_F(Frame, DataRegisterLinesSkipsAndSecondLines) {
    db.on(kAnnualSql, commitments({{"A1", db::Decimal{-150050, 2}, common::toDayNumber({2023, 3, 15})},
                                   {"SKIP", db::Decimal{1, 2}, db::Value{}},
                                   {"TWO", db::Decimal{5, 3}, db::Value{}}}));
    const FileLayout layout{{fixedL001, dataL050, closingL990}, {}, {}, {}, {}, {}};
    EXPECT_EQ(executeLayout(layout, privateCompany()).outcome, Outcome::Success);
    const std::vector<std::string> expected = {"L001|0", "L050|A1|-1500,50|1500,50|15032023",
                                               "L050|TWO|0,01|0,01|30121899", "L050|B", "L990|5"};
    EXPECT_EQ(lines(), expected);
    ASSERT_EQ(observer.rows.size(), 3u);
    EXPECT_EQ(observer.rows[1].lines, "3");
    EXPECT_EQ(observer.rows[1].imageIndex, 1);
    EXPECT_EQ(observer.counters, (std::vector<std::string>{"L0011", "L0503", "L9901"}));
}

TEST_F(Frame, EntityConditionOnlyWhenAnEntityIsGiven) {
    const FileLayout layout{{dataL050, dataL050}, {}, {}, {}, {}, {}};
    executeLayout(layout, privateCompany());
    EXPECT_EQ(db.queries(), (std::vector<std::string>{kAnnualSql, kAnnualSql}));

    db.clearQueries();
    RunInputs in = privateCompany();
    in.empresa = "5";
    executeLayout(layout, in);
    const std::string withEntity = kSelect + " AND B.EMPRESA = 5 AND D BETWEEN '01.01.2023' AND '31.12.2023'";
    EXPECT_EQ(db.queries(),
              (std::vector<std::string>{std::string(kSqlEntidadeCadastrada), withEntity, withEntity}));
}

TEST_F(Frame, NoRowsGivesStatus3AndNothingWritten) {
    const FileLayout layout{{fixedL001, dataL050, closingL990}, {}, {}, {}, {}, {}};
    EXPECT_EQ(executeLayout(layout, privateCompany()).outcome, Outcome::NothingExported);
    EXPECT_EQ(lines(), (std::vector<std::string>{"L001|0", "L990|2"}));
    EXPECT_EQ(observer.rows[1].imageIndex, 3);
    EXPECT_EQ(observer.rows[1].status, "COM ERROS!");
    EXPECT_EQ(observer.counters[1], "L0500");
}

TEST_F(Frame, ACheckThatFailsLogsAndStillWritesTheLine) {
    db.on(kAnnualSql, commitments({{"BAD", db::Decimal{100, 2}, common::toDayNumber({2023, 1, 2})}}));
    const FileLayout layout{{dataL050}, {}, {}, {}, {}, {}};
    EXPECT_EQ(executeLayout(layout, privateCompany()).outcome, Outcome::WithErrors);
    EXPECT_EQ(lines(), (std::vector<std::string>{"L050|BAD|1,00|1,00|02012023"}));
    EXPECT_EQ(observer.rows[0].imageIndex, 3);
    EXPECT_EQ(observer.rows[0].lines, "1");
}

TEST_F(Frame, TheDecimalSeparatorIsASetting) {
    m_settings.decimalSeparator = '.';
    db.on(kAnnualSql, commitments({{"A1", db::Decimal{-150050, 2}, common::toDayNumber({2023, 3, 15})}}));
    const FileLayout layout{{dataL050}, {}, {}, {}, {}, {}};
    executeLayout(layout, privateCompany());
    EXPECT_EQ(lines(), (std::vector<std::string>{"L050|A1|-1500.50|1500.50|15032023"}));
}

TEST_F(Frame, AValueThatCannotBeConvertedIsTheRowsInconsistency) {
    db.on("SELECT CODE FROM L100", {{"CODE"}, {{"1"}, {"2"}, {"X"}, {"4"}}});
    const FileLayout layout{{fixedL001, wholeNumbersL100, closingL990}, {}, {}, {}, {}, {}};
    EXPECT_EQ(executeLayout(layout, privateCompany()).outcome, Outcome::WithErrors);
    EXPECT_EQ(lines(), (std::vector<std::string>{"L001|0", "L100|1", "L100|2", "L100|4", "L990|5"}));
    ASSERT_GE(observer.rows.size(), 2u);
    EXPECT_EQ(observer.rows[1].lines, "3");
    EXPECT_EQ(observer.rows[1].status, "COM ERROS!");
    const auto problem = std::find_if(observer.log.begin(), observer.log.end(), [](const std::string& line) {
        return line.rfind("Registro L100, linha 3 da consulta: ", 0) == 0;
    });
    EXPECT_NE(problem, observer.log.end());
}

TEST_F(Frame, AReadErrorWritesNoneOfTheRegistersLines) {
    FakeTable table =
        commitments({{"A1", db::Decimal{1, 2}, db::Value{}}, {"A2", db::Decimal{2, 2}, db::Value{}}});
    table.failAfterRows = 1;
    db.on(kAnnualSql, table);
    const FileLayout layout{{fixedL001, dataL050, closingL990}, {}, {}, {}, {}, {}};
    EXPECT_THROW(executeLayout(layout, privateCompany()), db::DatabaseError);
    EXPECT_EQ(lines(), (std::vector<std::string>{"L001|0"}));
}

TEST_F(Frame, AReadErrorTakesBackLinesAlreadyStreamedToTheFile) {
    // Well over the writer's buffer of lines, so most of them reached the file before the error.
    std::vector<std::vector<db::Value>> rows(60000, {"A1", db::Decimal{1, 2}, db::Value{}});
    FakeTable table = commitments(rows);
    table.failAfterRows = static_cast<long>(rows.size()) - 1;
    db.on(kAnnualSql, table);
    const FileLayout layout{{fixedL001, dataL050, closingL990}, {}, {}, {}, {}, {}};
    EXPECT_THROW(executeLayout(layout, privateCompany()), db::DatabaseError);
    EXPECT_EQ(lines(), (std::vector<std::string>{"L001|0"}));
}

TEST_F(Frame, ALogEntryOfAnotherKindAddsNoLineButMarksTheRun) {
    const FileLayout layout{{unknownKindLog}, {}, {}, {}, {}, {}};
    EXPECT_EQ(executeLayout(layout, privateCompany()).outcome, Outcome::WithErrors);
    EXPECT_EQ(observer.log, (std::vector<std::string>{
                                "====================== RELACAO DE ERROS E INCONCISTENCIAS =========", "",
                                "====================== FIM ========================================"}));
    EXPECT_EQ(observer.rows[0].imageIndex, 1);  // the register itself ended well
}

}  // namespace
}  // namespace manad::test
