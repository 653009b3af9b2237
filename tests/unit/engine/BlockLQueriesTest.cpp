// The SQL texts block L sends, byte for byte, with an entity; what the entity choice
// changes in each register's query; the revenue level lookup; and the fields of the
// expense balance on a point-separator system.
#include "unit/engine/RunFixture.h"
#include "unit/engine/SentQueries.h"

#include "manad/blockL/BalancesSrp.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace manad::test {
namespace {

using ::testing::Contains;
using ::testing::HasSubstr;
using ::testing::Not;

// Expected texts for the exercise 2023, annual reference, entity 7.
// clang-format off
const std::string kL050Srp =
    "SELECT   A.NEMPG,   B.EMPRESA,   (B.PODER || B.ORGAO) AS UNIDADE,   B.FUNCAO,   B.SUBFUNCAO,   "
      "B.PROGRAMA,   B.PROJATIV,   A.CATEC,   (A.VINCODIGO || A.VINGRUPO) AS VINCULO,   A.DATAE,   "
      "A.VADEM,   A.CODIF,   A.PRODU,   A.TPEM,   'D' AS \"IND_DEB_CRED\" "
    "FROM   DESPES A   "
      "INNER JOIN DESDIS B ON B.FICHA = A.FICHA "
    "WHERE   B.EXTRA = 'N' "
      " AND B.EMPRESA = 7 "
      "  AND A.tpem <> 'RD'   AND (A.DATAE >= '01.01.2023'   AND A.DATAE <= '31.12.2023')   AND A.Vadem > 0 "
    "union all "
    "SELECT   coalesce(c.NEMPG, a.nempg) as nempg,   B.EMPRESA,   (B.PODER || B.ORGAO) AS UNIDADE,   "
      "B.FUNCAO,   B.SUBFUNCAO,   B.PROGRAMA,   B.PROJATIV,   A.CATEC,   "
      "(A.VINCODIGO || A.VINGRUPO) AS VINCULO,   A.DATAE,   A.VADEM,   A.CODIF,   A.PRODU,   "
      "coalesce(c.tpem,A.TPEM) as tpem,  'C' AS \"IND_DEB_CRED\" "
    "FROM   DESPES A   "
      "INNER JOIN DESDIS B ON B.FICHA = A.FICHA   "
      "left join despes c on c.pkemp = a.pkempa "
    "WHERE   B.EXTRA = 'N' "
      " AND B.EMPRESA = 7 "
      "  AND A.tpem <> 'RD'   AND (A.DATAE >= '01.01.2023'   AND A.DATAE <= '31.12.2023')   AND a.Vadem < 0 "
    "ORDER BY 1, 15 DESC, 10 ";

// Each commitment's amount comes from the common table, which is limited only by the year's end,
// while the main SELECT limits DATAE to the year; unlike the IN SRP text, there is no UNION ALL of
// annulments.
const std::string kL050Cofis =
    "WITH RECURSIVE TEMPORARIO AS ( "
      "SELECT       S.PKEMP,SUM(S.VADEM) EMPENHADO     "
      "FROM      CALCULA_SITUACAO('31.12.2023') S      "
        "INNER JOIN DESPES A ON A.PKEMP=S.PKEMP     "
        "INNER JOIN DESDIS B ON B.FICHA = A.FICHA     "
      "WHERE       B.EXTRA = 'N'      AND A.tpem <> 'RD'       AND A.DATAE <= '31.12.2023'"
      "GROUP BY 1) "
    "SELECT   A.NEMPG,   B.EMPRESA,   (B.PODER || B.ORGAO) AS UNIDADE,   B.FUNCAO,   B.SUBFUNCAO,   "
      "B.PROGRAMA,   B.PROJATIV,   A.CATEC,   (A.VINCODIGO || A.VINGRUPO) AS VINCULO,   A.DATAE,   "
      "S.EMPENHADO AS VADEM,   A.CODIF,   A.PRODU,   A.TPEM,   'D' AS \"IND_DEB_CRED\" "
    "FROM  TEMPORARIO S  "
      "INNER JOIN DESPES A ON A.PKEMP=S.PKEMP   "
      "INNER JOIN DESDIS B ON B.FICHA = A.FICHA "
    "WHERE   B.EXTRA = 'N' "
      " AND B.EMPRESA = 7 "
      "  AND A.tpem <> 'RD'   AND (A.DATAE >= '01.01.2023'   AND A.DATAE <= '31.12.2023') "
    "ORDER BY 1 ";

// The two layouts' L100 texts differ only in where the blanks fall around the first AND of the
// WHERE clause; the comparison is byte for byte, so each must keep its own spacing.
const std::string kL100Srp =
    "SELECT   A.NUMSUB,   D.NEMPG,   A.DATAE,   A.VADEM,   D.PRODU "
    "FROM   VIEWLIQ A   "
      "INNER JOIN DESPES D ON D.PKEMP = A.PKEMP   "
      "INNER JOIN DESDIS B ON B.FICHA = D.FICHA   "
      "INNER JOIN DESFOR C ON C.CODIF = D.CODIF "
    "WHERE A.VADEM<>0 AND   (A.DATAE >= '01.01.2023' AND A.DATAE <= '31.12.2023') "
      " AND B.EMPRESA = 7 "
      " AND B.EXTRA = 'N' ";

const std::string kL100Cofis =
    "SELECT   A.NUMSUB,   D.NEMPG,   A.DATAE,   A.VADEM,   D.PRODU "
    "FROM   VIEWLIQ A   "
      "INNER JOIN DESPES D ON D.PKEMP = A.PKEMP   "
      "INNER JOIN DESDIS B ON B.FICHA = D.FICHA   "
      "INNER JOIN DESFOR C ON C.CODIF = D.CODIF "
    "WHERE   A.VADEM<>0 AND (A.DATAE >= '01.01.2023' AND A.DATAE <= '31.12.2023') "
      " AND B.EMPRESA = 7 "
      " AND B.EXTRA = 'N' ";

const std::string kL150Srp =
    "SELECT A.NEMPG, A.ID, A.DTLAN, A.VALOR, B.PRODU, (C.PODER||C.ORGAO) AS UNIDADE, B.CATEC "
    "FROM RATEIO_PAGAMENTO A        "
      "INNER JOIN DESPES B ON B.PKEMP = A.PKEMP        "
      "INNER JOIN DESFOR D ON D.CODIF = B.CODIF        "
      "INNER JOIN DESDIS C ON C.FICHA = B.FICHA        "
      "INNER JOIN DESCON E ON E.CONTA = A.CONTA "
    "WHERE (A.DTLAN >= '01.01.2023' AND A.DTLAN <= '31.12.2023') "
      " AND C.EMPRESA = 7 "
      " AND C.EXTRA = 'N' "
    "ORDER BY 1,2,3";

// Adds a STATUS column: 0 for a positive VALOR, else 2 when NUMSUB is above 1, else 1; a VALOR of
// -5 with NUMSUB 3 reads 2.
const std::string kL150Cofis =
    "SELECT A.NEMPG, A.ID, A.DTLAN, A.VALOR, B.PRODU, (C.PODER||C.ORGAO) AS UNIDADE, B.CATEC, "
      "CASE WHEN A.VALOR > 0 THEN 0  WHEN A.NUMSUB > 1 THEN 2  ELSE 1 END AS STATUS "
    "FROM RATEIO_PAGAMENTO A        "
      "INNER JOIN DESPES B ON B.PKEMP = A.PKEMP        "
      "INNER JOIN DESFOR D ON D.CODIF = B.CODIF        "
      "INNER JOIN DESDIS C ON C.FICHA = B.FICHA        "
      "INNER JOIN DESCON E ON E.CONTA = A.CONTA "
    "WHERE (A.DTLAN >= '01.01.2023' AND A.DTLAN <= '31.12.2023') "
      " AND C.EMPRESA = 7 "
      " AND C.EXTRA = 'N' "
    "ORDER BY 1,2,3";

// Only the COFIS layout is expected to send L180; its joins are LEFT JOINs, where L150 uses inner
// joins.
const std::string kL180Cofis =
    "SELECT   A.NEMPG,   B.EVCODIGO,   A.ID,   E.BALCO_TCE,   A.VALOR "
    "FROM   RATEIO_PAGAMENTO A   "
      "LEFT JOIN DESPES B ON B.PKEMP = A.PKEMP   "
      "LEFT JOIN DESDIS C ON C.FICHA = B.FICHA   "
      "LEFT JOIN DESCON E ON E.CONTA = A.CONTA "
    "WHERE   (A.DTLAN >= '01.01.2023' AND A.DTLAN <= '31.12.2023') "
      " AND C.EMPRESA = 7 "
      " AND C.EXTRA = 'N' "
    "ORDER BY 1,2, 3";

// The text for revenue level 8, read through the columns N8 and NOME8; a level of 9 changes only
// those two names, as RevenueLevelNineSplicedIntoColumnNames checks.
const std::string kL200Level8 =
    "SELECT   R.EMPRESA,   A.N8 AS CODRE,   A.NOME8 AS NOME,   "
      "(R.VINGRUPO||R.VINCODIGO) AS VINCULO,   sum(A.ORCADA_INICIAL) AS \"ORCADA_INICIAL\",   "
      "sum(A.MES) as \"MES\" "
    "FROM   RECEITA_NIVEL('01.01.2023','31.12.2023') A   "
      "INNER JOIN RECDIS R ON R.FICHA = A.FICHA "
    "WHERE   R.EXTRA = 'N'   AND NOT A.N8 IS NULL   AND A.MES <> 0 "
      " AND R.EMPRESA = 7 "
    "GROUP BY R.EMPRESA, A.N8, A.NOME8, R.VINGRUPO, R.VINCODIGO ";

// Expected in both layouts' lists. Its entity condition is a WHERE of its own, so removing that
// condition leaves the join followed directly by GROUP BY.
const std::string kL250 =
    "SELECT D.EMPRESA, (D.PODER||D.ORGAO) AS UNIDADE, D.FUNCAO, D.SUBFUNCAO, D.PROGRAMA, D.PROJATIV, "
      "D.DESDOBRO, N.CATEC, '000000' AS VINCULO, SUM(N.DOTAC) AS DOTAC, SUM(N.ALTDO) AS ALTDO, "
      "SUM(N.EMPMES) AS EMPMES, SUM(N.LIQMES) AS LIQMES, SUM(N.PAGOMES) AS PAGOMES, D.ESPECIAL "
    "FROM DESPESA_NIVEL('01.01.2023','31.12.2023') N "
      "INNER JOIN DESDIS D ON D.FICHA = N.FICHA "
      " WHERE D.EMPRESA = 7 "
    "GROUP BY D.EMPRESA, D.PODER, D.ORGAO, D.FUNCAO, D.SUBFUNCAO, D.PROGRAMA, D.PROJATIV, D.DESDOBRO, "
      "N.CATEC, D.ESPECIAL";
// clang-format on

const std::string kNovoEmentario = "select * from getnovoementarioreceita";
// The two lookups the revenue level is chosen from, sent in this order: the classification first,
// then the installation's level only when the classification calls for it.
const std::string kNivelReceita = "SELECT NIVEL_RECEITA FROM CADCLI";

// Removes every occurrence of condition, searching again from the start after each erase. Removing
// " WHERE D.EMPRESA = 7 " from kL250 leaves "...N.FICHA GROUP BY...", which is the text sent
// without an entity.
std::string withoutEntity(std::string sql, const std::string& condition) {
    for (auto at = sql.find(condition); at != std::string::npos; at = sql.find(condition)) {
        sql.erase(at, condition.size());
    }
    return sql;
}

class BlockLQueries : public RunFixture {
protected:
    // Runs once with the fixture's inputs and the given layout option and entity. It returns every
    // query db has recorded, including those of earlier runs in the same test, because the list is
    // not cleared here.
    std::vector<std::string> sent(int option, const std::string& entity) {
        RunInputs in = inputs();
        in.option = option;
        in.empresa = entity;
        execute(in);
        return db.queries();
    }
};

// Option 0 is the IN SRP layout; each expected text must match one of the sent queries exactly.
TEST_F(BlockLQueries, SrpLayoutWithEntity) {
    const auto queries = sent(0, "7");
    for (const auto& sql : {kL050Srp, kL100Srp, kL150Srp, kL200Level8, kL250}) {
        EXPECT_THAT(queries, Contains(sql));
    }
}

// Option 2 is the COFIS layout, which adds L180 to the texts checked.
TEST_F(BlockLQueries, CofisLayoutWithEntity) {
    // The common table of L050 sums every entity's commitments: the condition filters only
    // the main SELECT.
    const auto queries = sent(2, "7");
    for (const auto& sql : {kL050Cofis, kL100Cofis, kL150Cofis, kL180Cofis, kL200Level8, kL250}) {
        EXPECT_THAT(queries, Contains(sql));
    }
}

// What the entity choice changes in a register's query: its condition, with the code,
// as often as the query filters (once per half of a UNION ALL); without an entity (blanks
// only) no trace of it. The period literals are there either way.
struct EntityCase {
    // Names the instantiated test through the lambda of INSTANTIATE_TEST_SUITE_P, so each name
    // must be unique and valid as a test name.
    const char* name;
    int option;             // 0: IN SRP 12/2006, 2: COFIS 34/2012
    const char* marker;     // a piece that only this register's query has
    const char* condition;  // the condition up to the code
    std::size_t times;      // how often the condition is there with an entity
    bool dated;             // the query is limited to the period
};

// Combines the run helpers of BlockLQueries with one EntityCase for each instantiated test.
class EntityCondition : public BlockLQueries, public ::testing::WithParamInterface<EntityCase> {};

TEST_P(EntityCondition, OnlyWithAnEntity) {
    const EntityCase& c = GetParam();
    const std::string with = sentQuery(sent(c.option, "7"), c.marker);
    // Appending the code and a blank counts only the whole condition, as " AND B.EMPRESA = 7 ", so
    // a code such as 70 would not be counted.
    EXPECT_EQ(occurrences(with, std::string(c.condition) + "7 "), c.times) << with;
    // sent returns every query recorded so far; without clearing, the second search could find the
    // first run's text, which holds the condition.
    db.clearQueries();
    // An entity made only of blanks counts as no entity.
    const std::string without = sentQuery(sent(c.option, "   "), c.marker);
    // Searched without the code, so no form of the condition may remain.
    EXPECT_EQ(occurrences(without, c.condition), 0u) << without;
    // The period literals stay whether or not an entity is chosen; L400 is not limited to the
    // period, so it skips this check.
    if (c.dated) {
        for (const auto& sql : {with, without}) {
            EXPECT_THAT(sql, HasSubstr("'01.01.2023'"));
            EXPECT_THAT(sql, HasSubstr("'31.12.2023'"));
        }
    }
}

// Each register is checked in each layout that sends it. The times column follows the shape of
// each text: 2 for the two halves of L050 in IN SRP, and 0 for L400 in IN SRP.
INSTANTIATE_TEST_SUITE_P(
    BlockL, EntityCondition,
    ::testing::Values(
        // Debits and annulments are the two halves of a UNION ALL: each has the condition.
        EntityCase{"L050Srp", 0, "IND_DEB_CRED", " AND B.EMPRESA = ", 2, true},
        // The common table sums every entity's commitments: only the main SELECT filters.
        EntityCase{"L050Cofis", 2, "IND_DEB_CRED", " AND B.EMPRESA = ", 1, true},
        EntityCase{"L100Srp", 0, "FROM   VIEWLIQ A", " AND B.EMPRESA = ", 1, true},
        EntityCase{"L100Cofis", 2, "FROM   VIEWLIQ A", " AND B.EMPRESA = ", 1, true},
        EntityCase{"L150Srp", 0, "FROM RATEIO_PAGAMENTO A        INNER", " AND C.EMPRESA = ", 1, true},
        EntityCase{"L150Cofis", 2, "FROM RATEIO_PAGAMENTO A        INNER", " AND C.EMPRESA = ", 1, true},
        EntityCase{"L180Cofis", 2, "E.BALCO_TCE", " AND C.EMPRESA = ", 1, true},
        EntityCase{"L200Srp", 0, "RECEITA_NIVEL(", " AND R.EMPRESA = ", 1, true},
        EntityCase{"L200Cofis", 2, "RECEITA_NIVEL(", " AND R.EMPRESA = ", 1, true},
        // The expense balance's condition opens its WHERE clause; without it the GROUP BY
        // follows the join directly.
        EntityCase{"L250Srp", 0, "SUM(N.DOTAC)", " WHERE D.EMPRESA = ", 1, true},
        EntityCase{"L250Cofis", 2, "SUM(N.DOTAC)", " WHERE D.EMPRESA = ", 1, true},
        // The IN SRP layout lists the budget units of every entity, even with one chosen.
        EntityCase{"L400Srp", 0, "TABORGAO.NOME", " AND DESDIS.EMPRESA = ", 0, false},
        EntityCase{"L400Cofis", 2, "TABORGAO.NOME", " AND DESDIS.EMPRESA = ", 1, false},
        EntityCase{"L750Srp", 0, "DESFOR_TIPO", " AND B.EMPRESA = ", 1, true},
        EntityCase{"L750Cofis", 2, "DESFOR_TIPO", " AND B.EMPRESA = ", 1, true},
        EntityCase{"L800Cofis", 2, "A.ELEMENTO='51'", " AND B.EMPRESA = ", 1, true}),
    [](const auto& info) { return std::string(info.param.name); });

// With the new classification and an installation level of 9, the revenue query is the level-8
// text with the digit of each N8 and NOME8 changed, so "A.N8 AS CODRE" becomes "A.N9 AS CODRE".
TEST_F(BlockLQueries, RevenueLevelNineSplicedIntoColumnNames) {
    db.on(kNovoEmentario, {{"NOVOEMENTARIO"}, {{"S"}}});
    db.on(kNivelReceita, {{"NIVEL_RECEITA"}, {{9}}});
    std::string level9 = kL200Level8;
    // at + 1 is the 8 of N8 and at + 4 is the 8 of NOME8. Each search starts over and ends once no
    // 8 is left to change; NOME8 holds no N8, so the first loop leaves it alone.
    for (auto at = level9.find("N8"); at != std::string::npos; at = level9.find("N8")) level9[at + 1] = '9';
    for (auto at = level9.find("NOME8"); at != std::string::npos; at = level9.find("NOME8"))
        level9[at + 4] = '9';
    EXPECT_THAT(sent(2, "7"), Contains(level9));
}

// The answers of the two lookups, and what RETORNA_NIVEL_RECEITA should return given them.
struct LevelCase {
    const char* name;
    std::vector<db::Value> novoEmentario;  // empty: no row
    std::vector<db::Value> nivel;          // empty: no row
    int level;
    // Whether the installation's level is asked for after the classification.
    bool asksInstallation;
};

// Needs no run: the function is called directly on its own FakeDatabase.
class RevenueLevel : public ::testing::TestWithParam<LevelCase> {};

TEST_P(RevenueLevel, ChosenFromTheDatabase) {
    const LevelCase& c = GetParam();
    FakeDatabase database;
    // A vector left empty gives a table with its column and no rows.
    FakeTable first{{"NOVOEMENTARIO"}, {}};
    if (!c.novoEmentario.empty()) first.rows.push_back(c.novoEmentario);
    FakeTable second{{"NIVEL_RECEITA"}, {}};
    if (!c.nivel.empty()) second.rows.push_back(c.nivel);
    database.on(kNovoEmentario, first);
    database.on(kNivelReceita, second);

    EXPECT_EQ(RETORNA_NIVEL_RECEITA(database), c.level);
    // The queries sent, in order: always the classification, and the installation's level only
    // when asksInstallation is set.
    std::vector<std::string> expected{kNovoEmentario};
    if (c.asksInstallation) expected.push_back(kNivelReceita);
    EXPECT_EQ(database.queries(), expected);
}

// The cases fix this rule. A classification reading N, or no classification row, gives 8 without
// asking the installation. Otherwise, a null classification included, the installation's level
// decides: 9 or more gives 9 (so 10 reads 9), while 8, a null or no row gives 8.
INSTANTIATE_TEST_SUITE_P(
    BlockL, RevenueLevel,
    ::testing::Values(LevelCase{"OldClassificationIgnoresTheInstallation", {"N"}, {9}, 8, false},
                      LevelCase{"NewWithNine", {"S"}, {9}, 9, true},
                      LevelCase{"NewWithTen", {"S"}, {10}, 9, true},
                      LevelCase{"NewWithEight", {"S"}, {8}, 8, true},
                      LevelCase{"NewWithNullLevel", {"S"}, {db::Value{}}, 8, true},
                      LevelCase{"NoClassificationRow", {}, {9}, 8, false},
                      LevelCase{"NullClassificationIsNotN", {db::Value{}}, {9}, 9, true},
                      LevelCase{"NoInstallationRow", {"S"}, {}, 8, true}),
    [](const auto& info) { return std::string(info.param.name); });

// A failure of the second lookup is passed on to the caller instead of becoming a default level.
TEST(BlockLRevenueLevel, DatabaseErrorReachesTheCaller) {
    FakeDatabase database;
    database.on(kNovoEmentario, {{"NOVOEMENTARIO"}, {{"S"}}});
    database.failOn(kNivelReceita);
    EXPECT_THROW(RETORNA_NIVEL_RECEITA(database), db::DatabaseError);
}

// When the first revenue lookup fails, the run ends as Failed, and neither L200's revenue query
// nor L250's expense balance is sent.
TEST_F(BlockLQueries, LevelErrorEndsTheRunBeforeTheRevenueQuery) {
    db.failOn(kNovoEmentario);
    RunInputs in = inputs();
    in.option = 2;
    in.empresa = "7";
    EXPECT_THROW(execute(in), db::DatabaseError);
    EXPECT_THAT(db.queries(), Not(Contains(kL200Level8)));
    EXPECT_THAT(db.queries(), Not(Contains(kL250)));
    EXPECT_EQ(observer.end.outcome, Outcome::Failed);
}

// A kind that is text in the database (a letter) never ends the run.
TEST_F(BlockLQueries, ProjectsAndActivitiesWhateverTheKindColumnHolds) {
    // clang-format off
    db.on(
        "SELECT DISTINCT   P.PROJATIV,   P.NOME,   "
          "(SELECT FIRST 1 DESDIS.TIPO FROM DESDIS "
           "WHERE DESDIS.PROJATIV = P.PROJATIV ORDER BY DESDIS.FICHA) AS TIPO "
        "FROM   TABPROJATIV P "
        "WHERE   P.NOME <> ''",
        // clang-format on
        {{"PROJATIV", "NOME", "TIPO"},
         {{"2001", "Obra nova", "P"},
          {"1001", "Creche", "A"},
          {"2002", "Encargos", 1},
          {"1002", "Paco", db::Value{}},
          {"2003", "Outros", "O"}}});
    withInstallation();
    EXPECT_EQ(execute(inputs()).outcome, Outcome::Success);
    std::vector<std::string> l650;
    for (const auto& line : lines()) {
        if (line.rfind("L650", 0) == 0) l650.push_back(line);
    }
    // P gives 01 and A gives 02. The integer 1 reads like the text 1 and gives 01. A null kind or
    // the letter O tells nothing, so the code decides: 1002 gives 01 and 2003 gives 02.
    EXPECT_EQ(l650, (std::vector<std::string>{"L650|2023|2001|Obra nova|01", "L650|2023|1001|Creche|02",
                                              "L650|2023|2002|Encargos|01", "L650|2023|1002|Paco|01",
                                              "L650|2023|2003|Outros|02"}));
}

TEST_F(BlockLQueries, ExpenseBalanceOnAPointSeparatorSystem) {
    // Computed amounts follow the setting; the fixed zeros are fixed text "0,00".
    m_settings.decimalSeparator = '.';
    // Registered under the L250 text without its entity condition, since that is the text sent
    // when no entity is chosen.
    db.on(withoutEntity(kL250, " WHERE D.EMPRESA = 7 "),
          {{"EMPRESA", "UNIDADE", "FUNCAO", "SUBFUNCAO", "PROGRAMA", "PROJATIV", "DESDOBRO", "CATEC",
            "VINCULO", "DOTAC", "ALTDO", "EMPMES", "LIQMES", "PAGOMES", "ESPECIAL"},
           {{1, "0102", "04", "122", "0001", "2001", "0000", "3.3.90.30", "000000", db::Decimal{1000000, 2},
             db::Decimal{0, 2}, db::Decimal{25050, 2}, db::Decimal{-1000, 2}, db::Decimal{5, 2}, "ES"}}});
    execute(inputs());
    const auto all = lines();
    // The first line starting with L250; ASSERT_NE stops the test before an end iterator could be
    // dereferenced.
    const auto l250 =
        std::find_if(all.begin(), all.end(), [](const auto& l) { return l.rfind("L250", 0) == 0; });
    ASSERT_NE(l250, all.end());
    EXPECT_EQ(
        *l250,
        "L250|2023|1|0102|04|122|0001|0|2001|0000|339030|000000|10000.00|0.00|0,00|0,00|0,00|0.00|0,00|0,00|"
        "250.50|-10.00|0.05|0,00");
}

}  // namespace
}  // namespace manad::test
