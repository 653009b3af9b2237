// The budget classification tables (L350 to L700) on the shared scenario.
#include "BlockLFile.h"
#include "Scenario.h"

#include "common/ConversionError.h"

#include <gmock/gmock.h>

#include <algorithm>

namespace manad::test {
namespace {

using ::testing::ElementsAreArray;
using ::testing::UnorderedElementsAreArray;

class Tables : public BlockLFile {};

TEST_F(Tables, EntitiesAndBudgetUnitsOfTheSrpLayoutCoverEveryEntity) {
    TestDatabase database(kTablesScenario);
    const auto all = generate(database, 0, "1");
    EXPECT_THAT(linesOf(all, "L350"), UnorderedElementsAreArray(cp({
                                          "L350|2023|1|PREFEITURA MUNICIPAL DE VILA NOVA",
                                          "L350|2023|2|CÂMARA MUNICIPAL DE VILA NOVA",
                                          "L350|2023|3|INSTITUTO DE PREVIDÊNCIA",
                                      })));
    // Kind 4 is outside the code table, kind 8 is "05"; power 99 is left out.
    EXPECT_THAT(linesOf(all, "L400"), UnorderedElementsAreArray(cp({
                                          "L400|2023|1|201|GABINETE DO PREFEITO|01|12345678000190",
                                          "L400|2023|1|205|SECRETARIA DE SAÚDE|01|12345678000190",
                                          "L400|2023|2|101|CÂMARA MUNICIPAL|12|98765432000110",
                                          "L400|2023|3|209|INSTITUTO DE PREVIDÊNCIA|05|11222333000144",
                                      })));
}

TEST_F(Tables, CofisBudgetUnitsFollowTheChosenEntity) {
    TestDatabase database(kTablesScenario);
    auto all = generate(database, 2, "2");
    EXPECT_EQ(linesOf(all, "L350").size(), 3u);
    EXPECT_THAT(linesOf(all, "L400"),
                ElementsAreArray(cp({"L400|2023|2|101|CÂMARA MUNICIPAL|14|98765432000110"})));

    all = generate(database, 2);
    EXPECT_THAT(linesOf(all, "L400"), UnorderedElementsAreArray(cp({
                                          "L400|2023|1|201|GABINETE DO PREFEITO|01|12345678000190",
                                          "L400|2023|1|205|SECRETARIA DE SAÚDE|01|12345678000190",
                                          "L400|2023|2|101|CÂMARA MUNICIPAL|14|98765432000110",
                                          "L400|2023|3|209|INSTITUTO DE PREVIDÊNCIA|05|11222333000144",
                                      })));
}

TEST_F(Tables, EntityKindCodes) {
    // One entity per kind, each with one budget unit whose organ code is the entity's.
    struct Case {
        const char* tipo;
        const char* srp;
        const char* cofis;
    };
    const std::vector<Case> cases = {{"1", "01", "01"}, {"2", "02", "02"},  {"3", "03", "03"},
                                     {"4", "12", "14"}, {"5", "07", "07"},  {"6", "08", "08"},
                                     {"7", "10", "10"}, {"8", "05", "05"},  {"9", "12", "14"},
                                     {"0", "12", "14"}, {"-1", "12", "14"}, {"NULL", "12", "14"}};
    std::string script;
    for (std::size_t i = 0; i < cases.size(); ++i) {
        const std::string n = std::to_string(10 + i);
        script += "INSERT INTO TABEMPRESA (EMPRESA, NOME, TIPO) VALUES (" + n + ", 'E" + n + "', " +
                  cases[i].tipo + ");\n";
        script += "INSERT INTO TABORGAO (PODER, ORGAO, NOME) VALUES ('03', '" + n + "', 'O" + n + "');\n";
        script += "INSERT INTO DESDIS (FICHA, EMPRESA, PODER, ORGAO) VALUES (" + n + ", " + n + ", '03', '" +
                  n + "');\n";
    }
    TestDatabase database(script);
    for (int option : {0, 2}) {
        SCOPED_TRACE(option);
        std::vector<std::string> expected;
        for (std::size_t i = 0; i < cases.size(); ++i) {
            const std::string n = std::to_string(10 + i);
            expected.push_back("L400|2023|" + n + "|3" + n + "|O" + n + "|" +
                               (option == 0 ? cases[i].srp : cases[i].cofis) + "|");
        }
        EXPECT_THAT(linesOf(generate(database, option), "L400"), UnorderedElementsAreArray(expected));
    }
}

TEST_F(Tables, ABudgetUnitThatIsNotANumberIsTheRowsInconsistency) {
    TestDatabase database(R"(
INSERT INTO TABEMPRESA (EMPRESA, NOME, TIPO) VALUES (1, 'PREFEITURA', 1);
INSERT INTO TABEMPRESA (EMPRESA, NOME, TIPO) VALUES (2, 'AUTARQUIA', 6);
INSERT INTO TABORGAO (PODER, ORGAO, NOME) VALUES ('02', '01', 'GABINETE');
INSERT INTO TABORGAO (PODER, ORGAO, NOME) VALUES ('A2', '01', 'SEM NÚMERO');
INSERT INTO DESDIS (FICHA, EMPRESA, PODER, ORGAO) VALUES (1, 1, '02', '01');
INSERT INTO DESDIS (FICHA, EMPRESA, PODER, ORGAO) VALUES (2, 2, 'A2', '01');
)");
    const auto all = generate(database, 0);
    EXPECT_EQ(end.outcome, Outcome::WithErrors);
    EXPECT_THAT(linesOf(all, "L400"), ElementsAreArray({"L400|2023|1|201|GABINETE|01|"}));
    EXPECT_EQ(statusOf("L400").status, "COM ERROS!");
    const auto problem = std::find_if(observer.log.begin(), observer.log.end(), [](const std::string& line) {
        return line.rfind("Registro L400, linha 2 da consulta: ", 0) == 0;
    });
    ASSERT_NE(problem, observer.log.end());
    EXPECT_NE(problem->find("; a linha não foi gravada"), std::string::npos) << *problem;
    // The rest of the file is written.
    EXPECT_EQ(all.back().substr(0, 5), "9999|");
}

TEST_F(Tables, FunctionsSubFunctionsAndProgrammes) {
    TestDatabase database(kTablesScenario);
    const auto all = generate(database, 2);
    EXPECT_THAT(linesOf(all, "L450"),
                ElementsAreArray(cp({"L450|2023|4|ADMINISTRAÇÃO", "L450|2023|10|SAÚDE"})));
    // 04 and 004 are the same sub-function.
    EXPECT_THAT(linesOf(all, "L500"),
                ElementsAreArray(cp({"L500|2023|4|PLANEJAMENTO", "L500|2023|122|ADMINISTRAÇÃO GERAL"})));
    EXPECT_THAT(
        linesOf(all, "L550"),
        ElementsAreArray(cp({"L550|2023|0001|PROCESSO LEGISLATIVO", "L550|2023|0010|ATENÇÃO BÁSICA"})));
}

TEST_F(Tables, ProjectsAndActivities) {
    TestDatabase database(kTablesScenario);
    const auto all = generate(database, 0);
    // Accents and line breaks go, nothing else changes; the kind comes from the allocations
    // (1001 a project, 2001 and 2002 activities) or, for 1002 that none uses, from its code.
    EXPECT_THAT(linesOf(all, "L650"), UnorderedElementsAreArray(cp({
                                          "L650|2023|1001|Construcao da Creche|01",
                                          "L650|2023|2001|MANUTENCAODA SAUDE|02",
                                          "L650|2023|1002|AMPLIACAO DO PACO|01",
                                          "L650|2023|2002|ENCARGOS GERAIS|02",
                                      })));
}

TEST_F(Tables, ExpenseElementsOfThePeriod) {
    TestDatabase database(kTablesScenario);
    // Every entity's elements, also with an entity chosen; 3.3.90.36.00 was used only the
    // year before.
    const auto expected = cp({
        "L700|2023|339030|MATERIAL DE CONSUMO|A|5",
        "L700|2023|33903900|OUTROS SERVIÇOS DE TERCEIROS - PJ|A|4",
        "L700|2023|33903901|SEM DENOMINAÇÃO|A|5",
        "L700|2023|44905100|OBRAS E INSTALAÇÕES|A|4",
    });
    EXPECT_THAT(linesOf(generate(database, 0, "3"), "L700"), ElementsAreArray(expected));
    EXPECT_THAT(linesOf(generate(database, 2), "L700"), ElementsAreArray(expected));
}

TEST_F(Tables, SubProgrammeLineInTheSrpLayoutOnly) {
    TestDatabase database(kTablesScenario);
    EXPECT_THAT(linesOf(generate(database, 0), "L600"), ElementsAreArray({"L600|2023|0|GERAL"}));
    EXPECT_TRUE(linesOf(generate(database, 2), "L600").empty());
}

// A cancel seen while L250 is written lets L250 finish; none of the tables, not even the
// fixed L600, nor the block's closing follow.
TEST_F(Tables, CancelDuringTheExpenseBalance) {
    TestDatabase database(kTablesScenario);
    onRegisterStarted = [](manad::Run& run, const StatusRow& row) {
        if (row.caption.rfind("L250", 0) == 0) run.requestCancel();
    };
    const auto all = generate(database, 0);
    EXPECT_EQ(end.outcome, Outcome::Cancelled);
    ASSERT_FALSE(all.empty());
    EXPECT_EQ(all.back().substr(0, 4), "L250");
    EXPECT_EQ(observer.rows.back().caption.substr(0, 4), "L250");
}

// With nothing in the tables, only the block's frame and the fixed sub-programme remain.
TEST_F(Tables, EmptyDatabase) {
    TestDatabase database;
    auto all = generate(database, 0);
    EXPECT_THAT(linesOf(all, "L"), ElementsAreArray({"L001|0", "L600|2023|0|GERAL", "L990|3"}));
    // Without an installation record there is no 0000 line: the check of the file says so.
    EXPECT_EQ(end.outcome, Outcome::WithErrors);
    for (const char* code : {"L350", "L400", "L450", "L500", "L550", "L650", "L700", "L750"}) {
        SCOPED_TRACE(code);
        EXPECT_EQ(statusOf(code).imageIndex, 3);
    }
    EXPECT_EQ(statusOf("L600").imageIndex, 1);

    all = generate(database, 2);
    EXPECT_THAT(linesOf(all, "L"), ElementsAreArray({"L001|0", "L990|2"}));
    EXPECT_EQ(statusOf("L800").imageIndex, 3);
}

}  // namespace
}  // namespace manad::test
