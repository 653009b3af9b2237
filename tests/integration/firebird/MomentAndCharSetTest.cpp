// One moment of the database for many queries, and a database in a Unicode character set
// read as Windows-1252.
#include "data/connection/ConnectionProfile.h"
#include "data/firebird/FirebirdDatabase.h"
#include "support/firebird/TestDatabase.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>

namespace manad {
namespace {

namespace fs = std::filesystem;

// Returns the column's stored bytes; std::get throws if the value is not db::Text.
std::string text(db::ResultSet& rows, std::size_t column) {
    return std::get<db::Text>(rows.value(column).storage()).bytes;
}

// Assumes the query yields one row whose first column is a 64-bit integer, as COUNT(*) does here;
// the result of next() is not checked.
std::int64_t countOf(db::Database& database, const char* sql) {
    auto rows = database.query(sql);
    rows->next();
    return std::get<std::int64_t>(rows->value(0).storage());
}

// reader is a second attachment, separate from the fixture's own connection that does the writing.
// The moment is taken after the first 'E' row, so inside it the count stays at 1 while the two
// rows committed later are not seen.
TEST(Snapshot, RowsCommittedAfterItBeganAreNotSeenInAnyOfItsQueries) {
    test::TestDatabase file("CREATE TABLE PAIR (N INTEGER, KIND CHAR(1))");
    fb::ConnectionSettings settings;
    settings.database = file.path().string();
    settings.user = test::TestDatabase::kUser;
    fb::FirebirdDatabase reader(fb::Connection::attach(test::TestDatabase::library(), settings));

    file.execute("INSERT INTO PAIR VALUES (1, 'E')");
    // The snapshot's view is fixed here. Every query run on moment sees the table as it is at this
    // point.
    const auto moment = reader.snapshot();
    EXPECT_EQ(countOf(*moment, "SELECT COUNT(*) FROM PAIR WHERE KIND = 'E'"), 1);
    // A clerk posts a commitment and its payment in one transaction while the file is read.
    file.run("INSERT INTO PAIR VALUES (2, 'E'); INSERT INTO PAIR VALUES (2, 'P');");
    // Both later rows are checked from inside the moment: 'P' stays at 0 and 'E' stays at 1, so
    // neither row of the later transaction is seen.
    EXPECT_EQ(countOf(*moment, "SELECT COUNT(*) FROM PAIR WHERE KIND = 'P'"), 0);
    EXPECT_EQ(countOf(*moment, "SELECT COUNT(*) FROM PAIR WHERE KIND = 'E'"), 1);
    // Outside the moment every statement sees what is committed.
    EXPECT_EQ(countOf(reader, "SELECT COUNT(*) FROM PAIR WHERE KIND = 'P'"), 1);
    // A new snapshot begins after both commits, so it sees all three rows: 1 'E', 2 'E' and 2 'P'.
    EXPECT_EQ(countOf(*reader.snapshot(), "SELECT COUNT(*) FROM PAIR"), 3);
}

// A snapshot only reads: an INSERT through it throws DatabaseError.
TEST(Snapshot, NeverWrites) {
    test::TestDatabase file("CREATE TABLE T (N INTEGER)");
    const auto moment = file.database().snapshot();
    EXPECT_THROW(moment->query("INSERT INTO T VALUES (1)"), db::DatabaseError);
}

// A database of its own character set, its text written through a UTF8 connection.
class CharSetDatabase {
public:
    // Creates the file with the given default character set, connecting as UTF8 so the UTF-8
    // literals in this source are stored as the characters they spell. The table is created and
    // committed in its own transaction before the inserts use it.
    explicit CharSetDatabase(const std::string& charSet) {
        m_path = test::TestDatabase::workDir() /
                 ("charset-" + charSet + "-" + std::to_string(::getpid()) + ".fdb");
        fs::remove(m_path);
        fb::ConnectionSettings settings;
        settings.database = m_path.string();
        settings.user = test::TestDatabase::kUser;
        settings.charSet = "UTF8";
        fb::CreateOptions options;
        options.defaultCharSet = charSet;
        options.forcedWrites = false;
        fb::Connection c = fb::Connection::create(test::TestDatabase::library(), settings, options);
        {
            fb::Transaction t = c.begin(fb::TransactionAccess::ReadWrite);
            c.executeImmediate(t, "CREATE TABLE NAMES (ID INTEGER, CODE CHAR(5), NAME VARCHAR(30))");
            t.commit();
        }
        fb::Transaction t = c.begin(fb::TransactionAccess::ReadWrite);
        c.executeImmediate(t, "INSERT INTO NAMES VALUES (1, 'SÃO', 'JOÃO DA SILVA')");
        // The check-mark row is added only to the UTF8 database, whose test needs characters that
        // Windows-1252 cannot hold.
        if (charSet == "UTF8") c.executeImmediate(t, "INSERT INTO NAMES VALUES (2, 'OK', 'CONFERIDO ✓ E ✓')");
        t.commit();
        // The creating connection is closed before any test attaches through profile().
        c.close();
    }
    // Removing the file ignores errors, so a failed remove does not throw from a destructor.
    ~CharSetDatabase() {
        std::error_code ignored;
        fs::remove(m_path, ignored);
    }
    connection::ConnectionProfile profile() const {
        // Empty character set and empty password: mainConnectionProfile and connect are left to
        // choose the character set from the database itself.
        return connection::mainConnectionProfile(m_path.string(), "", {test::TestDatabase::kUser, ""});
    }

private:
    fs::path m_path;
};

// connect sees a Unicode database and uses a UTF8 connection. Text is converted to Windows-1252,
// and each character the code page lacks becomes '?' and adds one to replacedCharacters().
TEST(UnicodeDatabase, ReadsAsWindows1252WithQuestionMarksForWhatTheCodePageLacks) {
    CharSetDatabase file("UTF8");
    fb::FirebirdDatabase database(connection::connect(file.profile()));
    EXPECT_EQ(database.connection().charSet(), "UTF8");
    // The statement's literal is Windows-1252, as every statement of the engine.
    auto rows = database.query("SELECT CODE, NAME FROM NAMES WHERE CODE = 'S\xC3O' OR ID = 2 ORDER BY ID");
    ASSERT_TRUE(rows->next());
    // CHAR(5) comes back as five single-byte characters: three of text and two spaces of padding.
    EXPECT_EQ(text(*rows, 0), "S\xC3O  ");  // CHAR(5): five characters, as in a WIN1252 database
    EXPECT_EQ(text(*rows, 1), "JO\xC3O DA SILVA");
    // Every character of the first row has a Windows-1252 form, so nothing has been replaced yet.
    EXPECT_EQ(database.replacedCharacters(), 0u);
    ASSERT_TRUE(rows->next());
    EXPECT_EQ(text(*rows, 0), "OK   ");
    EXPECT_EQ(text(*rows, 1), "CONFERIDO ? E ?");
    // Each of the two check marks became '?', so the count rises from 0 to 2.
    EXPECT_EQ(database.replacedCharacters(), 2u);
    // Parameters are Windows-1252 too.
    auto found = database.query("SELECT ID FROM NAMES WHERE NAME = ?", {db::Value("JO\xC3O DA SILVA")});
    ASSERT_TRUE(found->next());
    // The Windows-1252 parameter is converted for the UTF8 connection, so it matches the stored
    // name and finds row 1.
    EXPECT_EQ(std::get<std::int64_t>(found->value(0).storage()), 1);
}

TEST(UnicodeDatabase, OtherCharacterSetsKeepTheStoredBytes) {
    CharSetDatabase file("WIN1252");
    fb::FirebirdDatabase database(connection::connect(file.profile()));
    // A WIN1252 database gets no forced character set, so the stored bytes come back unchanged.
    EXPECT_EQ(database.connection().charSet(), "");
    auto rows = database.query("SELECT CODE FROM NAMES WHERE ID = 1");
    ASSERT_TRUE(rows->next());
    EXPECT_EQ(text(*rows, 0), "S\xC3O  ");
}

TEST(UnicodeDatabase, CharacterSetNames) {
    EXPECT_TRUE(connection::isUnicodeCharSet("UTF8"));
    // A name padded with trailing spaces still counts as Unicode.
    EXPECT_TRUE(connection::isUnicodeCharSet("UTF8                           "));
    EXPECT_TRUE(connection::isUnicodeCharSet("UNICODE_FSS"));
    EXPECT_FALSE(connection::isUnicodeCharSet("WIN1252"));
    EXPECT_FALSE(connection::isUnicodeCharSet("NONE"));
    EXPECT_FALSE(connection::isUnicodeCharSet(""));
}

// networkTimeoutsFrom reads TEMPO_CONEXAO and TEMPO_RESPOSTA through the callback. Defaults are 30
// and 600 seconds. Surrounding spaces are trimmed and zero is accepted. Each value that is
// negative, not a plain number, or above 86400 keeps its default and adds one warning.
TEST(NetworkTimeouts, SettingsOfManadIni) {
    struct Case {
        const char* connect;
        const char* receive;
        long connectSeconds;
        long receiveSeconds;
        std::size_t warnings;
    };
    const Case cases[] = {
        {"", "", 30, 600, 0},  // the defaults
        {"5", "0", 5, 0, 0},   // zero: no limit on an answer
        {" 12 ", "86400", 12, 86400, 0},
        {"-1", "abc", 30, 600, 2},  // unreadable values keep the defaults
        {"10s", "86401", 30, 600, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.connect) + "/" + c.receive);
        std::vector<std::string> warnings;
        const auto timeouts = connection::networkTimeoutsFrom(
            [&c](std::string_view section, std::string_view key) -> std::string {
                // The lambda answers only in section BANCO and returns an empty string for
                // anything else, which is read as unset and gives the default with no warning.
                if (section != "BANCO") return "";
                return key == "TEMPO_CONEXAO" ? c.connect : key == "TEMPO_RESPOSTA" ? c.receive : "";
            },
            &warnings);
        // Both timeouts are compared in seconds through count().
        EXPECT_EQ(timeouts.connect.count(), c.connectSeconds);
        EXPECT_EQ(timeouts.receive.count(), c.receiveSeconds);
        EXPECT_EQ(warnings.size(), c.warnings);
    }
}

}  // namespace
}  // namespace manad
