// Handles that outlive what they were made on: nothing hangs, nothing is used after release.

#include "support/firebird/TestDatabase.h"

#include <gtest/gtest.h>

namespace manad {
namespace {

// Closing the connection while a result set is open throws Kind::Usage. The connection stays open,
// and the cursor goes on to return the second row, 2.
TEST(Lifetime, ClosingWithRowsStillOpenIsRefusedAndTheRowsStayReadable) {
    test::TestDatabase fixture(
        "CREATE TABLE T (ID INTEGER); INSERT INTO T VALUES (1); INSERT INTO T VALUES (2);");
    auto rows = fixture.database().query("SELECT ID FROM T ORDER BY ID");
    ASSERT_TRUE(rows->next());
    try {
        fixture.firebird().connection().close();
        FAIL() << "closed under open rows";
    } catch (const db::DatabaseError& e) {
        EXPECT_EQ(e.kind(), db::DatabaseError::Kind::Usage);
    }
    EXPECT_TRUE(fixture.firebird().connection().isOpen());
    ASSERT_TRUE(rows->next());
    EXPECT_EQ(rows->value(0), db::Value(2));
}

// The database is dropped while a result set, a read-write transaction and a prepared statement
// are still open on it. Afterwards the file is gone and the transaction is inactive, and both the
// cursor and the transaction only throw.
TEST(Lifetime, RowsOfADroppedDatabaseOnlyReportAndFreeThemselves) {
    const auto file = test::TestDatabase::workDir() / "dropped-under-rows.fdb";
    std::filesystem::remove(file);
    fb::ConnectionSettings settings;
    settings.database = file.string();
    settings.user = test::TestDatabase::kUser;
    fb::CreateOptions quick;
    quick.forcedWrites = false;
    fb::FirebirdDatabase db(fb::Connection::create(test::TestDatabase::library(), settings, quick));
    auto rows = db.query("SELECT 1 FROM RDB$DATABASE");
    fb::Transaction pending = db.connection().begin(fb::TransactionAccess::ReadWrite);
    fb::Statement statement = db.connection().prepare(pending, "SELECT 1 FROM RDB$DATABASE");
    db.connection().dropDatabase();
    EXPECT_FALSE(std::filesystem::exists(file));
    // Dropping the database must mark the pending transaction inactive, so its later commit throws
    // instead of reaching a released attachment.
    EXPECT_FALSE(pending.isActive());
    try {
        rows->next();
        FAIL() << "read from a dropped database";
    } catch (const db::DatabaseError& e) {
        EXPECT_EQ(e.kind(), db::DatabaseError::Kind::Usage);
    }
    EXPECT_THROW(pending.commit(), db::DatabaseError);
    rows.reset();  // must neither hang nor crash
}

}  // namespace
}  // namespace manad
