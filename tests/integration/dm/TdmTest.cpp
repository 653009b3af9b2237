// The data module: idle after creation, connects on the main connection's database.

#include "DmFixture.h"
#include "data/dm/Tdm.h"

#include <gtest/gtest.h>

namespace manad {
namespace {

using test::TestDatabase;

// Checks the data module against embedded databases. Creating it must not call the database-path
// callback or open a connection, and its cadcli accessor starts with DB -1 and not updated. A
// reopen reads the callback again, so a new path set between close and open moves the connection
// to the other database, always in WIN1252 with an empty client library. A UTF8 database is read
// through that character set, and replacedCharacters() counts what had to become '?'.
TEST(Tdm, CreationLeavesTheConnectionClosedAndTheAccessorWithoutNumber) {
    // Counts calls to the path callback; staying at zero after construction shows the nonexistent
    // path was never resolved.
    int lookups = 0;
    dm::Tdm module([&] {
        ++lookups;
        return std::string("/nao/existe.fdb");
    });
    EXPECT_EQ(lookups, 0);
    EXPECT_FALSE(module.Conexao().connected());
    ASSERT_NE(module.cadcli(), nullptr);
    EXPECT_EQ(module.cadcli()->DB(), -1);
    EXPECT_FALSE(module.cadcli()->atualizado());
}

TEST(Tdm, EveryConnectTakesTheMainConnectionsCurrentDatabaseInWin1252) {
    TestDatabase first("INSERT INTO CADCLI (CLNT1) VALUES ('PRIMEIRA');");
    TestDatabase second("INSERT INTO CADCLI (CLNT1) VALUES ('SEGUNDA');");
    std::string mainDatabase = first.path().string();
    dm::Tdm module([&] { return mainDatabase; });

    // Joins CADCLI with this attachment's row of MON$ATTACHMENTS, so each result pairs the stored
    // name with the character set of this very connection.
    const auto read = [&] {
        auto rows = module.Conexao().query(
            "SELECT C.CLNT1, A.MON$CHARACTER_SET_ID FROM CADCLI C CROSS JOIN MON$ATTACHMENTS A "
            "WHERE A.MON$ATTACHMENT_ID = CURRENT_CONNECTION");
        EXPECT_TRUE(rows->next());
        return std::get<db::Text>(rows->value(0).storage()).bytes + " " +
               std::to_string(std::get<std::int64_t>(rows->value(1).storage()));
    };
    module.Conexao().open();
    EXPECT_EQ(module.profile().database, first.path().string());
    EXPECT_EQ(module.profile().charSet, "WIN1252");
    EXPECT_EQ(module.profile().clientLibrary, "");
    EXPECT_EQ(read(), "PRIMEIRA 53");  // 53: WIN1252

    // The callback captures mainDatabase by reference, so only the next open sees the new path;
    // the close is needed because the connection is still attached to the first file.
    mainDatabase = second.path().string();
    module.Conexao().close();
    module.Conexao().open();
    EXPECT_EQ(read(), "SEGUNDA 53");
}

TEST(Tdm, AUnicodeDatabaseIsReadAsWindows1252WithAQuestionMarkForWhatItLacks) {
    test::HandMadeDatabase file(
        "tdm-utf8", {"CREATE TABLE CADCLI (CLNT1 VARCHAR(40))", "INSERT INTO CADCLI VALUES ('SÃO ✓')"},
        "UTF8");
    dm::Tdm module([&] { return file.path().string(); });
    auto rows = module.Conexao().query("SELECT CLNT1 FROM CADCLI WHERE CLNT1 STARTING WITH 'S\xC3O'");
    ASSERT_TRUE(rows->next());
    EXPECT_EQ(std::get<db::Text>(rows->value(0).storage()).bytes, "S\xC3O ?");
    // One replacement: the check mark, the only character that the expected bytes show as '?'.
    EXPECT_EQ(module.Conexao().replacedCharacters(), 1u);
}

}  // namespace
}  // namespace manad
