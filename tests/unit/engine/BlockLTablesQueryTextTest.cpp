// The SQL texts the table and supplier registers send, on an in-memory database: the
// suite's database is only ever read through these exact texts, which a database
// administrator reads in the SQL log. What the entity choice changes in them is in
// BlockLQueriesTest.cpp (EntityCondition).
#include "common/DayNumber.h"
#include "support/FakeDatabase.h"
#include "support/RecordingObserver.h"
#include "support/Windows1252.h"

#include "manad/Calendar.h"
#include "manad/Run.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>

namespace manad::test {
namespace {

using ::testing::Contains;

// Expected texts for the exercise 2023, annual reference, entity 7 where a register has
// an entity condition.
// clang-format off
const std::string kL400 =
    "SELECT DISTINCT   DESDIS.EMPRESA,   (DESDIS.PODER||DESDIS.ORGAO) AS UNIDADE,   TABORGAO.NOME,   "
      "TABEMPRESA.TIPO,   TABEMPRESA.CGC "
    "FROM    DESDIS   "
      "INNER JOIN TABORGAO ON DESDIS.PODER = TABORGAO.PODER AND DESDIS.ORGAO = TABORGAO.ORGAO   "
      "INNER JOIN TABEMPRESA ON TABEMPRESA.EMPRESA = DESDIS.EMPRESA "
    "WHERE   TABORGAO.PODER <> '99' ";

// The supplier register's text. There is no blank between the period's closing parenthesis and
// ORDER BY, and the byte-for-byte comparison holds it to that.
const std::string kL750 =
    "SELECT DISTINCT   F.CODIF,   F.NOME,   F.CODTIP,   F.INSMF,   F.PISPASEP,   F.ENDER,   F.CEPCI,   "
      "F.UF,   F.CEP,   T.DESCRICAO "
    "FROM   DESPES A   "
      "INNER JOIN DESDIS B ON B.FICHA = A.FICHA   "
      "INNER JOIN DESFOR F ON F.CODIF = A.CODIF   "
      "LEFT JOIN DESFOR_TIPO T ON T.CODTIP = F.CODTIP "
    "WHERE   B.EXTRA = 'N' "
      " AND B.EMPRESA = 7 "
      "  AND (A.DATAE >= '01.01.2023' AND A.DATAE <= '31.12.2023')"
    "ORDER BY F.CODIF";

// Only the COFIS layout sends L800. It reuses the common table of L050's COFIS text, and its main
// SELECT is limited to element 51 and to the entity.
const std::string kL800 =
    "WITH RECURSIVE TEMPORARIO AS ( "
      "SELECT       S.PKEMP,SUM(S.VADEM) EMPENHADO     "
      "FROM      CALCULA_SITUACAO('31.12.2023') S      "
        "INNER JOIN DESPES A ON A.PKEMP=S.PKEMP     "
        "INNER JOIN DESDIS B ON B.FICHA = A.FICHA     "
      "WHERE       B.EXTRA = 'N'      AND A.tpem <> 'RD'       AND A.DATAE <= '31.12.2023'"
      "GROUP BY 1) "
    "SELECT   A.NEMPG,   CAST(A.CATEC AS VARCHAR(12)) AS CATEC,   A.CODIF,   A.ELEMENTO,   A.PRODU "
    "FROM  TEMPORARIO S  "
      "INNER JOIN DESPES A ON A.PKEMP=S.PKEMP   "
      "INNER JOIN DESDIS B ON B.FICHA = A.FICHA "
    "WHERE   B.EXTRA = 'N'  AND A.ELEMENTO='51' "
      " AND B.EMPRESA = 7 "
      "  AND A.tpem <> 'RD'   AND (A.DATAE >= '01.01.2023'   AND A.DATAE <= '31.12.2023') "
    "ORDER BY 1 ";

// Sent alike by both layouts, with or without an entity.
std::vector<std::string> sharedTexts() {
    // The last text holds accented literals, so it is expected after toWindows1252. Since the
    // comparison is byte for byte, an expected text in another encoding would never match.
    return {
        "SELECT EMPRESA, NOME FROM TABEMPRESA",

        "SELECT DISTINCT   CAST(FUNCAO AS INTEGER) AS \"FUNCAO\",   "
          "CAST(SUBSTRING(NOME FROM 1 FOR 60) AS VARCHAR(60)) AS \"NOME\" "
        "FROM   TABFUNCAO "
        "ORDER BY FUNCAO",

        "SELECT DISTINCT   CAST(A.SUBFUNCAO AS INTEGER) AS \"SUBFUNCAO\",   "
          "(SELECT FIRST 1 B.NOME FROM TABSUBFUNCAO B "
           "WHERE CAST(B.SUBFUNCAO AS INTEGER) = CAST(A.SUBFUNCAO AS INTEGER)) AS \"NOME\" "
        "FROM   TABSUBFUNCAO A "
        "ORDER BY CAST(A.SUBFUNCAO AS INTEGER)",

        "SELECT PROGRAMA, NOME FROM TABPROGRAMA ORDER BY PROGRAMA",

        "SELECT DISTINCT   P.PROJATIV,   P.NOME,   "
          "(SELECT FIRST 1 DESDIS.TIPO FROM DESDIS "
           "WHERE DESDIS.PROJATIV = P.PROJATIV ORDER BY DESDIS.FICHA) AS TIPO "
        "FROM   TABPROJATIV P "
        "WHERE   P.NOME <> ''",

        toWindows1252(
            "SELECT DISTINCT   CAST(A.CATEC AS VARCHAR(12)) AS \"CATEC\",   "
              "CAST(SUBSTRING(COALESCE(T.NOME, 'SEM DENOMINAÇÃO') FROM 1 FOR 60) AS VARCHAR(60)) AS \"NOME\",   "
              "CAST('A' AS VARCHAR(1)) AS \"TIPO\"  "
            "FROM   DESPES A   "
              "INNER JOIN DESDIS B ON B.FICHA = A.FICHA   "
              "LEFT  JOIN TABCATEC T ON T.CATEC = A.CATEC "
            "WHERE   B.EXTRA = 'N'   AND (A.DATAE >= '01.01.2023' AND A.DATAE <= '31.12.2023')  "
            "UNION  "
            "SELECT DISTINCT   CAST(N.CATEC AS VARCHAR(12)) AS \"CATEC\",   "
              "CAST(SUBSTRING(COALESCE(U.NOME, 'SEM DENOMINAÇÃO') FROM 1 FOR 60) AS VARCHAR(60)) AS \"NOME\",   "
              "CAST('A' AS VARCHAR(1)) AS \"TIPO\" "
            "FROM   DESPESA_NIVEL('01.01.2023','31.12.2023') N   "
              "INNER JOIN DESDIS B ON B.FICHA = N.FICHA   "
              "LEFT  JOIN TABCATEC U ON U.CATEC = N.CATEC "
            "ORDER BY 1 "),
    };
}
// clang-format on

class QueryTexts : public ::testing::Test {
protected:
    // Builds its own Run on a fresh FakeDatabase, so each call returns only the queries of its own
    // run.
    std::vector<std::string> queriesOf(int option, const std::string& empresa) {
        // The output file goes to the temporary directory under the process id, so test processes
        // running side by side do not write the same file; it is removed after the run.
        const auto path = std::filesystem::temp_directory_path() /
                          ("blockl-queries-" + std::to_string(::getpid()) + ".txt");
        RunInputs in;
        in.option = option;
        // The annual reference of exercise 2023 gives the period '01.01.2023' to '31.12.2023'
        // found in the expected texts.
        in.referencia = "00 - ANUAL";
        in.ibge = "3550308";
        in.caminho = path.string();
        in.empresa = empresa;
        in.mexer = "2023";
        FakeDatabase database;
        RecordingObserver observer;
        RecordingParameterStore params;
        EngineSettings settings;
        // A fixed today keeps the run independent of the clock.
        settings.today = [] { return common::toDayNumber({2026, 12, 12}); };
        manad::Run run(database, observer, params, settings);
        // The outcome is not checked: only the texts sent matter here.
        run.execute(in);
        std::filesystem::remove(path);
        return database.queries();
    }
};

TEST_F(QueryTexts, SrpLayout) {
    // Runs both with no entity and with entity 7; SCOPED_TRACE labels any failure with the entity.
    for (const std::string empresa : {"", "7"}) {
        SCOPED_TRACE(empresa);
        const auto sent = queriesOf(0, empresa);
        for (const auto& text : sharedTexts()) EXPECT_THAT(sent, Contains(text));
        // The budget units of every entity, even with one chosen.
        EXPECT_THAT(sent, Contains(kL400));
    }
    // kL750 holds the condition for entity 7, so it is checked only with that entity.
    EXPECT_THAT(queriesOf(0, "7"), Contains(kL750));
}

TEST_F(QueryTexts, CofisLayout) {
    for (const std::string empresa : {"", "7"}) {
        SCOPED_TRACE(empresa);
        const auto sent = queriesOf(2, empresa);
        for (const auto& text : sharedTexts()) EXPECT_THAT(sent, Contains(text));
    }
    const auto sent = queriesOf(2, "7");
    // In COFIS, the L400 text is the IN SRP one with the entity condition appended at its end.
    EXPECT_THAT(sent, Contains(kL400 + " AND DESDIS.EMPRESA = 7 "));
    EXPECT_THAT(sent, Contains(kL750));
    EXPECT_THAT(sent, Contains(kL800));
}

}  // namespace
}  // namespace manad::test
