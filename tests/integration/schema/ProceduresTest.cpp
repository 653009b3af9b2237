// The selectable procedures on small hand-made scenarios: what each returns for a period.

#include "Rows.h"
#include "support/firebird/TestDatabase.h"

#include <gtest/gtest.h>

namespace manad {
namespace {

using db::Value;
using test::cents;
using test::Row;
using test::rowsOf;

// Commitment 1 of 1500.00 in March, reinforced by 300.00 in April and annulled by 200.00
// in June; commitment 4 of 100.00 in August; an allocation reserve in May.
constexpr const char* kCommitments = R"(
INSERT INTO DESDIS (FICHA, EMPRESA, PODER, ORGAO, EXTRA) VALUES (10, 1, '02', '01', 'N');
INSERT INTO DESPES (PKEMP, NEMPG, PKEMPA, FICHA, DATAE, VADEM, TPEM) VALUES (1, 7, NULL, 10, '10.03.2013', 1500.00, 'O');
INSERT INTO DESPES (PKEMP, NEMPG, PKEMPA, FICHA, DATAE, VADEM, TPEM) VALUES (2, 7, 1, 10, '15.04.2013', 300.00, 'O');
INSERT INTO DESPES (PKEMP, NEMPG, PKEMPA, FICHA, DATAE, VADEM, TPEM) VALUES (3, 7, 1, 10, '20.06.2013', -200.00, 'O');
INSERT INTO DESPES (PKEMP, NEMPG, PKEMPA, FICHA, DATAE, VADEM, TPEM) VALUES (4, 8, NULL, 10, '01.08.2013', 100.00, 'G');
)";

// Changes are reported under the PKEMP of their original commitment. On 09.03 nothing exists yet.
// On 10.03 the same-day commitment counts: 1500.00. By 30.04 it is 1500 + 300 = 1800. By 31.12 it
// is 1800 - 200 = 1600, plus commitment 4 with 100.00.
TEST(CalculaSituacao, SumsEachCommitmentWithItsChangesUpToTheDate) {
    test::TestDatabase fixture(kCommitments);
    const char* byCommitment =
        "SELECT S.PKEMP, SUM(S.VADEM) FROM CALCULA_SITUACAO('{}') S GROUP BY 1 ORDER BY 1";
    struct Case {
        const char* date;
        std::vector<Row> expected;
    };
    const Case cases[] = {
        {"09.03.2013", {}},
        {"10.03.2013", {{1, cents(150000)}}},
        {"30.04.2013", {{1, cents(180000)}}},
        {"31.12.2013", {{1, cents(160000)}, {4, cents(10000)}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.date);
        std::string sql = byCommitment;
        // Puts the date into the procedure call in place of "{}".
        sql.replace(sql.find("{}"), 2, c.date);
        EXPECT_EQ(rowsOf(fixture.database(), sql), c.expected);
    }
}

// ORDER BY 1, 2 DESC lists commitment 1 as 1500.00, 300.00, -200.00, then commitment 4.
TEST(CalculaSituacao, ListsEveryRowUnderItsCommitment) {
    test::TestDatabase fixture(kCommitments);
    const std::vector<Row> expected = {
        {1, cents(150000)}, {1, cents(30000)}, {1, cents(-20000)}, {4, cents(10000)}};
    EXPECT_EQ(rowsOf(fixture.database(),
                     "SELECT PKEMP, VADEM FROM CALCULA_SITUACAO('31.12.2013') ORDER BY 1, 2 DESC"),
              expected);
}

// Ficha 1: IPTU, a code of eight levels; ficha 2: FPM, nine levels; ficha 3 collected nothing.
constexpr const char* kRevenue = R"(
INSERT INTO TABRECEITA (CODRE, NOME) VALUES ('1', 'RECEITAS CORRENTES');
INSERT INTO TABRECEITA (CODRE, NOME) VALUES ('1.1.1.2.0.02.00.00', 'IPTU');
INSERT INTO TABRECEITA (CODRE, NOME) VALUES ('1.7.2.1.0.01', 'FPM');
INSERT INTO TABRECEITA (CODRE, NOME) VALUES ('1.7.2.1.0.01.02.00', 'COTA-PARTE DO FPM');
INSERT INTO TABRECEITA (CODRE, NOME) VALUES ('1.7.2.1.0.01.02.00.01', 'FPM - COTA MENSAL');
INSERT INTO RECDIS (FICHA, EMPRESA, CODRE, VINGRUPO, VINCODIGO, EXTRA, ORCADA) VALUES (1, 1, '1.1.1.2.0.02.00.00', '001', '100', 'N', 5000.00);
INSERT INTO RECDIS (FICHA, EMPRESA, CODRE, VINGRUPO, VINCODIGO, EXTRA, ORCADA) VALUES (2, 1, '1.7.2.1.0.01.02.00.01', '001', '100', 'N', 90000.00);
INSERT INTO RECDIS (FICHA, EMPRESA, CODRE, VINGRUPO, VINCODIGO, EXTRA, ORCADA) VALUES (3, 2, '1.7.2.1.0.01.02.00.01', '002', '110', 'N', 700.00);
INSERT INTO RECLAN (ID, FICHA, DATAE, VALOR) VALUES (1, 1, '15.03.2013', 100.00);
INSERT INTO RECLAN (ID, FICHA, DATAE, VALOR) VALUES (2, 1, '01.04.2013', 50.00);
INSERT INTO RECLAN (ID, FICHA, DATAE, VALOR) VALUES (3, 2, '28.02.2013', 300.00);
INSERT INTO RECLAN (ID, FICHA, DATAE, VALOR) VALUES (4, 2, '01.03.2013', 1000.00);
INSERT INTO RECLAN (ID, FICHA, DATAE, VALOR) VALUES (5, 2, '31.03.2013', 500.00);
INSERT INTO RECLAN (ID, FICHA, DATAE, VALOR) VALUES (6, 2, '31.03.2013', -20.00);
INSERT INTO RECLAN (ID, FICHA, DATAE, VALOR) VALUES (7, 2, '31.12.2012', 999.00);
)";

// N1 to N9 are the code cut to that many levels, and N9 is null for the eight-level IPTU code. A
// level name is null when TABRECEITA has no row for that prefix, as for NOME6 of ficha 1. March
// collection for ficha 1 is 100.00, since 01.04 is outside. For ficha 2 it is 1000 + 500 - 20 =
// 1480.00, excluding 28.02 and 31.12.2012. Ficha 3 collected nothing and shows 0, not null.
TEST(ReceitaNivel, CutsTheCodeAtEachLevelAndSumsThePeriodsCollection) {
    test::TestDatabase fixture(kRevenue);
    const auto rows = rowsOf(fixture.database(),
                             "SELECT FICHA, N1, N6, N8, N9, NOME1, NOME6, NOME8, NOME9, ORCADA_INICIAL, MES "
                             "FROM RECEITA_NIVEL('01.03.2013', '31.03.2013') ORDER BY FICHA");
    const std::vector<Row> expected = {
        {1, "1", "1.1.1.2.0.02", "1.1.1.2.0.02.00.00", Value(), "RECEITAS CORRENTES", Value(), "IPTU",
         Value(), cents(500000), cents(10000)},
        {2, "1", "1.7.2.1.0.01", "1.7.2.1.0.01.02.00", "1.7.2.1.0.01.02.00.01", "RECEITAS CORRENTES", "FPM",
         "COTA-PARTE DO FPM", "FPM - COTA MENSAL", cents(9000000), cents(148000)},
        {3, "1", "1.7.2.1.0.01", "1.7.2.1.0.01.02.00", "1.7.2.1.0.01.02.00.01", "RECEITAS CORRENTES", "FPM",
         "COTA-PARTE DO FPM", "FPM - COTA MENSAL", cents(70000), cents(0)},
    };
    EXPECT_EQ(rows, expected);
}

// The query groups the year's RECEITA_NIVEL rows at level {L} and drops null codes and zero
// collections. Ficha 3 therefore appears at neither level, and ficha 1 drops out at level 9. Ficha
// 2 collected 300 + 1000 + 500 - 20 = 1780.00 in 2013, and IPTU collected 100 + 50 = 150.00.
TEST(ReceitaNivel, TheRevenueBalanceAtLevelNineKeepsOnlyCodesOfNineLevelsThatCollected) {
    test::TestDatabase fixture(kRevenue);
    const char* byLevel =
        "SELECT   R.EMPRESA,   A.N{L} AS CODRE,   A.NOME{L} AS NOME,   (R.VINGRUPO||R.VINCODIGO) AS VINCULO, "
        "  "
        "sum(A.ORCADA_INICIAL) AS \"ORCADA_INICIAL\",   sum(A.MES) as \"MES\" FROM   "
        "RECEITA_NIVEL('01.01.2013',"
        "'31.12.2013') A   INNER JOIN RECDIS R ON R.FICHA = A.FICHA WHERE   R.EXTRA = 'N'   AND NOT A.N{L} "
        "IS NULL   "
        "AND A.MES <> 0 GROUP BY R.EMPRESA, A.N{L}, A.NOME{L}, R.VINGRUPO, R.VINCODIGO ";
    auto at = [&](const char* level) {
        std::string sql = byLevel;
        // Replaces every occurrence of {L}. Searching again from the start is fine, because the
        // replacement text never contains "{L}".
        for (auto p = sql.find("{L}"); p != std::string::npos; p = sql.find("{L}")) sql.replace(p, 3, level);
        return rowsOf(fixture.database(), sql + "ORDER BY 2");
    };
    EXPECT_EQ(at("9"), (std::vector<Row>{{1, "1.7.2.1.0.01.02.00.01", "FPM - COTA MENSAL", "001100",
                                          cents(9000000), cents(178000)}}));
    EXPECT_EQ(at("8"),
              (std::vector<Row>{
                  {1, "1.1.1.2.0.02.00.00", "IPTU", "001100", cents(500000), cents(15000)},
                  {1, "1.7.2.1.0.01.02.00", "COTA-PARTE DO FPM", "001100", cents(9000000), cents(178000)}}));
}

// Allocation 10 (3.3.90.30.00, 10000.00) with changes in and out of March, commitments on
// its element and on a sub-element, a reserve, and movements of a January commitment.
constexpr const char* kExpense = R"(
INSERT INTO DESDIS (FICHA, EMPRESA, PODER, ORGAO, CATEC, EXTRA, DOTAC) VALUES (10, 1, '02', '01', '3.3.90.30.00', 'N', 10000.00);
INSERT INTO DESDIS (FICHA, EMPRESA, PODER, ORGAO, CATEC, EXTRA, DOTAC) VALUES (11, 1, '02', '01', '3.3.90.39.00', 'N', 500.00);
INSERT INTO DESALT (ID, FICHA, DATAE, VALOR) VALUES (1, 10, '28.02.2013', 100.00);
INSERT INTO DESALT (ID, FICHA, DATAE, VALOR) VALUES (2, 10, '10.03.2013', 2000.00);
INSERT INTO DESALT (ID, FICHA, DATAE, VALOR) VALUES (3, 10, '15.05.2013', -500.00);
INSERT INTO DESPES (PKEMP, NEMPG, PKEMPA, FICHA, CATEC, DATAE, VADEM, TPEM) VALUES (20, 1, NULL, 10, '3.3.90.30.00', '05.03.2013', 1000.00, 'O');
INSERT INTO DESPES (PKEMP, NEMPG, PKEMPA, FICHA, CATEC, DATAE, VADEM, TPEM) VALUES (21, 1, 20, 10, '3.3.90.30.00', '25.03.2013', -200.00, 'O');
INSERT INTO DESPES (PKEMP, NEMPG, PKEMPA, FICHA, CATEC, DATAE, VADEM, TPEM) VALUES (22, 2, NULL, 10, '3.3.90.30.01', '10.03.2013', 300.00, 'E');
INSERT INTO DESPES (PKEMP, NEMPG, PKEMPA, FICHA, CATEC, DATAE, VADEM, TPEM) VALUES (23, 3, NULL, 10, '3.3.90.30.00', '02.03.2013', 5000.00, 'RD');
INSERT INTO DESPES (PKEMP, NEMPG, PKEMPA, FICHA, CATEC, DATAE, VADEM, TPEM) VALUES (24, 4, NULL, 10, '3.3.90.30.00', '10.01.2013', 400.00, 'O');
INSERT INTO DESPES (PKEMP, NEMPG, PKEMPA, FICHA, CATEC, DATAE, VADEM, TPEM) VALUES (25, 5, NULL, 10, '3.3.90.39.00', '11.01.2013', 70.00, 'O');
INSERT INTO DESLIQ (PKLIQ, PKEMP, NUMSUB, DATAE, VADEM) VALUES (1, 20, 1, '20.03.2013', 600.00);
INSERT INTO DESLIQ (PKLIQ, PKEMP, NUMSUB, DATAE, VADEM) VALUES (2, 24, 1, '15.01.2013', 400.00);
INSERT INTO DESLIQ (PKLIQ, PKEMP, NUMSUB, DATAE, VADEM) VALUES (3, 22, 1, '31.03.2013', 300.00);
INSERT INTO RATEIO_PAGAMENTO (ID, PKEMP, NEMPG, NUMSUB, DTLAN, VALOR, CONTA) VALUES (1, 20, 1, 1, '31.03.2013', 600.00, 1);
INSERT INTO RATEIO_PAGAMENTO (ID, PKEMP, NEMPG, NUMSUB, DTLAN, VALOR, CONTA) VALUES (2, 24, 4, 1, '05.03.2013', 400.00, 1);
INSERT INTO RATEIO_PAGAMENTO (ID, PKEMP, NEMPG, NUMSUB, DTLAN, VALOR, CONTA) VALUES (3, 22, 2, 1, '01.04.2013', 100.00, 1);
)";

