// The manad command tells database failures with the suite's translated messages.

#include "integration/dm/DmFixture.h"
#include "support/Command.h"

#include <gtest/gtest.h>
#include <netinet/in.h>
#include <sys/socket.h>

#include <fstream>

namespace manad {
namespace {

namespace fs = std::filesystem;
using Result = test::CommandResult;
using test::shellQuoted;

// Runs the built manad generate command against databases that fail in different ways and checks
// that it exits with 5 and prints the expected Portuguese text. The cases are a table missing, a
// port where nothing listens, an absent file, a zero-filled file, an over-long path, a folder in
// place of TALU.INI, a database held by isql-fb, and a run that stops midway. Each test works in
// one folder named after the process id, so test processes running side by side do not share it.
// manadGenerate rebuilds that folder on each call, and TearDown deletes it.
fs::path commandFolder() {
    return test::TestDatabase::workDir() / ("manad-errors-" + std::to_string(::getpid()));
}

// Runs manad generate with a TALU.INI of its own and, when given, the database of -b; the
// folder stays until the next call, for the files the command wrote.
Result manadGenerate(const std::string& database, const std::string& more = "") {
    // The folder is wiped before use so that files from an earlier call in the same test, such as
    // the loop over cases, cannot affect this run.
    const fs::path folder = commandFolder();
    fs::remove_all(folder);
    fs::create_directories(folder / "ARQ2013");
    // The installation's folders are this one, so the remembered parameters (SRPPARAM.ini in
    // ARQ2013) stay inside it instead of landing in the working folder.
    std::ofstream(folder / "TALU.INI")
        << "[TALU]\nAno=2013\nSO_Servidor=LINUX\nCaminho_Base_Dados=" << folder.string() << "/\n";
    // The binary is taken from the build tree named by MANAD_BINARY_DIR, not from PATH.
    const fs::path exe = fs::path(MANAD_BINARY_DIR) / "src" / "manad";
    // The -b option is left out when database is empty. more is appended as given, so callers
    // quote their own paths, as the summary test does for -j.
    const std::string command = shellQuoted(exe.string()) + " generate -c " + shellQuoted(folder.string()) +
                                (database.empty() ? "" : " -b " + shellQuoted(database)) + " -i 3550308 -s " +
                                shellQuoted((folder / "manad.txt").string()) + " " + more;
    return test::runCommand(command);
}

// Returns the whole file as bytes, or an empty string when the file cannot be opened, since both
// iterators are then at end of stream.
std::string readFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// A loopback port on which nothing listens (taken from the system, then let go).
int freePort() {
    // Port 0, left by the zeroed sockaddr_in, makes the kernel pick a free loopback port.
    // getsockname reads it back, and close releases it without any listen.
    const int s = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    ::bind(s, reinterpret_cast<sockaddr*>(&a), sizeof a);
    socklen_t length = sizeof a;
    ::getsockname(s, reinterpret_cast<sockaddr*>(&a), &length);
    ::close(s);
    // Converted from network order so the port can be written into the connection string.
    return ntohs(a.sin_port);
}

class ManadCommandErrors : public ::testing::Test {
protected:
    // Removes the folder even when an assertion ended the test early.
    void TearDown() override { fs::remove_all(commandFolder()); }
};

TEST_F(ManadCommandErrors, AMissingInstallationTableIsAStructureError) {
    // This database has only the table T, so the first structure check fails on CADCLI.
    test::HandMadeDatabase noCadcli("sem-cadcli", {"CREATE TABLE T (N INTEGER)"});
    const Result r = manadGenerate(noCadcli.path().string());
    EXPECT_EQ(r.exitCode, 5) << r.output;
    EXPECT_NE(r.output.find(
                  "ERRO DE ESTRUTURA: A Tabela \"CADCLI\" não foi encontrada no banco de dados !! \n"
                  "Atualize a estrutura dos arquivos!!!\n"
                  "Como: \"Módulo Principal\"- Menu \"Utilitarios\"-\"Atualização da Base de Dados\" !!!\n"
                  "\n"
                  "Caso a atualização não resolver o problema, atualize a \"Definição das tabelas\"-"
                  "\"TABDEF\" pelo atualizador automático ou pela internet no site. "),
              std::string::npos)
        << r.output;
}

TEST_F(ManadCommandErrors, AnUnreachableServerIsANetworkError) {
    const std::string address = "127.0.0.1/" + std::to_string(freePort()) + ":/dados/TALU2013.FDB";
    const Result r = manadGenerate(address);
    EXPECT_EQ(r.exitCode, 5) << r.output;
    EXPECT_NE(r.output.find("Atenção: O servidor de rede selecionado no SetupServer não foi encontrado "
                            "Unable to complete network request to host \"127.0.0.1\"."),
              std::string::npos)
        << r.output;
}

TEST_F(ManadCommandErrors, ADatabaseGivenWithBThatIsNoDatabaseIsToldInPortuguese) {
    const fs::path notADatabase =
        test::TestDatabase::workDir() / ("zeros-" + std::to_string(::getpid()) + ".fdb");
    // A file of 32768 zero bytes exists and can be read, so the error is about its contents, not
    // its path.
    std::ofstream(notADatabase, std::ios::binary) << std::string(32768, '\0');
    // The nao-existe folder is never created, so the open fails with No such file or directory.
    const fs::path missing = test::TestDatabase::workDir() / "nao-existe" / "TALU2013.FDB";
    // A single name component of 3000 characters is longer than Linux file systems accept, which
    // gives File name too long.
    const std::string longPath = (test::TestDatabase::workDir() / std::string(3000, 'a')).string() + ".fdb";
    const struct {
        std::string database;
        std::string told;
    } cases[] = {
        {missing.string(),
         "Atenção: Não foi possível abrir ou ler o arquivo da base de dados. Verifique o caminho e as "
         "permissões do arquivo (I/O error during \"open\" operation for file \"" +
             missing.string() + "\"; Error while trying to open file; No such file or directory)"},
        {notADatabase.string(), "Atenção: O arquivo informado não é uma base de dados do Firebird (file " +
                                    notADatabase.string() + " is not a valid database)"},
        // The server's text is longer than its first buffer: it is told whole, cause included.
        {longPath,
         "Verifique o caminho e as permissões do arquivo (I/O error during \"open\" operation for "
         "file \"" +
             longPath + "\"; Error while trying to open file; File name too long)"},
    };
    // manadGenerate rebuilds the installation folder for each case, so only the database differs
    // between runs.
    for (const auto& c : cases) {
        const Result r = manadGenerate(c.database);
        EXPECT_EQ(r.exitCode, 5) << r.output;
        // A substring search is used because the message may sit among other output.
        EXPECT_NE(r.output.find(c.told), std::string::npos) << r.output;
    }
    // The zero-filled file lives outside the command folder, so TearDown would not remove it.
    fs::remove(notADatabase);
}

TEST_F(ManadCommandErrors, ATaluIniThatIsAFolderIsAMissingDatabase) {
    const fs::path folder = commandFolder();
    // A directory named TALU.INI cannot be read as a file. With no -b, the command has no other
    // way to find the database.
    fs::create_directories(folder / "TALU.INI");
    const fs::path exe = fs::path(MANAD_BINARY_DIR) / "src" / "manad";
    // The command is built by hand because manadGenerate would delete this folder and write a real
    // TALU.INI.
    const Result r =
        test::runCommand(shellQuoted(exe.string()) + " generate -c " + shellQuoted(folder.string()) +
                         " -i 3550308 -s " + shellQuoted((folder / "manad.txt").string()));
    EXPECT_EQ(r.exitCode, 5) << r.output;
    EXPECT_EQ(
        r.output,
        "Erro na Base de Dados: Base de Dados do sistema não encontrada !!! O Sistema será finalizado.\n");
}

// The exercise's embedded database held open by another program (isql-fb, waiting on its
// input): the command connects once and tells why it cannot, as the window's test does.
TEST_F(ManadCommandErrors, ADatabaseAnotherProgramHoldsIsToldAsInUse) {
    // CADCLI exists, so the run gets as far as connecting and the failure is about the file being
    // in use.
    test::HandMadeDatabase database("em-uso", {"CREATE TABLE CADCLI (CLNT1 VARCHAR(80))"});
    const fs::path folder = commandFolder();
    fs::remove_all(folder);
    fs::create_directories(folder / "ARQ2013");
    const fs::path exercise = folder / "ARQ2013" / "TALU2013.FDB";
    // The copy goes to ARQ2013/TALU2013.FDB under the folder that TALU.INI names, which is where
    // the command looks when no -b is given.
    fs::copy_file(database.path(), exercise);
    std::ofstream(folder / "TALU.INI")
        << "[TALU]\nAno=2013\nSO_Servidor=LINUX\nCaminho_Base_Dados=" << folder.string() << "/\n";

    const fs::path isqlOutput = folder / "isql.out";
    // popen in write mode gives the test isql's standard input. Its output goes to a file that the
    // loop polls, and isql stays attached while that input stays open.
    FILE* isql = ::popen(("isql-fb -user " + std::string(test::TestDatabase::kUser) + " " +
                          shellQuoted(exercise.string()) + " >" + shellQuoted(isqlOutput.string()) + " 2>&1")
                             .c_str(),
                         "w");
    ASSERT_NE(isql, nullptr);
    std::fputs("select 'PRONTO' from rdb$database;\n", isql);
    // Without this flush the query would stay in the stdio buffer, isql would never answer, and
    // the wait would time out.
    std::fflush(isql);
    // Attached once it answers.
    for (int i = 0; i < 300 && readFile(isqlOutput).find("PRONTO") == std::string::npos; ++i)
        ::usleep(100000);
    // The loop above waits at most 300 × 0.1 s = 30 s. After that the test stops here and shows
    // what isql printed.
    ASSERT_NE(readFile(isqlOutput).find("PRONTO"), std::string::npos) << readFile(isqlOutput);

    const fs::path exe = fs::path(MANAD_BINARY_DIR) / "src" / "manad";
    // manad runs while isql still holds the database. pclose closes isql's input only afterwards,
    // which ends isql.
    const Result r =
        test::runCommand(shellQuoted(exe.string()) + " generate -c " + shellQuoted(folder.string()) +
                         " -i 3550308 -s " + shellQuoted((folder / "manad.txt").string()));
    ::pclose(isql);
    EXPECT_EQ(r.exitCode, 5) << r.output;
    EXPECT_EQ(
        r.output,
        "Erro na Base de Dados: Base de Dados do sistema em uso por outro programa neste computador !!! "
        "Feche o outro programa e tente novamente. O Sistema será finalizado.\n");
}

// The installation record alone: the run starts and 0050 finds no entity table.
TEST_F(ManadCommandErrors, ARunThatEndsOnAnErrorTellsTheTranslatedMessageAndPutsItInTheSummary) {
    // One CADCLI row lets the run start, and it then fails on the missing TABEMPRESA table.
    test::HandMadeDatabase onlyCadcli(
        "so-cadcli", {"CREATE TABLE CADCLI (CLNT1 VARCHAR(80), MEXER VARCHAR(4), CGC VARCHAR(18), EST "
                      "VARCHAR(2), EMPRESA INTEGER)",
                      "INSERT INTO CADCLI VALUES ('PREFEITURA', '2013', '12345678000199', 'SP', 1)"});
    const fs::path json = commandFolder() / "resumo.json";
    // The JSON path is quoted here because manadGenerate appends its extra arguments as they are.
    const Result r = manadGenerate(onlyCadcli.path().string(), "-j " + shellQuoted(json.string()));
    EXPECT_EQ(r.exitCode, 5) << r.output;
    const std::string told = "A Tabela \"TABEMPRESA\" não foi encontrada no banco de dados !! ";
    EXPECT_NE(r.output.find("ERRO DE ESTRUTURA: " + told + "\nAtualize a estrutura dos arquivos!!!\n"),
              std::string::npos)
        << r.output;
    const std::string summary = readFile(json);
    EXPECT_NE(summary.find("\"outcome\": \"failed\""), std::string::npos) << summary;
    EXPECT_NE(summary.find("\"exitCode\": 5"), std::string::npos) << summary;
    // In the summary, the line break after "!! " is stored as the JSON escape for a carriage
    // return, while the console shows a newline.
    EXPECT_NE(
        summary.find(
            R"("message": "A Tabela \"TABEMPRESA\" não foi encontrada no banco de dados !! \rAtualize)"),
        std::string::npos)
        << summary;
}

}  // namespace
}  // namespace manad
