// The manad command tells database failures with the suite's translated messages.

#include "DmFixture.h"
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


// Runs manad generate with a TALU.INI of its own and the database given by -b.
Result manadGenerate(const std::string& database) {
    // The folder name carries the process id, so test processes sharing the work directory do not
    // overwrite each other's TALU.INI or manad.txt.
    const fs::path folder = test::TestDatabase::workDir() / ("manad-errors-" + std::to_string(::getpid()));
    fs::create_directories(folder);
    // The temporary stream is closed at the end of this statement, so the file is complete on disk
    // before the command reads it.
    std::ofstream(folder / "TALU.INI") << "[TALU]\nAno=2013\n";
    const fs::path exe = fs::path(MANAD_BINARY_DIR) / "src" / "manad";
    const std::string command = shellQuoted(exe.string()) + " generate -c " + shellQuoted(folder.string()) +
                                " -b " + shellQuoted(database) + " -i 3550308 -s " +
                                shellQuoted((folder / "manad.txt").string());
    // The result is kept before the folder is removed, and the removal happens whatever the
    // command's exit code was.
    const Result r = test::runCommand(command);
    fs::remove_all(folder);
    return r;
}

// A loopback port on which nothing listens (taken from the system, then let go).
int freePort() {
    // Binding to port 0 lets the system choose an unused loopback port, and getsockname reads
    // which one it chose. Closing the socket then leaves nothing listening there.
    const int s = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    ::bind(s, reinterpret_cast<sockaddr*>(&a), sizeof a);
    socklen_t length = sizeof a;
    ::getsockname(s, reinterpret_cast<sockaddr*>(&a), &length);
    ::close(s);
    // sin_port is held in network byte order; ntohs gives the plain number that goes into the
    // address string.
    return ntohs(a.sin_port);
}

class ManadCommandErrors : public ::testing::Test {
protected:
    void SetUp() override {
        if (!fs::exists(fs::path(MANAD_BINARY_DIR) / "src" / "manad")) GTEST_SKIP() << "manad is not built";
    }
};

// A database holding only table T has no CADCLI, so the run must end with exit code 5 and the
// structure message quoted below.
TEST_F(ManadCommandErrors, AMissingInstallationTableIsAStructureError) {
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
    // The host/port:path form sends the client to the freed port, where no server answers, so the
    // attach itself fails.
    const std::string address = "127.0.0.1/" + std::to_string(freePort()) + ":/dados/TALU2013.FDB";
    const Result r = manadGenerate(address);
    EXPECT_EQ(r.exitCode, 5) << r.output;
    EXPECT_NE(r.output.find("Atenção: O servidor de rede selecionado no SetupServer não foi encontrado "
                            "Unable to complete network request to host \"127.0.0.1\"."),
              std::string::npos)
        << r.output;
}

}  // namespace
}  // namespace manad