// In March ficha 10's element has DOTAC 10000.00 and ALTDO 2000.00 (the February and May changes
// fall outside). EMPMES is 1000 - 200 = 800.00, excluding the RD reserve and the sub-element
// commitment. LIQMES is 600.00. PAGOMES is 600 + 400 = 1000.00. Payments follow the commitment's
// CATEC, so the sub-element gets its 300.00 liquidation but not the April payment.
TEST(DespesaNivel, GivesTheAllocationAndThePeriodsMovementsPerElement) {
    test::TestDatabase fixture(kExpense);
    const auto march = rowsOf(fixture.database(),
                              "SELECT FICHA, CATEC, DOTAC, ALTDO, EMPMES, LIQMES, PAGOMES "
                              "FROM DESPESA_NIVEL('01.03.2013', '31.03.2013') ORDER BY FICHA, CATEC");
    const std::vector<Row> expected = {
        // the reserve is no commitment; January's commitment is paid in March
        {10, "3.3.90.30.00", cents(1000000), cents(200000), cents(80000), cents(60000), cents(100000)},
        {10, "3.3.90.30.01", cents(0), cents(0), cents(30000), cents(30000), cents(0)},
        // an allocation without movement is listed; 3.3.90.39.00 of ficha 10 had none in March
        {11, "3.3.90.39.00", cents(50000), cents(0), cents(0), cents(0), cents(0)},
    };
    EXPECT_EQ(march, expected);

    // Over the year: ALTDO is 100 + 2000 - 500 = 1600.00. EMPMES is 1000 - 200 + 400 = 1200.00.
    // LIQMES and PAGOMES are each 600 + 400 = 1000.00. Commitment 25 belongs to ficha 10, so its
    // 70.00 appears under 3.3.90.39.00 for ficha 10.
    const auto year =
        rowsOf(fixture.database(),
               "SELECT FICHA, CATEC, ALTDO, EMPMES, LIQMES, PAGOMES "
               "FROM DESPESA_NIVEL('01.01.2013', '31.12.2013') WHERE FICHA = 10 ORDER BY CATEC");
    EXPECT_EQ(year, (std::vector<Row>{
                        {10, "3.3.90.30.00", cents(160000), cents(120000), cents(100000), cents(100000)},
                        {10, "3.3.90.30.01", cents(0), cents(30000), cents(30000), cents(10000)},
                        {10, "3.3.90.39.00", cents(0), cents(7000), cents(0), cents(0)}}));
}

