// Values as the engine reads them: exact decimals, day numbers, raw WIN1252 bytes.

#include "support/firebird/TestDatabase.h"

#include <gtest/gtest.h>

namespace manad {
namespace {

using db::Value;

// Runs a query and returns the first column of its first row. EXPECT rather than ASSERT records a
// failure when there is no row or more than one, and the calling test keeps going.
db::Value single(db::Database& database, std::string_view sql, const std::vector<Value>& params = {}) {
    auto rows = database.query(sql, params);
    EXPECT_TRUE(rows->next());
    Value v = rows->value(0);
    EXPECT_FALSE(rows->next());
    return v;
}

// A literal, the type it is cast to, and the exact decimal expected: an unscaled integer together
// with a scale.
struct NumericCase {
    const char* literal;
    const char* type;
    db::Decimal expected;
};

// The scale comes from the column type, not the literal: "0.1" as NUMERIC(18,2) reads as {10, 2}.
// 92233720368547758.07 is the largest 64-bit unscaled value at scale 2. Cases of precision 4 and 9
// cover the smaller integer storage.
TEST(ValueReading, NumericIsExactWhateverItsStorage) {
    const NumericCase cases[] = {
        {"1500.50", "NUMERIC(18,2)", {150050, 2}},
        {"-0.01", "NUMERIC(18,2)", {-1, 2}},
        {"-1234567.89", "NUMERIC(18,2)", {-123456789, 2}},
        {"92233720368547758.07", "NUMERIC(18,2)", {9223372036854775807, 2}},
        {"0.1", "NUMERIC(18,2)", {10, 2}},
        {"12345678901234.5678", "NUMERIC(18,4)", {123456789012345678, 4}},
        {"-0.0001", "NUMERIC(18,4)", {-1, 4}},
        {"123.4", "NUMERIC(4,1)", {1234, 1}},          // stored as SMALLINT
        {"-98765.43", "NUMERIC(9,2)", {-9876543, 2}},  // stored as INTEGER
        {"7", "NUMERIC(9,0)", {7, 0}},
        {"2.50", "DECIMAL(15,2)", {250, 2}},
    };
    test::TestDatabase fixture;
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.literal) + " " + c.type);
        const std::string sql =
            std::string("SELECT CAST(") + c.literal + " AS " + c.type + ") FROM RDB$DATABASE";
        EXPECT_EQ(single(fixture.database(), sql), Value(c.expected));
    }
}

// Integers of every width, and COUNT(*), read as int64. FLOAT 0.25 is exactly representable, so it
// compares equal as a double. TRUE and FALSE read as 1 and 0. A typed NULL reads as null whatever
// its type.
TEST(ValueReading, WholeNumbersFloatsBooleansAndNull) {
    test::TestDatabase fixture;
    auto& db = fixture.database();
    EXPECT_EQ(single(db, "SELECT CAST(-32768 AS SMALLINT) FROM RDB$DATABASE"), Value(std::int64_t{-32768}));
    EXPECT_EQ(single(db, "SELECT CAST(2147483647 AS INTEGER) FROM RDB$DATABASE"),
              Value(std::int64_t{2147483647}));
    EXPECT_EQ(single(db, "SELECT CAST(-9223372036854775808 AS BIGINT) FROM RDB$DATABASE"),
              Value(std::int64_t{INT64_MIN}));
    EXPECT_EQ(single(db, "SELECT COUNT(*) FROM RDB$DATABASE"), Value(std::int64_t{1}));
    EXPECT_EQ(single(db, "SELECT CAST(0.5 AS DOUBLE PRECISION) FROM RDB$DATABASE"), Value(0.5));
    EXPECT_EQ(single(db, "SELECT CAST(0.25 AS FLOAT) FROM RDB$DATABASE"), Value(0.25));
    EXPECT_EQ(single(db, "SELECT TRUE FROM RDB$DATABASE"), Value(std::int64_t{1}));
    EXPECT_EQ(single(db, "SELECT FALSE FROM RDB$DATABASE"), Value(std::int64_t{0}));
    EXPECT_TRUE(single(db, "SELECT CAST(NULL AS NUMERIC(18,2)) FROM RDB$DATABASE").isNull());
    EXPECT_TRUE(single(db, "SELECT CAST(NULL AS DATE) FROM RDB$DATABASE").isNull());
    EXPECT_TRUE(single(db, "SELECT CAST(NULL AS VARCHAR(10)) FROM RDB$DATABASE").isNull());
}

