// The manad command under faults: each case checks the exit code, the Portuguese message, what
// is left in the output file and that the database is the same before and after.
#include "Faults.h"

#include "support/firebird/PrivateServer.h"
#include "support/firebird/TestDatabase.h"

#include "data/connection/ConnectionProfile.h"
#include "data/firebird/Connection.h"
#include "data/firebird/FirebirdDatabase.h"

#include <gtest/gtest.h>

#include <signal.h>
#include <unistd.h>

#include <fstream>
#include <functional>
#include <random>
#include <thread>

namespace manad::test {
namespace {

namespace fs = std::filesystem;
using Result = CommandResult;

bool contains(const std::string& text, const std::string& what) {
    return text.find(what) != std::string::npos;
}

// Random bytes that are the same at every run.
std::string randomBytes(std::size_t size, unsigned seed) {
    std::mt19937 generator(seed);
    std::string bytes(size, '\0');
    for (char& c : bytes) c = static_cast<char>(generator() & 0xFF);
    return bytes;
}

void writeBytes(const fs::path& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
}

// The lines of the good run before the first line of a register.
std::vector<std::string> goodLinesBefore(const std::string& registerCode) {
    std::vector<std::string> lines = goodLines();
    for (std::size_t i = 0; i < lines.size(); ++i) {
        if (lines[i].rfind(registerCode + "|", 0) == 0) {
            lines.resize(i);
            break;
        }
    }
    return lines;
}

// Whether the file's lines are the good run's first lines, ending where a register ends.
::testing::AssertionResult isGoodPrefixOfWholeRegisters(const std::vector<std::string>& lines) {
    const std::vector<std::string> good = goodLines();
    if (lines.size() > good.size()) return ::testing::AssertionFailure() << "more lines than a good run";
    for (std::size_t i = 0; i < lines.size(); ++i)
        if (lines[i] != good[i])
            return ::testing::AssertionFailure() << "line " << i + 1 << " differs: " << lines[i];
    if (!lines.empty() && lines.size() < good.size() &&
        lines.back().substr(0, 5) == good[lines.size()].substr(0, 5))
        return ::testing::AssertionFailure()
               << "the file stops inside register " << lines.back().substr(0, 4);
    return ::testing::AssertionSuccess();
}

class Faults : public ::testing::Test {
protected:
    void SetUp() override {
        const fs::path source = faultsFolder() / "instalacao";
        ASSERT_TRUE(fs::exists(faultsFolder() / "bom.txt"))
            << "the faults_installation test makes the installation these tests copy";
        m_folder =
            TestDatabase::workDir() / ("faults-" + std::to_string(::getpid()) + "-" +
                                       ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(m_folder);
        fs::create_directories(m_folder);
        fs::copy(source, m_folder / "instalacao", fs::copy_options::recursive);
        m_database = m_folder / "instalacao" / "ARQ2023" / "TALU2023.FDB";
        m_output = m_folder / "MANAD.txt";
    }
    void TearDown() override {
        std::error_code ignored;
        fs::remove_all(m_folder, ignored);
    }

    // manad generate on the private installation (its TALU.INI, its database given by -b).
    std::string command(const std::string& database, const std::string& output) const {
        return manadGenerate() + " -c " + shellQuoted((m_folder / "instalacao").string()) + " -b " +
               shellQuoted(database) + " -s " + shellQuoted(output);
    }
    Result manad() const { return runCommand(command(m_database.string(), m_output.string())); }

    void alterDatabase(const std::string& ddl) const {
        fb::ConnectionSettings settings;
        settings.database = m_database.string();
        settings.user = TestDatabase::kUser;
        fb::FirebirdDatabase db(fb::Connection::attach(TestDatabase::library(), settings));
        db.execute(ddl);
    }

    // A register fails on a structure the database lacks: what came before it is on disk.
    void expectStructureFailure(const std::string& ddl, const std::string& failingRegister,
                                const std::string& message) {
        alterDatabase(ddl);
        const std::string before = userTablesChecksum(m_database);
        const Result r = manad();
        EXPECT_EQ(r.exitCode, 5) << r.output;
        EXPECT_TRUE(contains(r.output, message)) << r.output;
        EXPECT_EQ(linesOf(fileBytes(m_output)), goodLinesBefore(failingRegister));
        EXPECT_EQ(userTablesChecksum(m_database), before);
    }

    fs::path m_folder;
    fs::path m_database;
    fs::path m_output;
};

TEST_F(Faults, ADroppedTableStopsTheRunAtItsRegister) {
    expectStructureFailure(
        "DROP TABLE TABPROGRAMA", "L550",
        "ERRO DE ESTRUTURA: A Tabela \"TABPROGRAMA\" não foi encontrada no banco de dados !! \n"
        "Atualize a estrutura dos arquivos!!!");
}

TEST_F(Faults, ADroppedColumnStopsTheRunAtItsRegister) {
    expectStructureFailure("ALTER TABLE TABFUNCAO DROP NOME", "L450",
                           "ERRO DE ESTRUTURA: O Campo \"NOME\" não foi encontrado na tabela !! \n"
                           "Atualize a estrutura dos arquivos!!!");
}

TEST_F(Faults, AFullDiskEndsTheRunWithWhatFitted) {
    // A 64 KiB tmpfs in a mount namespace of the command's own: nothing outside sees it, and
    // it goes with the command. What the run left there is copied out before that.
    const fs::path mountPoint = m_folder / "disco";
    const fs::path copy = m_folder / "copia.txt";
    fs::create_directories(mountPoint);
    const std::string inside = shellQuoted((mountPoint / "MANAD.txt").string());
    const std::string script = "mount -t tmpfs -o size=64k tmpfs " + shellQuoted(mountPoint.string()) +
                               " || exit 99; " +
                               command(m_database.string(), (mountPoint / "MANAD.txt").string()) +
                               "; rc=$?; cp " + inside + " " + shellQuoted(copy.string()) + "; exit $rc";
    const std::string user = ::geteuid() == 0 ? "" : " --map-root-user";
    const std::string before = userTablesChecksum(m_database);
    const Result r = runCommand("unshare --mount" + user + " sh -c " + shellQuoted(script));
    if (r.exitCode == 99 || contains(r.output, "unshare:"))
        GTEST_SKIP() << "no tmpfs can be mounted here: " << r.output;
    EXPECT_EQ(r.exitCode, 5) << r.output;
    EXPECT_TRUE(
        contains(r.output,
                 "Atenção: O seguinte erro ocorreu...\nErro:Erro de entrada/saída ao gravar o arquivo MANAD"))
        << r.output;
    const std::string written = fileBytes(copy);
    const std::string good = fileBytes(faultsFolder() / "bom.txt");
    EXPECT_GT(written.size(), 0u);
    EXPECT_LT(written.size(), good.size());
    EXPECT_EQ(written, good.substr(0, written.size()));
    EXPECT_EQ(userTablesChecksum(m_database), before);
}

TEST_F(Faults, AReadOnlyOutputIsLeftAsItWas) {
    writeBytes(m_output, "ANTERIOR\r\n");
    fs::permissions(m_output, fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
    // Permissions do not hold a superuser back; the immutable attribute does.
    const bool immutable = ::geteuid() == 0;
    if (immutable) {
        const Result set = runCommand("chattr +i " + shellQuoted(m_output.string()));
        if (set.exitCode != 0) GTEST_SKIP() << "no read-only file can be made here: " << set.output;
    }
    const std::string before = userTablesChecksum(m_database);
    const Result r = manad();
    if (immutable) runCommand("chattr -i " + shellQuoted(m_output.string()));
    EXPECT_EQ(r.exitCode, 5) << r.output;
    EXPECT_TRUE(
        contains(r.output, "Atenção: O seguinte erro ocorreu...\nErro:Não foi possível criar o arquivo \"" +
                               m_output.string() + "\""))
        << r.output;
    EXPECT_EQ(fileBytes(m_output), "ANTERIOR\r\n");
    EXPECT_EQ(userTablesChecksum(m_database), before);
}

TEST_F(Faults, CtrlCStopsTheRunAtTheNextRegister) {
    const std::string before = userTablesChecksum(m_database);
    RunningCommand run(command(m_database.string(), m_output.string()));
    ASSERT_TRUE(run.waitForLine("L050 - ")) << run.finish().output;
    // The run waits at its next status row; the Ctrl-C lands while a register is in progress.
    run.holdAtNextOutput();
    run.signal(SIGINT);
    // The signal is taken by a thread of the program's own: let it ask the run to cancel
    // before the run may go on.
    std::this_thread::sleep_for(std::chrono::seconds(1));
    const Result r = run.finish();
    EXPECT_EQ(r.exitCode, 4) << r.output;
    EXPECT_TRUE(contains(r.output, "Operação Cancelada!!")) << r.output;
    const std::vector<std::string> lines = linesOf(fileBytes(m_output));
    EXPECT_TRUE(isGoodPrefixOfWholeRegisters(lines));
    EXPECT_GE(lines.size(), goodLinesBefore("L100").size());
    EXPECT_LT(lines.size(), goodLines().size());
    EXPECT_EQ(userTablesChecksum(m_database), before);
}

TEST_F(Faults, AServerKilledMidRunEndsItWithTheNetworkMessage) {
    if (!PrivateServer::available()) GTEST_SKIP() << "/usr/sbin/firebird is not installed";
    const connection::DatabaseAccount account;
    PrivateServer server(account.user, account.password);
    const fs::path file = server.dataDir() / "TALU2023.FDB";
    fs::copy_file(m_database, file);
    const std::string before = userTablesChecksum(m_database);

    RunningCommand run(command(server.databaseAddress(file), m_output.string()));
    ASSERT_TRUE(run.waitForLine("L050 - ")) << run.finish().output;
    run.holdAtNextOutput();
    server.kill();
    const Result r = run.finish();
    EXPECT_EQ(r.exitCode, 5) << r.output;
    // The client meets the dead server while it waits for rows (the suite's read message) or,
    // on a busy machine, while it sends the next fetch request (the library's own text: the
    // suite gives that error no message of its own).
    EXPECT_TRUE(contains(r.output, "Atenção: Erro Lendo dados da Conexão. Contate o Adminstrador da Rede") ||
                contains(r.output, "Error writing data to the connection"))
        << r.output;
    const std::vector<std::string> lines = linesOf(fileBytes(m_output));
    EXPECT_TRUE(isGoodPrefixOfWholeRegisters(lines));
    EXPECT_GE(lines.size(), goodLinesBefore("L100").size());
    EXPECT_LT(lines.size(), goodLines().size());
    EXPECT_EQ(userTablesChecksum(file), before);
}

TEST_F(Faults, ADatabaseOfRandomBytesIsRefusedAndLeftAlone) {
    const fs::path junk = m_folder / "TALU2023.FDB";
    const std::string bytes = randomBytes(256 * 1024, 18);
    writeBytes(junk, bytes);
    const Result r = runCommand(command(junk.string(), m_output.string()));
    EXPECT_EQ(r.exitCode, 5) << r.output;
    EXPECT_TRUE(contains(r.output, "Atenção: O arquivo informado não é uma base de dados do Firebird (file " +
                                       junk.string() + " is not a valid database)"))
        << r.output;
    EXPECT_FALSE(fs::exists(m_output));
    EXPECT_EQ(fileBytes(junk), bytes);
}

// TALU.INI that names no database: the run stops before it reads anything.
TEST_F(Faults, ATaluIniThatIsRandomEmptyOrAFolderFindsNoDatabase) {
    const fs::path ini = m_folder / "instalacao" / "TALU.INI";
    const std::string before = userTablesChecksum(m_database);
    const std::vector<std::pair<std::string, std::function<void()>>> cases = {
        {"random", [&] { writeBytes(ini, randomBytes(4096, 7)); }},
        {"empty", [&] { writeBytes(ini, ""); }},
        {"folder",
         [&] {
             fs::remove(ini);
             fs::create_directory(ini);
         }},
    };
    for (const auto& [name, make] : cases) {
        SCOPED_TRACE(name);
        make();
        const Result r =
            runCommand(manadGenerate() + " -c " + shellQuoted((m_folder / "instalacao").string()) + " -s " +
                       shellQuoted(m_output.string()));
        EXPECT_EQ(r.exitCode, 5) << r.output;
        EXPECT_TRUE(contains(r.output,
                             "Erro na Base de Dados: Base de Dados do sistema não encontrada !!! "
                             "O Sistema será finalizado."))
            << r.output;
        EXPECT_FALSE(fs::exists(m_output));
    }
    EXPECT_EQ(userTablesChecksum(m_database), before);
}

}  // namespace
}  // namespace manad::test
