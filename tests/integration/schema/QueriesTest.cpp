// The schema holds every table, column, view and procedure the generator reads: each SQL
// text it sends prepares and runs on an empty database.

#include "RegisterQueries.h"
#include "Rows.h"
#include "support/Windows1252.h"
#include "support/firebird/TestDatabase.h"

#include <gtest/gtest.h>

namespace manad {
namespace {

using test::Row;
using test::rowsOf;

TEST(Schema, EveryQueryRunsOnAnEmptyDatabase) {
    test::TestDatabase fixture;
    for (const auto& q : test::registerQueries()) {
        // Any failure in the loop is labelled with the query's name, so one failing query is
        // identified among all those registered.
        SCOPED_TRACE(q.name);
        // rowsOf prepares the text, runs it and reads every row, so the test fails if any of these
        // steps throws; the text is first converted from UTF-8 to Windows-1252.
        EXPECT_NO_THROW(rowsOf(fixture.database(), test::toWindows1252(q.sql)));
    }
}

TEST(Schema, CodesAreTextSoThatTheyJoinWithTheirLeadingZeros) {
    test::TestDatabase fixture(R"(
INSERT INTO TABFUNCAO (FUNCAO, NOME) VALUES ('04', 'ADMINISTRAÇÃO');
INSERT INTO DESDIS (FICHA, EMPRESA, PODER, ORGAO, FUNCAO, EXTRA) VALUES (1, 1, '01', '02', '04', 'N');
INSERT INTO DESPES (PKEMP, NEMPG, FICHA, VINGRUPO, VINCODIGO, DATAE, VADEM) VALUES (1, 1, 1, '001', '100', '01.02.2013', 1.00);
INSERT INTO TABEMPRESA (EMPRESA, NOME, TIPO) VALUES (1, 'PREFEITURA', 1);
)");
    // '01'||'02' gives "0102" and '100'||'001' gives "100001" only because these columns keep the
    // leading zeros as text; casting '04' gives 4.
    EXPECT_EQ(rowsOf(fixture.database(),
                     "SELECT (D.PODER||D.ORGAO), (A.VINCODIGO||A.VINGRUPO), CAST(D.FUNCAO AS INTEGER) "
                     "FROM DESPES A INNER JOIN DESDIS D ON D.FICHA = A.FICHA"),
              (std::vector<Row>{{"0102", "100001", 4}}));
    // the entity lookup compares the integer key with a quoted code
    EXPECT_EQ(rowsOf(fixture.database(), "select empresa, nome from TABEMPRESA where empresa = '1' "),
              (std::vector<Row>{{1, "PREFEITURA"}}));
}

TEST(Schema, TheSettlementsViewShowsEachSettlementWithItsCommitment) {
    test::TestDatabase fixture(R"(
INSERT INTO DESPES (PKEMP, NEMPG, FICHA, DATAE, VADEM) VALUES (5, 42, 1, '01.02.2013', 100.00);
INSERT INTO DESLIQ (PKLIQ, PKEMP, NUMSUB, DATAE, VADEM) VALUES (1, 5, 1, '03.02.2013', 60.00);
INSERT INTO DESLIQ (PKLIQ, PKEMP, NUMSUB, DATAE, VADEM) VALUES (2, 5, 2, '04.02.2013', -60.00);
)");
    // Both settlements carry NEMPG 42 from the DESPES row with PKEMP 5, the negative one included;
    // cents(6000) is the NUMERIC(18,2) amount 60.00.
    EXPECT_EQ(rowsOf(fixture.database(), "SELECT NUMSUB, PKEMP, NEMPG, VADEM FROM VIEWLIQ ORDER BY NUMSUB"),
              (std::vector<Row>{{1, 5, 42, test::cents(6000)}, {2, 5, 42, test::cents(-6000)}}));
}

}  // namespace
}  // namespace manad
