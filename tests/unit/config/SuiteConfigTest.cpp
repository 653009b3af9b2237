// TALU.INI read from real temporary folders; folder creation observed and failed
// through a SystemAccess that wraps the real one.

#include "data/config/ConfigError.h"
#include "data/config/IniFile.h"
#include "data/config/SuiteConfig.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>

namespace fs = std::filesystem;
using namespace manad::config;

namespace {

class TestSystem : public LocalSystem {
public:
    std::map<std::string, std::string> env;
    std::vector<std::string> created;
    bool failCreation = false;

    std::string environmentVariable(std::string_view name) const override {
        auto it = env.find(std::string(name));
        return it == env.end() ? std::string() : it->second;
    }
    bool createFolders(const std::string& folder) override {
        created.push_back(folder);
        return !failCreation && LocalSystem::createFolders(folder);
    }
};

class SuiteConfigTest : public testing::Test {
protected:
    void SetUp() override {
        m_root = fs::path(MANAD_BINARY_DIR) / "test-work" / "config" /
                 testing::UnitTest::GetInstance()->current_test_info()->name();
        fs::remove_all(m_root);
        fs::create_directories(m_root / "prog");
        m_system = std::make_shared<TestSystem>();
    }

    std::string root() const { return m_root.string() + "/"; }
    std::string programFolder() const { return root() + "prog/"; }

    SuiteConfig config() const {
        SuiteConfigOptions options;
        options.programFolder = programFolder();
        options.localSeparator = '/';
        return SuiteConfig(options, m_system);
    }

    static void write(const std::string& path, const std::string& text) {
        std::ofstream(path, std::ios::binary) << text;
    }
    static std::string read(const std::string& path) {
        std::ifstream in(path, std::ios::binary);
        std::stringstream s;
        s << in.rdbuf();
        return s.str();
    }

