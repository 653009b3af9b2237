// Failures: what the server says (code, SQLSTATE, message), what our own misuse gives,
// and that failed or abandoned work is not kept.

#include "data/firebird/ClientLibrary.h"
#include "support/firebird/TestDatabase.h"

#include <gtest/gtest.h>

namespace manad {
namespace {

using db::DatabaseError;

// The expected values for DatabaseError::iscCode(). Each one is checked together with the SQLSTATE
// the server sends with it.
constexpr long kDsqlError = 335544569;            // isc_dsql_error
constexpr long kReadOnlyTransaction = 335544361;  // isc_read_only_trans
constexpr long kUniqueKeyViolation = 335544665;   // isc_unique_key_violation

// messagePart only has to appear somewhere in what(), so the rest of the server's wording may
// differ.
struct ServerErrorCase {
    const char* sql;
    long iscCode;
    const char* sqlState;
    const char* messagePart;
};

// The INSERT is refused as a read-only transaction because query() runs its statement in a
// read-only transaction. All cases share one fixture, so the count at the end covers every one of
// them.
TEST(Errors, ServerErrorsCarryCodeSqlStateAndMessage) {
    const ServerErrorCase cases[] = {
        {"SELECT * FROM NAO_EXISTE", kDsqlError, "42S02", "NAO_EXISTE"},
        {"SELEC 1 FROM RDB$DATABASE", kDsqlError, "42000", "Token unknown"},
        {"SELECT NAO_EXISTE FROM RDB$DATABASE", kDsqlError, "42S22", "NAO_EXISTE"},
        {"INSERT INTO T VALUES (1)", kReadOnlyTransaction, "42000", "read-only transaction"},
    };
    test::TestDatabase fixture("CREATE TABLE T (ID INTEGER NOT NULL PRIMARY KEY);");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.sql);
        // ADD_FAILURE records the failure and carries on, so one missing error does not hide the
        // later cases.
        try {
            fixture.database().query(c.sql);
            ADD_FAILURE() << "no error";
        } catch (const DatabaseError& e) {
            EXPECT_EQ(e.kind(), DatabaseError::Kind::Server);
            EXPECT_EQ(e.iscCode(), c.iscCode);
            EXPECT_EQ(e.sqlState(), c.sqlState);
            EXPECT_NE(std::string(e.what()).find(c.messagePart), std::string::npos) << e.what();
        }
    }
    // the refused write left nothing behind
    auto rows = fixture.database().query("SELECT COUNT(*) FROM T");
    ASSERT_TRUE(rows->next());
    EXPECT_EQ(rows->value(0), db::Value(0));
}

// The first insert is committed by execute(). The duplicate then fails with a unique-key
// violation. Finally, a read-write transaction destroyed without commit has to roll back its
// insert of 2.
TEST(Errors, AFailedExecuteKeepsNothingAndAnUncommittedTransactionRollsBack) {
    test::TestDatabase fixture("CREATE TABLE T (ID INTEGER NOT NULL PRIMARY KEY);");
    fb::FirebirdDatabase& db = fixture.firebird();
    db.execute("INSERT INTO T VALUES (1)");
    try {
        db.execute("INSERT INTO T VALUES (1)");
        FAIL() << "duplicate key accepted";
    } catch (const DatabaseError& e) {
        EXPECT_EQ(e.iscCode(), kUniqueKeyViolation);
        EXPECT_EQ(e.sqlState(), "23000");
    }
    {
        // This is the connection's own transaction API, below FirebirdDatabase::execute; its
        // destructor is what must roll back.
        fb::Transaction t = db.connection().begin(fb::TransactionAccess::ReadWrite);
        db.connection().executeImmediate(t, "INSERT INTO T VALUES (2)");
    }  // dropped without commit
    // LIST returns text, so one remaining row shows up as the string "1", while 1 and 2 would give
    // a longer list.
    auto rows = fixture.database().query("SELECT LIST(ID) FROM T");
    ASSERT_TRUE(rows->next());
    EXPECT_EQ(rows->value(0), db::Value("1"));
}

// Wrong parameter counts, using a transaction that has already ended, and a second commit must all
// be reported as Kind::Usage, not as server errors.
TEST(Errors, MisuseIsReportedAsUsage) {
    test::TestDatabase fixture("CREATE TABLE T (ID INTEGER);");
    // The lambda is generic, so each action can be any callable; SCOPED_TRACE labels a failure
    // with the case.
    auto expectUsage = [](auto&& action, const char* what) {
        SCOPED_TRACE(what);
        try {
            action();
            ADD_FAILURE() << "no error";
        } catch (const DatabaseError& e) {
            EXPECT_EQ(e.kind(), DatabaseError::Kind::Usage) << e.what();
        }
    };
    expectUsage([&] { fixture.database().query("SELECT ID FROM T WHERE ID = ?"); }, "parameter missing");
    expectUsage([&] { fixture.database().query("SELECT ID FROM T", {db::Value(1)}); }, "parameter too many");
    fb::Connection& connection = fixture.firebird().connection();
    fb::Transaction t = connection.begin(fb::TransactionAccess::ReadOnly);
    // The statement is prepared inside t, and t is committed before the cursor is opened, so
    // openCursor receives an ended transaction.
    fb::Statement statement = connection.prepare(t, "SELECT ID FROM T");
    t.commit();
    expectUsage([&] { statement.openCursor(t); }, "transaction ended");
    expectUsage([&] { t.commit(); }, "second commit");
}

// A missing file is reported by its name. libc.so.6 does load but lacks fb_get_master_interface,
// so the error names that missing symbol.
TEST(Errors, ClientLibraryThatCannotServeIsReportedAsSuch) {
    const std::pair<const char*, const char*> cases[] = {
        {"libnao-existe.so", "libnao-existe.so"},
        {"libc.so.6", "fb_get_master_interface"},
    };
    for (const auto& [file, messagePart] : cases) {
        SCOPED_TRACE(file);
        try {
            fb::ClientLibrary::load(file);
            ADD_FAILURE() << "loaded";
        } catch (const DatabaseError& e) {
            EXPECT_EQ(e.kind(), DatabaseError::Kind::ClientLibrary);
            EXPECT_NE(std::string(e.what()).find(messagePart), std::string::npos) << e.what();
        }
    }
}

// Any fbclient.dll name, in any case and even with a Windows folder, maps to libfbclient.so.2.
// Every other name, such as gds32.dll or an absolute Linux path, is passed on unchanged.
TEST(ClientLibraryName, WindowsClientNameMeansThePlatformClient) {
    const std::pair<const char*, const char*> cases[] = {
        {"", "libfbclient.so.2"},
        {"fbclient.dll", "libfbclient.so.2"},
        {"fbclient.DLL", "libfbclient.so.2"},
        {"C:\\Program Files\\Firebird\\fbclient.dll", "libfbclient.so.2"},
        {"gds32.dll", "gds32.dll"},
        {"/opt/firebird/lib/libfbclient.so", "/opt/firebird/lib/libfbclient.so"},
    };
    for (const auto& [configured, expected] : cases)
        EXPECT_EQ(fb::ClientLibrary::platformFileName(configured), expected) << configured;
}

}  // namespace
}  // namespace manad
