// Server mode: a private Firebird server on a loopback port, reached as host/port:path.

#include "SuiteFolder.h"
#include "data/connection/BeforeConnect.h"
#include "data/firebird/FirebirdDatabase.h"
#include "support/firebird/PrivateServer.h"

#include <gtest/gtest.h>

namespace manad {
namespace {

TEST(ServerMode, ConnectsOverTcpWithTheSuiteAccountAndReadsARow) {
    if (!test::PrivateServer::available())
        GTEST_SKIP() << "/usr/sbin/firebird is not installed: server mode untested";
    const connection::DatabaseAccount account;
    test::PrivateServer server(account.user, account.password);
    const auto file = server.dataDir() / "ARQ2013" / "TALU2013.FDB";
    test::SuiteFolder::createDatabase(file);

    test::SuiteFolder suite("server-mode");
    // "D" names a workstation folder that does not exist: the test must go through "B".
    suite.writeIni("Ano=2013\nServidor=" + server.host() + "\nSO_Servidor=LINUX\nCaminho_Base_Dados=" +
                   server.dataDir().string() + "/\nDiretorio_Servidor=/nao/existe/\n");
    const auto before = connection::ConexaoBeforeConnect(suite.config());
    EXPECT_TRUE(before.databaseFound);
    EXPECT_EQ(before.profile.database, server.databaseAddress(file));

    fb::FirebirdDatabase db(connection::connect(before.profile));
    auto rows = db.query(
        "SELECT NOME, CURRENT_USER, MON$REMOTE_PROTOCOL FROM T CROSS JOIN MON$ATTACHMENTS "
        "WHERE MON$ATTACHMENT_ID = CURRENT_CONNECTION");
    ASSERT_TRUE(rows->next());
    EXPECT_EQ(rows->value(0), db::Value("PREFEITURA"));
    EXPECT_EQ(rows->value(1), db::Value("ACIOMUG2"));
    EXPECT_EQ(rows->value(2), db::Value("TCPv4"));

    // a wrong password is refused, and the message does not give the password away
    connection::ConnectionProfile wrong = before.profile;
    wrong.account.password = "senha-errada";
    try {
        connection::connect(wrong);
        FAIL() << "wrong password accepted";
    } catch (const db::DatabaseError& e) {
        EXPECT_EQ(e.kind(), db::DatabaseError::Kind::Server);
        EXPECT_EQ(e.iscCode(), 335544472);  // isc_login
        EXPECT_EQ(std::string(e.what()).find("senha-errada"), std::string::npos) << e.what();
    }
}

}  // namespace
}  // namespace manad