    fs::path m_root;
    std::shared_ptr<TestSystem> m_system;
};

TEST_F(SuiteConfigTest, MissingFileIsLocalModeUnderArq) {
    SuiteConfig c = config();
    EXPECT_EQ(c.RetornaPastaIni("TALU.INI"), programFolder());
    EXPECT_EQ(c.RetornaCaminho("D"), "ARQ\\");
    EXPECT_EQ(c.RetornaCaminho("B"), "ARQ\\");
    EXPECT_EQ(c.readSetting("DLL", "fbclient.DLL"), "fbclient.DLL");
}

TEST_F(SuiteConfigTest, AFolderNamedLikeTheFileReadsAsAMissingFile) {
    fs::create_directories(programFolder() + "TALU.INI");
    SuiteConfig c = config();
    EXPECT_EQ(c.readSetting("Ano", "nenhum"), "nenhum");
    EXPECT_EQ(c.RetornaCaminho("B"), "ARQ\\");
    EXPECT_EQ(IniFile(programFolder() + "TALU.INI").readString("TALU", "Ano"), "");
}

TEST_F(SuiteConfigTest, FileAndKeysAreFoundWhateverTheirLetterCase) {
    write(programFolder() + "Talu.Ini",
          "[talu]\r\nANO=2013\r\ncaminho_base_dados=C:\\Dados\\talu_8\\\r\nDLL = fbclient.dll \r\n"
          "diretorio_servidor_fotos=\"C:\\Fotos\\\"\r\n");
    SuiteConfig c = config();
    // The file itself, by whichever letter case the file system answers to: on Linux only its
    // own name does, on Windows any.
    EXPECT_TRUE(fs::equivalent(c.configFilePath(), programFolder() + "Talu.Ini"));
    EXPECT_EQ(c.readSetting("ano"), "2013");
    EXPECT_EQ(c.readSetting("Ano"), "2013");
    EXPECT_EQ(c.readSetting("dll"), "fbclient.dll");
    EXPECT_EQ(c.readSetting("Diretorio_Servidor_FOTOS"), "C:\\Fotos\\");
    // Backslashes are path separators, never escapes.
    EXPECT_EQ(c.RetornaCaminho("b"), "C:\\Dados\\talu_8\\ARQ2013\\");
    EXPECT_EQ(c.RetornaCaminho("TD"), "C:\\Dados\\TALU_8\\TABDEF\\");
}

TEST_F(SuiteConfigTest, CreatedRowsMakeTheFolderWithItsParents) {
    write(programFolder() + "TALU.INI",
          "[TALU]\nAno=2013\nSO_Servidor=LINUX\nCaminho_Base_Dados=" + root() + "base/\n");
    SuiteConfig c = config();
    const std::string exporta = root() + "base/ARQ2013/EXPORTA/";
    EXPECT_EQ(c.RetornaCaminho("DE"), exporta);
    EXPECT_TRUE(fs::is_directory(exporta));
    // A folder that exists is not created again, and the table-definitions row creates nothing.
    m_system->created.clear();
    c.RetornaCaminho("DE");
    c.RetornaCaminho("TD");
    c.RetornaCaminho("D");
    EXPECT_TRUE(m_system->created.empty());
}

TEST_F(SuiteConfigTest, FolderThatCannotBeCreatedIsAnError) {
    write(programFolder() + "TALU.INI",
          "[TALU]\nAno=2013\nServidor=H\nDiretorio_Servidor=" + root() + "share/\n");
    m_system->failCreation = true;
    SuiteConfig c = config();
    const std::string backup = root() + "share/ARQ2013/BCK/";
    try {
        c.RetornaCaminho("BKAB");
        FAIL() << "no error";
    } catch (const FolderCreationError& e) {
        EXPECT_EQ(std::string(e.what()), "Não é possível criar o diretório: " + backup);
        EXPECT_EQ(e.folder(), backup);
    }
    EXPECT_EQ(m_system->created, std::vector<std::string>{backup});
}

TEST_F(SuiteConfigTest, TerminalModeCopiesTheFileOnceAndNeverRefreshesIt) {
    write(programFolder() + "TALU.INI", "[TALU]\nTERMINAL_SERVICES= S \nAno=2013\n");
    m_system->env["APPDATA"] = root() + "appdata";
    const std::string userFolder = root() + "appdata/Quorvane/TALU_8/";
    SuiteConfig c = config();

    EXPECT_EQ(c.RetornaPastaIni("TALU.INI"), userFolder);
    EXPECT_EQ(read(userFolder + "TALU.INI"), read(programFolder() + "TALU.INI"));
    EXPECT_EQ(c.readSetting("Ano"), "2013");

    write(programFolder() + "TALU.INI", "[TALU]\nTERMINAL_SERVICES=S\nAno=2014\n");
    EXPECT_EQ(c.RetornaPastaIni("TALU.INI"), userFolder);
    EXPECT_EQ(c.readSetting("Ano"), "2013");

    // The user's copy cannot switch terminal mode off; only the program folder's can.
    write(programFolder() + "TALU.INI", "[TALU]\nTERMINAL_SERVICES=N\nAno=2014\n");
    EXPECT_EQ(c.readSetting("Ano"), "2014");
}

TEST_F(SuiteConfigTest, TerminalModeFallsBackToTheProgramFolder) {
    write(programFolder() + "TALU.INI", "[TALU]\nTERMINAL_SERVICES=S\n");
    SuiteConfig c = config();
    // No per-user folder at all.
    EXPECT_EQ(c.RetornaPastaIni("TALU.INI"), programFolder());
    // A per-user folder that cannot be created.
    m_system->env["APPDATA"] = root() + "appdata";
    m_system->failCreation = true;
    EXPECT_EQ(c.RetornaPastaIni("TALU.INI"), programFolder());
    EXPECT_FALSE(fs::exists(root() + "appdata"));
}

TEST_F(SuiteConfigTest, TerminalModeOffReadsTheProgramFolder) {
    write(programFolder() + "TALU.INI", "[TALU]\nTERMINAL_SERVICES=N\n");
    m_system->env["APPDATA"] = root() + "appdata";
    EXPECT_EQ(config().RetornaPastaIni("TALU.INI"), programFolder());
    EXPECT_FALSE(fs::exists(root() + "appdata"));
}

TEST_F(SuiteConfigTest, EveryLookupRunsTheInstallationHook) {
    int calls = 0;
    SuiteConfigOptions options;
    options.programFolder = programFolder();
    options.onIniFolderLookup = [&] { ++calls; };
    SuiteConfig c(options, m_system);
    c.RetornaPastaIni("TALU.INI");
    c.RetornaCaminho("D");
    EXPECT_EQ(calls, 2);
}

TEST_F(SuiteConfigTest, IniWritesBackInPlace) {
    const std::string path = root() + "SRPPARAM.ini";
    write(path, "; remembered\r\n[SRP]\r\nEmpresa=1\r\nCaminho=C:\\Saida\\\r\nIBGE=123\r\n");
    IniFile ini(path);
    ini.writeString("srp", "CAMINHO", "D:\\Novo\\");
    ini.writeString("SRP", "Novo", "x");
    ini.save();
    const std::string text = read(path);
    EXPECT_TRUE(text.starts_with("; remembered\r\n")) << text;
    EXPECT_NE(text.find("[SRP]\r\nEmpresa=1\r\nCaminho=D:\\Novo\\\r\nIBGE=123\r\nNovo=x\r\n"),
              std::string::npos)
        << text;
    EXPECT_EQ(IniFile(path).readString("SRP", "novo"), "x");
}

TEST_F(SuiteConfigTest, ProgramFolderGetsItsSeparator) {
    SuiteConfigOptions options;
    options.programFolder = root() + "prog";
    options.localSeparator = '/';
    EXPECT_EQ(SuiteConfig(options, m_system).programFolder(), programFolder());
    EXPECT_FALSE(SuiteConfig({}, m_system).NomeAplicacao().empty());
}

}  // namespace
