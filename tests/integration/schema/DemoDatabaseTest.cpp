// The demo database: generated the same way from the same seed, stored as Windows-1252,
// consistent between its tables, and with rows for every register.

#include "Calendar.h"
#include "FirebirdLoader.h"
#include "Generation.h"
#include "RegisterQueries.h"
#include "Rows.h"
#include "Scale.h"
#include "support/Windows1252.h"
#include "support/firebird/TestDatabase.h"

#include "data/firebird/FirebirdDatabase.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace manad {
namespace {

namespace fs = std::filesystem;
using gendb::Generation;
using test::Row;
using test::rowsOf;

// Keeps every inserted row in order together with its table name, so two whole generations can be
// compared with ==.
class MemorySink final : public gendb::RowSink {
public:
    void insert(const gendb::Table& table, const std::vector<db::Value>& row) override {
        rows.emplace_back(table.name, row);
    }
    std::vector<std::pair<std::string, std::vector<db::Value>>> rows;
};

// Runs the "demo" scale for a given exercise year and seed into memory, without touching a
// database.
MemorySink generated(int year, std::uint64_t seed) {
    MemorySink sink;
    const gendb::Scale scale = *gendb::scaleNamed("demo");
    Generation g(sink, scale, year, seed);
    gendb::generate(g);
    return sink;
}

// Equal year and seed must give identical rows in the same order; changing only the seed must
// change them.
TEST(DemoGenerator, TheSameSeedGivesTheSameRowsAndAnotherSeedOthers) {
    const MemorySink first = generated(2013, 7);
    EXPECT_EQ(first.rows, generated(2013, 7).rows);
    EXPECT_NE(first.rows, generated(2013, 8).rows);
}

// For each year, every text value is scanned for a UTF-8-looking byte pair, and every date must
// fall inside that year. Dates in RECLAN rows are exempt from the year bound.
TEST(DemoGenerator, TextIsWindows1252AndDatesStayInTheExercise) {
    for (int year : {2011, 2012, 2013}) {
        SCOPED_TRACE(year);
        const MemorySink sink = generated(year, 1);
        const db::Date first = gendb::makeDate(year, 1, 1);
        const db::Date last = gendb::makeDate(year, 12, 31);
        for (const auto& [table, row] : sink.rows)
            for (const auto& value : row) {
                if (const auto* t = std::get_if<db::Text>(&value.storage())) {
                    // an accented letter left in UTF-8 shows as a lead byte followed by a continuation byte
                    for (std::size_t i = 0; i + 1 < t->bytes.size(); ++i) {
                        const auto a = static_cast<unsigned char>(t->bytes[i]);
                        const auto b = static_cast<unsigned char>(t->bytes[i + 1]);
                        ASSERT_FALSE(a >= 0xC2 && a <= 0xC3 && b >= 0x80 && b <= 0xBF)
                            << table << ": " << t->bytes;
                    }
                }
                if (const auto* d = std::get_if<db::Date>(&value.storage()); d && table != "RECLAN") {
                    ASSERT_GE(d->days, first.days) << table;
                    ASSERT_LE(d->days, last.days) << table;
                }
            }
    }
}

// The demo database, generated once for the tests below through the real loader.
class DemoDatabase : public ::testing::Test {
protected:
    // Runs once before all DemoDatabase tests. The file name carries the process id so that runs
    // in parallel do not share a file. The loader lives in an inner block, so finish and its
    // destructor complete before the file is attached for reading.
    static void SetUpTestSuite() {
        s_path = test::TestDatabase::workDir() / ("gendb-demo-" + std::to_string(::getpid()) + ".fdb");
        fs::remove(s_path);
        {
            gendb::FirebirdLoader loader(s_path, MANAD_SCHEMA_DIR);
            const gendb::Scale scale = *gendb::scaleNamed("demo");
            Generation g(loader, scale, 2013, 20130101);
            gendb::generate(g);
            loader.finish();
        }
        fb::ConnectionSettings settings;
        settings.database = s_path.string();
        settings.user = test::TestDatabase::kUser;
        s_database = std::make_unique<fb::FirebirdDatabase>(
            fb::Connection::attach(test::TestDatabase::library(), settings));
    }
    // The attachment is released before the file is removed, and removal errors are ignored.
    static void TearDownTestSuite() {
        s_database.reset();
        std::error_code ignored;
        fs::remove(s_path, ignored);
    }
    static db::Database& database() { return *s_database; }