// Day numbers count from 1899-12-30 as day 0, so 1899-12-31 is 1 and 1900-01-01 is 2. The cases
// also cover a leap day and a date before the start point.
TEST(ValueReading, DatesAreDaysSinceThirtiethOfDecember1899) {
    const std::pair<const char*, std::int32_t> cases[] = {
        {"1899-12-30", 0},     {"1899-12-29", -1},    {"1900-01-01", 2},     {"1858-11-17", -15018},
        {"2013-01-02", 41276}, {"2012-02-29", 40968}, {"2013-12-31", 41639},
    };
    test::TestDatabase fixture;
    for (const auto& [literal, days] : cases) {
        SCOPED_TRACE(literal);
        EXPECT_EQ(single(fixture.database(), std::string("SELECT DATE '") + literal + "' FROM RDB$DATABASE"),
                  Value(db::Date{days}));
        // and back: a bound Date arrives as the same calendar day
        EXPECT_EQ(single(fixture.database(), "SELECT CAST(CAST(? AS DATE) AS VARCHAR(10)) FROM RDB$DATABASE",
                         {Value(db::Date{days})}),
                  Value(literal));
    }
    // The time part counts ten-thousandths of a second: 12 h is 12 * 3600 * 10000 = 432000000, and
    // the extra 0.5 s adds 5000.
    EXPECT_EQ(single(fixture.database(), "SELECT TIMESTAMP '2013-01-02 12:00:00.5' FROM RDB$DATABASE"),
              Value(db::Timestamp{db::Date{41276}, 12u * 3600u * 10000u + 5000u}));
}

// Accented letters in the script come back as one byte each, not as multi-byte sequences. CHAR(6)
// is padded with blanks ('AB' reads as "AB" plus four spaces). A text BLOB reads as plain text,
// and a doubled quote inside an SQL literal reads back as a single quote.
TEST(ValueReading, TextKeepsItsWindows1252BytesBlanksAndSeparators) {
    test::TestDatabase fixture(
        "CREATE TABLE T (ID INTEGER, V VARCHAR(40), C CHAR(6), B BLOB SUB_TYPE TEXT);\n"
        "INSERT INTO T VALUES (1, 'SEM DENOMINAÇÃO', 'AB', 'memória');\n"
        "INSERT INTO T VALUES (2, 'a|b ''x'' \"y\"', 'ÁÉÍÓÚç', NULL);\n");
    auto rows = fixture.database().query("SELECT V, C, B FROM T ORDER BY ID");
    ASSERT_TRUE(rows->next());
    EXPECT_EQ(rows->value(0), Value("SEM DENOMINA\xC7\xC3O"));
    EXPECT_EQ(rows->value(1), Value("AB    "));
    EXPECT_EQ(rows->value(2), Value("mem\xF3ria"));
    ASSERT_TRUE(rows->next());
    EXPECT_EQ(rows->value(0), Value("a|b 'x' \"y\""));
    EXPECT_EQ(rows->value(1), Value("\xC1\xC9\xCD\xD3\xDA\xE7"));
    EXPECT_TRUE(rows->value(2).isNull());
    EXPECT_FALSE(rows->next());
}

