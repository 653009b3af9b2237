// A statement prepared once and run many times, as the demo generator loads its rows.

#include "support/firebird/TestDatabase.h"

#include <gtest/gtest.h>

namespace manad {
namespace {

using db::Value;

// One statement is prepared once in one read-write transaction, executed 300 times with changing
// values, and committed once at the end.
TEST(Statement, PreparedOnceRunsABatchWithChangingValuesAndNulls) {
    test::TestDatabase fixture("CREATE TABLE L (ID INTEGER, N NUMERIC(18,2), V VARCHAR(5));");
    fb::Connection& connection = fixture.firebird().connection();
    fb::Transaction t = connection.begin(fb::TransactionAccess::ReadWrite);
    fb::Statement insert = connection.prepare(t, "INSERT INTO L (ID, N, V) VALUES (?, ?, ?)");
    // The count is the number of question-mark placeholders in the prepared text.
    EXPECT_EQ(insert.parameterCount(), 3u);
    for (int i = 1; i <= 300; ++i) {
        // every third row without text, every fifth without amount, amounts i cents negative
        const Value amount = i % 5 == 0 ? Value(db::Null{}) : Value(db::Decimal{-i, 2});
        // Multiples of 3 (100 rows) get null text, which leaves 200 non-null. Lengths i % 5 + 1
        // run from 1 to 5, so every value fits VARCHAR(5).
        const Value text = i % 3 == 0 ? Value(db::Null{}) : Value(std::string(i % 5 + 1, 'a'));
        insert.execute(t, {Value(i), amount, text});
    }
    t.commit();

    auto rows =
        fixture.database().query("SELECT COUNT(*), COUNT(N), SUM(N), COUNT(V), SUM(CHAR_LENGTH(V)) FROM L");
    ASSERT_TRUE(rows->next());
    EXPECT_EQ(rows->value(0), Value(300));
    EXPECT_EQ(rows->value(1), Value(240));
    // 1..300 sum to 45150; the multiples of 5 (5..300) to 9150
    EXPECT_EQ(rows->value(2), Value(db::Decimal{-(45150 - 9150), 2}));
    EXPECT_EQ(rows->value(3), Value(200));
    // rows not divisible by 3 have length i%5+1: 40 of each residue 0..4 -> 40*(1+2+3+4+5)
    EXPECT_EQ(rows->value(4), Value(600));
}

// Four characters into VARCHAR(3) must raise SQLSTATE 22001, the standard code for string right
// truncation, rather than be cut to "abc".
TEST(Statement, TextLongerThanTheColumnIsRefusedByTheServer) {
    test::TestDatabase fixture("CREATE TABLE L (V VARCHAR(3));");
    try {
        fixture.firebird().execute("INSERT INTO L VALUES (?)", {Value("abcd")});
        FAIL() << "truncated silently";
    } catch (const db::DatabaseError& e) {
        EXPECT_EQ(e.kind(), db::DatabaseError::Kind::Server);
        EXPECT_EQ(e.sqlState(), "22001");
    }
}

// execute returns the output row of a statement that has one, such as INSERT ... RETURNING. It
// returns an empty vector when there is none, as for a DELETE that matches nothing.
TEST(Statement, OutputRowsOfStatementsWithoutCursor) {
    test::TestDatabase fixture(
        "CREATE TABLE L (ID INTEGER);\n"
        "SET TERM ^ ;\n"
        "CREATE PROCEDURE DOBRO (X NUMERIC(18,2)) RETURNS (Y NUMERIC(18,2)) AS BEGIN Y = X * 2; END^\n"
        "SET TERM ; ^\n");
    EXPECT_EQ(fixture.firebird().execute("INSERT INTO L VALUES (?) RETURNING ID", {Value(7)}),
              std::vector<Value>{Value(7)});
    EXPECT_TRUE(fixture.firebird().execute("DELETE FROM L WHERE ID = 99").empty());
    // EXECUTE PROCEDURE read through query gives exactly one row, named after the output
    // parameter: -1.25 * 2 = -2.50, which is Decimal{-250, 2}.
    auto rows = fixture.database().query("EXECUTE PROCEDURE DOBRO(?)", {Value(db::Decimal{-125, 2})});
    EXPECT_EQ(rows->columnName(0), "Y");
    ASSERT_TRUE(rows->next());
    EXPECT_EQ(rows->value(0), Value(db::Decimal{-250, 2}));
    EXPECT_FALSE(rows->next());
}

}  // namespace
}  // namespace manad