    // Takes the first column of the first row. at throws when there are no rows, and std::get
    // throws when the value is not an int64.
    static std::int64_t count(const char* sql) {
        const auto rows = rowsOf(database(), sql);
        return std::get<std::int64_t>(rows.at(0).at(0).storage());
    }

    static inline fs::path s_path;
    static inline std::unique_ptr<fb::FirebirdDatabase> s_database;
};

// Every register query must return at least one row. The SQL is converted to Windows-1252 before
// running, matching how the database stores its text.
TEST_F(DemoDatabase, EveryQueryFindsRows) {
    for (const auto& q : test::registerQueries()) {
        const std::string name = q.name;
        if (name.find("DB filter") != std::string::npos) continue;  // the demo has one installation
        SCOPED_TRACE(name);
        EXPECT_FALSE(rowsOf(database(), test::toWindows1252(q.sql)).empty());
    }
}

// CADCLI holds exactly one row, for 2013 and entity 1. Entities 2 and 3, and only they, lack a
// contact name or a CEP.
TEST_F(DemoDatabase, OneInstallationOfItsYearAndTwoEntitiesWithGapsForTheLog) {
    EXPECT_EQ(rowsOf(database(), "SELECT MEXER, EMPRESA FROM CADCLI"), (std::vector<Row>{{"2013", 1}}));
    EXPECT_EQ(rowsOf(database(),
                     "SELECT EMPRESA FROM TABEMPRESA WHERE TRIM(COALESCE(NOME_CONT, '')) = '' "
                     "OR TRIM(COALESCE(CEP, '')) = '' ORDER BY 1"),
              (std::vector<Row>{{2}, {3}}));
}

// Changes (rows with PKEMPA set) exist in both signs. Through the LEFT JOIN, each change must
// point at an existing commitment with the same NEMPG that is not itself a change.
TEST_F(DemoDatabase, ChangesPointToACommitmentOfTheSameNumber) {
    EXPECT_GT(count("SELECT COUNT(*) FROM DESPES WHERE PKEMPA IS NOT NULL AND VADEM < 0"), 0);
    EXPECT_GT(count("SELECT COUNT(*) FROM DESPES WHERE PKEMPA IS NOT NULL AND VADEM > 0"), 0);
    EXPECT_EQ(
        count(
            "SELECT COUNT(*) FROM DESPES A LEFT JOIN DESPES C ON C.PKEMP = A.PKEMPA "
            "WHERE A.PKEMPA IS NOT NULL AND (C.PKEMP IS NULL OR C.NEMPG <> A.NEMPG OR C.PKEMPA IS NOT NULL)"),
        0);
}

// All 12 months are present. Each month opens where the previous one closed, and December's
// closing balance equals the journal's debits minus credits for the same UG and account. The last
// check requires all seven listed IE codes to appear in the journal.
TEST_F(DemoDatabase, MonthlyBalancesFollowTheJournal) {
    EXPECT_EQ(count("SELECT COUNT(DISTINCT MES) FROM CONPLA_TCE_MES"), 12);
    // each month opens with the previous month's closing balance
    EXPECT_EQ(count("SELECT COUNT(*) FROM CONPLA_TCE_MES M INNER JOIN CONPLA_TCE_MES P "
                    "ON P.UG = M.UG AND P.BALCO = M.BALCO AND P.MES = M.MES - 1 "
                    "WHERE M.SALDO_INICIAL <> P.SALDO_FINAL"),
              0);
    // and December closes with everything the journal posted to the account
    EXPECT_EQ(count("SELECT COUNT(*) FROM CONPLA_TCE_MES M WHERE M.MES = 12 AND M.SALDO_FINAL <> "
                    "(SELECT COALESCE(SUM(C.DEBIT - C.CREDI), 0) FROM CONDIA_TCE C "
                    "WHERE C.UG = M.UG AND C.BALCO = M.BALCO)"),
              0);
    EXPECT_EQ(rowsOf(database(),
                     "SELECT DISTINCT IE FROM CONDIA_TCE WHERE IE IN (1, 2, 32, 33, 34, 35, 36) ORDER BY 1")
                  .size(),
              7u);
}

}  // namespace
}  // namespace manad
