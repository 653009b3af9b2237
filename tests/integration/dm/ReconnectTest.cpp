// A connection that lost its server attaches afresh at the next statement.

#include "DmFixture.h"
#include "data/connection/ConnectionProfile.h"
#include "data/dm/NetworkFailure.h"
#include "support/firebird/PrivateServer.h"

#include <gtest/gtest.h>

#include <atomic>
#include <optional>
#include <thread>

namespace manad {
namespace {

// Each case pairs an error kind, code and message with the answer isNetworkFailure must give. Code
// 335544569 appears twice and is decided by its message text. The Usage case shows that a
// network-like message is not enough unless the kind is Server.
TEST(NetworkFailure, TellsALostConnectionFromOtherErrors) {
    using Kind = db::DatabaseError::Kind;
    struct Case {
        Kind kind;
        long code;
        const char* message;
        bool network;
    };
    const Case cases[] = {
        {Kind::Server, 335544721, "Unable to complete network request to host \"srv\".", true},
        {Kind::Server, 335544726, "Error reading data from the connection.", true},
        {Kind::Server, 335544741, "connection lost to database", true},
        {Kind::Server, 335544324, "invalid database handle (no active connection)", true},
        {Kind::Server, 335544569, "Dynamic SQL Error\n-Unable to complete network request to host", true},
        {Kind::Server, 335544569, "Dynamic SQL Error\n-Table unknown\n-CADCLIX", false},
        {Kind::Server, 335544472, "Your user name and password are not defined", false},
        {Kind::Usage, 0, "Unable to complete network request", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.message);
        EXPECT_EQ(dm::isNetworkFailure(db::DatabaseError(c.kind, c.message, c.code)), c.network);
    }
}

TEST(ReconnectingDatabase, AKilledServerFailsOneStatementAndTheNextOneReconnects) {
    if (!test::PrivateServer::available()) GTEST_SKIP() << "/usr/sbin/firebird is not installed";
    // The database lives outside the servers' own folders, so a second server opens the same file.
    test::HandMadeDatabase file("reconnect", {"CREATE TABLE T (N INTEGER)", "INSERT INTO T VALUES (41)"});

    const connection::DatabaseAccount account;
    // The server is held in an optional so that reset() can kill it and emplace() can start a new
    // one partway through the test.
    auto server = std::make_optional<test::PrivateServer>(account.user, account.password);
    std::string address = server->databaseAddress(file.path());
    int attaches = 0;
    // The connector captures address by reference, so after the restart it attaches to the new
    // server's address; attaches counts every call.
    dm::ReconnectingDatabase db([&] {
        ++attaches;
        fb::ConnectionSettings settings;
        settings.database = address;
        settings.user = account.user;
        settings.password = account.password;
        return std::make_unique<fb::FirebirdDatabase>(
            fb::Connection::attach(test::TestDatabase::library(), settings));
    });
    const auto readN = [&] {
        auto rows = db.query("SELECT N + 1 FROM T");
        rows->next();
        return std::get<std::int64_t>(rows->value(0).storage());
    };

    EXPECT_EQ(readN(), 42);
    EXPECT_EQ(attaches, 1);

    // Destroying the PrivateServer ends the process behind the open attachment, so the next
    // statement finds its link gone.
    server.reset();  // killed: the attachment's link is gone
    try {
        readN();
        FAIL() << "a query ran without a server";
    } catch (const db::DatabaseError& e) {
        EXPECT_TRUE(dm::isNetworkFailure(e)) << e.iscCode() << " " << e.what();
    }
    // After a network failure the wrapper reports itself disconnected, so the next statement goes
    // through the connector again.
    EXPECT_FALSE(db.connected());

    server.emplace(account.user, account.password);
    address = server->databaseAddress(file.path());
    EXPECT_EQ(readN(), 42);
    // attaches going from 1 to 2 shows that the reconnect came from a fresh connector call and not
    // from the old attachment.
    EXPECT_EQ(attaches, 2);
    db.close();
}

// Ctrl-C interrupts from the signal thread while the statements' thread drops and remakes
// the attachment: an interrupt must never reach an attachment being freed (the sanitizer
// build tells a use after free).
TEST(ReconnectingDatabase, InterruptsFromAnotherThreadWhileItReconnects) {
    test::HandMadeDatabase file("interrupts", {"CREATE TABLE T (N INTEGER)", "INSERT INTO T VALUES (1)"});
    dm::ReconnectingDatabase db(test::CountingConnector{file.path().string()});
    std::atomic<bool> done{false};
    std::atomic<long> interrupts{0};
    // This thread calls interrupt in a tight loop while the main thread opens and closes the
    // attachment 100 times, so interrupts land on every phase of both.
    std::thread user([&] {
        while (!done.load()) {
            db.interrupt();
            ++interrupts;
        }
    });
    for (int i = 0; i < 100; ++i) {
        db.open();
        db.close();
    }
    done.store(true);
    user.join();
    EXPECT_GT(interrupts.load(), 0);
    EXPECT_FALSE(db.connected());
    // The query after the last close must attach again on its own and still read the table's one
    // row.
    auto rows = db.query("SELECT N FROM T");
    EXPECT_TRUE(rows->next());
}

}  // namespace
}  // namespace manad