// A parameter row is trimmed and read in either case. Without one, the answer depends on the
// installation year: 2015 gives N and 2016 gives S. The "X" case with 2016 expects S, as the year
// alone would. A non-numeric year or no CADCLI row gives N. Each case gets its own fresh database.
TEST(GetNovoEmentarioReceita, FollowsTheParameterOrElseTheExerciseYear) {
    struct Case {
        const char* mexer;      // NULL: no installation row
        const char* parameter;  // NULL: no parameter row
        const char* expected;
    };
    const Case cases[] = {
        {"2013", nullptr, "N"}, {"2015", nullptr, "N"},  {"2016", nullptr, "S"}, {"2021", nullptr, "S"},
        {"2013", "S", "S"},     {"2020", "n", "N"},      {"2013", " s ", "S"},   {"2016", "X", "S"},
        {"20AB", nullptr, "N"}, {nullptr, nullptr, "N"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.mexer ? c.mexer : "(none)") + " / " +
                     (c.parameter ? c.parameter : "(none)"));
        test::TestDatabase fixture;
        if (c.mexer) fixture.execute("INSERT INTO CADCLI (MEXER) VALUES (?)", {c.mexer});
        if (c.parameter)
            fixture.execute(
                "INSERT INTO CONFIG_TALU (MODULO, PARAMETRO, VALOR) VALUES ('RECEITA', 'NOVO_EMENTARIO', ?)",
                {c.parameter});
        // Unquoted identifiers are not case-sensitive, so the lower-case procedure name resolves.
        EXPECT_EQ(rowsOf(fixture.database(), "select * from getnovoementarioreceita"),
                  (std::vector<Row>{{c.expected}}));
    }
}

TEST(SetContexto, SetsAVariableOfTheSession) {
    test::TestDatabase fixture;
    // USER_SESSION context variables belong to a single attachment. The check below reads the
    // value back with RDB$GET_CONTEXT in that namespace.
    fixture.execute("EXECUTE PROCEDURE SET_CONTEXTO('_DB', '3');");
    EXPECT_EQ(rowsOf(fixture.database(), "SELECT RDB$GET_CONTEXT('USER_SESSION', '_DB') FROM RDB$DATABASE"),
              (std::vector<Row>{{"3"}}));
}

}  // namespace
}  // namespace manad