// A second attachment with charSet WIN1252 reads back the script row and writes a bound value
// containing a quote and a high byte. The attachment without a character set then reads the same
// bytes back unchanged.
TEST(ValueReading, AWin1252ConnectionReadsAndWritesTheSameBytes) {
    test::TestDatabase fixture(
        "CREATE TABLE T (ID INTEGER, V VARCHAR(20)); INSERT INTO T VALUES (1, 'AÇÃO|€');");
    fb::ConnectionSettings settings;
    settings.database = fixture.path().string();
    settings.user = test::TestDatabase::kUser;
    settings.charSet = "WIN1252";
    fb::FirebirdDatabase win1252(fb::Connection::attach(test::TestDatabase::library(), settings));
    win1252.execute("INSERT INTO T VALUES (2, ?)", {Value("\xE9\"\x80")});
    auto rows = win1252.query("SELECT V FROM T ORDER BY ID");
    ASSERT_TRUE(rows->next());
    EXPECT_EQ(rows->value(0), Value("A\xC7\xC3O|\x80"));
    ASSERT_TRUE(rows->next());
    EXPECT_EQ(rows->value(0), Value("\xE9\"\x80"));
    // and the connection without character set sees the same bytes
    auto plain = fixture.database().query("SELECT V FROM T WHERE ID = 2");
    ASSERT_TRUE(plain->next());
    EXPECT_EQ(plain->value(0), Value("\xE9\"\x80"));
}

// One row binds every value kind, including a 70000-byte string into the BLOB column that must
// read back whole. The second row binds text into NUMERIC, nulls into three columns, and an
// integer into DOUBLE PRECISION, which reads back as 7.0.
TEST(ValueReading, ParametersBindEveryValueKind) {
    test::TestDatabase fixture(
        "CREATE TABLE P (ID INTEGER, N NUMERIC(18,2), D DATE, V VARCHAR(20), B BLOB SUB_TYPE TEXT, F DOUBLE "
        "PRECISION);");
    fb::FirebirdDatabase& db = fixture.firebird();
    db.execute("INSERT INTO P VALUES (?, ?, ?, ?, ?, ?)",
               {Value(1), Value(db::Decimal{-150050, 2}), Value(db::Date{41276}), Value("\xC7|'"),
                Value(std::string(70000, 'x')), Value(1.5)});
    db.execute("INSERT INTO P VALUES (?, ?, ?, ?, ?, ?)", {Value(2), Value("12.345"), Value(db::Null{}),
                                                           Value(db::Null{}), Value(db::Null{}), Value(7)});
    auto rows =
        fixture.database().query("SELECT ID, N, D, V, B, F FROM P WHERE ID >= ? ORDER BY ID", {Value(1)});
    ASSERT_TRUE(rows->next());
    EXPECT_EQ(rows->value(1), Value(db::Decimal{-150050, 2}));
    EXPECT_EQ(rows->value(2), Value(db::Date{41276}));
    EXPECT_EQ(rows->value(3), Value("\xC7|'"));
    EXPECT_EQ(rows->value(4), Value(std::string(70000, 'x')));
    EXPECT_EQ(rows->value(5), Value(1.5));
    ASSERT_TRUE(rows->next());
    // "12.345" rounds at scale 2 to 12.35, which is Decimal{1235, 2}.
    EXPECT_EQ(rows->value(1), Value(db::Decimal{1235, 2}));  // the server rounds text into NUMERIC(18,2)
    EXPECT_TRUE(rows->value(2).isNull());
    EXPECT_EQ(rows->value(5), Value(7.0));
}

// A quoted alias keeps its case in columnName but is still found case-insensitively. Of the two
// CGC columns the first, index 2, is returned. An unknown name throws a Usage error whose message
// contains the name asked for.
TEST(ValueReading, ColumnsByNameIgnoreLetterCaseAndTakeTheFirstOfRepeatedNames) {
    test::TestDatabase fixture;
    auto rows =
        fixture.database().query("SELECT 1 AS PKEMP, 2 AS \"Quoted\", 3 AS CGC, 4 AS CGC FROM RDB$DATABASE");
    EXPECT_EQ(rows->columnCount(), 4u);
    EXPECT_EQ(rows->columnName(1), "Quoted");
    EXPECT_EQ(rows->columnIndex("pkemp"), 0u);
    EXPECT_EQ(rows->columnIndex("QUOTED"), 1u);
    EXPECT_EQ(rows->columnIndex("cgc"), 2u);
    try {
        rows->columnIndex("VADEM");
        FAIL() << "no such column";
    } catch (const db::DatabaseError& e) {
        EXPECT_EQ(e.kind(), db::DatabaseError::Kind::Usage);
        EXPECT_NE(std::string(e.what()).find("VADEM"), std::string::npos);
    }
}

}  // namespace
}  // namespace manad
