// Values of databases we never saw that a statement cannot convert: the run goes on to a
// complete file, cutting a name where its register says so and logging the rest.
#include "BlockLFile.h"
#include "Scenario.h"

#include <gmock/gmock.h>

#include <algorithm>

namespace manad::test {
namespace {

using ::testing::ElementsAreArray;

// Adds a log lookup to BlockLFile, whose statusOf fails the test when a register left no status
// row.
class OddValues : public BlockLFile {
protected:
    // Matches whole log lines only; a message that merely contains line does not count.
    bool logHas(const std::string& line) const {
        return std::find(observer.log.begin(), observer.log.end(), line) != observer.log.end();
    }
};

TEST_F(OddValues, ANameLongerThanItsCastIsCutToSixtyCharacters) {
    TestDatabase database(kTablesScenario);
    // Installations that widened the name columns.
    database.execute("ALTER TABLE TABFUNCAO ALTER NOME TYPE VARCHAR(100)");
    database.execute("ALTER TABLE TABCATEC ALTER NOME TYPE VARCHAR(100)");
    const std::string sixty = "SAUDE PUBLICA E VIGILANCIA SANITARIA E EPIDEMIOLOGICA DO MUN";
    // Guards the literal: the expected lines rely on it being exactly the cut length.
    ASSERT_EQ(sixty.size(), 60u);
    // 79 characters are stored; only the first sixty reach L450.
    database.execute("UPDATE TABFUNCAO SET NOME = '" + sixty + "ICIPIO DE VILA NOVA' WHERE FUNCAO = '10'");
    // 66 characters for the element name; L700 shows the same first sixty in both options.
    database.execute("UPDATE TABCATEC SET NOME = '" + sixty + "ICIPIO' WHERE CATEC = '3.3.90.30'");
    for (const int option : {0, 2}) {
        const auto all = generate(database, option);
        EXPECT_THAT(linesOf(all, "L450"),
                    ElementsAreArray(cp({"L450|2023|4|ADMINISTRAÇÃO", "L450|2023|10|" + sixty})))
            << option;
        EXPECT_EQ(linesOf(all, "L700").front(), "L700|2023|339030|" + sixty + "|A|5") << option;
        // A cut name does not stop the run: the last line is still block 9's 9999 closing.
        EXPECT_EQ(all.back().substr(0, 5), "9999|") << option;
    }
}

TEST_F(OddValues, AValueAStatementCannotConvertIsTheRegistersInconsistency) {
    struct Case {
        const char* name;
        std::vector<std::string> change;
        const char* code;
        std::string problem;
    };
    const Case cases[] = {
        {"a function code that is no number",
         {"INSERT INTO TABFUNCAO (FUNCAO, NOME) VALUES ('AB', 'LETRAS')"},
         "L450",
         "Registro L450: o banco de dados tem um código que não é um número válido; as linhas do registro "
         "não foram gravadas"},
        {"an element code longer than its cast",
         {"ALTER TABLE DESPES ALTER CATEC TYPE VARCHAR(20)",
          "UPDATE DESPES SET CATEC = '3.3.90.30.00.0001' WHERE CATEC = '3.3.90.30'"},
         "L700",
         "Registro L700: o banco de dados tem um texto maior que o tamanho pedido pela consulta; as linhas "
         "do registro não foram gravadas"},
    };
    for (const Case& c : cases) {
        // A fresh database per case, since each change alters a table and would otherwise carry
        // into the next case.
        TestDatabase database(kTablesScenario);
        for (const auto& sql : c.change) database.execute(sql);
        const auto all = generate(database, 0);
        EXPECT_EQ(end.outcome, Outcome::WithErrors) << c.name;
        // The message is accepted in UTF-8 or converted to Windows-1252, so the check does not
        // depend on how the log stores it.
        EXPECT_TRUE(logHas(toWindows1252(c.problem)) || logHas(c.problem)) << c.name;
        EXPECT_TRUE(linesOf(all, c.code).empty()) << c.name;
        EXPECT_EQ(statusOf(c.code).status, "COM ERROS!") << c.name;
        // The file is whole: every later register and block 9.
        EXPECT_EQ(all.back().substr(0, 5), "9999|") << c.name;
    }
}

}  // namespace
}  // namespace manad::test
