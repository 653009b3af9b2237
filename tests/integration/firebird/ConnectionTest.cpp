// The suite's connection: the pre-connection test and the main connection's settings,
// from a TALU.INI in the program's folder, on embedded databases.

#include "SuiteFolder.h"
#include "data/connection/BeforeConnect.h"
#include "data/firebird/FirebirdDatabase.h"

#include <gtest/gtest.h>

namespace manad {
namespace {

using connection::ConexaoBeforeConnect;
using connection::TestaConexao;

// Opens the profile through connection::connect and returns NOME from the first row of T, or an
// empty string when T has no rows; std::get throws if the column does not come back as text.
std::string readName(connection::ConnectionProfile profile) {
    fb::FirebirdDatabase db(connection::connect(profile));
    auto rows = db.query("SELECT NOME FROM T");
    return rows->next() ? std::get<db::Text>(rows->value(0).storage()).bytes : std::string();
}

// Each case rewrites TALU.INI before calling TestaConexao, so no case sees the previous case's DLL
// setting. The result is true only when the named file opens, and false for a missing file, a
// library that does not exist, or a client that throws.
TEST(TestaConexao, TellsWhetherTheDatabaseFileOpens) {
    test::SuiteFolder suite("testa-conexao");
    const std::string base = suite.root().string() + "/dados/";
    // Only ARQ2013/TALU2013.FDB exists under the base folder, so any case naming another year or
    // folder must come back false.
    test::SuiteFolder::createDatabase(base + "ARQ2013/TALU2013.FDB");
    struct Case {
        const char* dll;
        const char* file;
        const char* code;
        bool expected;
    };
    const Case cases[] = {
        {"", "TALU2013.FDB", "D", true},
        {"", "TALU2013.FDB", "B", true},
        {"fbclient.dll", "TALU2013.FDB", "D", true},
        {"", "TALU2014.FDB", "D", false},                     // no such file
        {"libnao-existe.so", "TALU2013.FDB", "D", false},     // no client library
        {"", "TALU2014.FDB", "DA", false},                    // DA becomes BA: ARQ2012 holds nothing
        {MANAD_THROWING_CLIENT, "TALU2013.FDB", "D", false},  // a failure that is no database error
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.dll) + " " + c.file + " " + c.code);
        // Caminho_Base_Dados ends in a slash, and the expected paths below are that folder with
        // ARQ<year>/TALU<year>.FDB appended.
        suite.writeIni("Ano=2013\nSO_Servidor=LINUX\nCaminho_Base_Dados=" + base + "\nDLL=" + c.dll + "\n");
        EXPECT_EQ(TestaConexao(suite.config(), c.file, c.code), c.expected);
    }
}

TEST(ConexaoBeforeConnect, FindsTheExerciseDatabaseAndConnectsToIt) {
    test::SuiteFolder suite("before-connect");
    const std::string base = suite.root().string() + "/dados/";
    test::SuiteFolder::createDatabase(base + "ARQ2013/TALU2013.FDB");
    // The lower-case key and the upper-case DLL extension must still be read, giving year 2013 and
    // the platform client.
    suite.writeIni("ano=2013\nSO_Servidor=LINUX\nCaminho_Base_Dados=" + base + "\nDLL=fbclient.DLL\n");

    const auto found = ConexaoBeforeConnect(suite.config());
    EXPECT_TRUE(found.databaseFound);
    EXPECT_EQ(found.year, "2013");
    EXPECT_EQ(found.profile.database, base + "ARQ2013/TALU2013.FDB");
    // The INI names no user, so the account comes from the connection code itself.
    EXPECT_EQ(found.profile.account.user, "ACIOMUG2");
    // The main profile leaves the character set empty; only dataModuleProfile below sets WIN1252
    // on the same database.
    EXPECT_EQ(found.profile.charSet, "");
    EXPECT_EQ(found.profile.dialect, 3u);
    EXPECT_EQ(readName(found.profile), "PREFEITURA");

    // the data module's connection: same database, WIN1252
    const auto module = connection::dataModuleProfile(found.profile);
    EXPECT_EQ(module.database, found.profile.database);
    EXPECT_EQ(module.charSet, "WIN1252");
    EXPECT_EQ(readName(module), "PREFEITURA");
}

// Even when the file is missing, the profile's path is still built from the INI, so a later
// connect fails with DatabaseError instead of opening some other file.
TEST(ConexaoBeforeConnect, AMissingDatabaseAsksToEndButStillSetsThePath) {
    test::SuiteFolder suite("before-connect-missing");
    const std::string base = suite.root().string() + "/dados/";
    struct Case {
        const char* ini;
        const char* expectedPath;
    };
    const Case cases[] = {
        {"ano=2014\nSO_Servidor=LINUX\n", "ARQ2014/TALU2014.FDB"},
        {"SO_Servidor=LINUX\n", "ARQ/TALU.FDB"},  // no year: TALU.FDB in ARQ
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.ini);
        suite.writeIni(std::string(c.ini) + "Caminho_Base_Dados=" + base + "\n");
        const auto missing = ConexaoBeforeConnect(suite.config());
        EXPECT_FALSE(missing.databaseFound);
        EXPECT_EQ(missing.profile.database, base + c.expectedPath);
        EXPECT_THROW(connection::connect(missing.profile), db::DatabaseError);
    }
    // The command prints the caption, a colon and then this message, which is the text the
    // TALU.INI faults case looks for.
    EXPECT_EQ(connection::kDatabaseNotFoundMessage,
              "Base de Dados do sistema não encontrada !!! O Sistema será finalizado.");
    EXPECT_EQ(connection::kDatabaseNotFoundCaption, "Erro na Base de Dados");
}

TEST(ConexaoBeforeConnect, QuotesAndSemicolonsInTheConfigurationOnlyNameAFolder) {
    test::SuiteFolder suite("before-connect-quotes");
    // The folder name holds a quote, semicolons and SQL text. The database is created inside it,
    // so finding table T afterwards shows the path was only ever used as a file name.
    const std::string base = suite.root().string() + "/it's; DROP TABLE T; --\"x\"/";
    test::SuiteFolder::createDatabase(base + "ARQ2013/TALU2013.FDB");
    suite.writeIni("ano=2013\nSO_Servidor=LINUX\nCaminho_Base_Dados=" + base + "\n");

    const auto found = ConexaoBeforeConnect(suite.config());
    EXPECT_TRUE(found.databaseFound);
    EXPECT_EQ(found.profile.database, base + "ARQ2013/TALU2013.FDB");
    EXPECT_EQ(readName(found.profile), "PREFEITURA");  // table T is still there
}

}  // namespace
}  // namespace manad
