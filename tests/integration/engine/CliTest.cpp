// The manad command on a demo installation made by manad-gendb.
#include "support/Command.h"
#include "support/TestDatabase.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>

namespace manad::test {
namespace {

namespace fs = std::filesystem;
using Result = CommandResult;

// Runs the built manad executable as a shell command and checks its exit codes, console text and
// the files it writes, reading each file back in binary so CR LF line ends survive. The commands
// run against a demo installation that manad-gendb writes once for the whole suite, into a folder
// named after the process id. SetUpTestSuite records whether that generation succeeded, and every
// test's SetUp then skips unless it did. The tests share manad.txt in that folder as their output
// path, and TearDownTestSuite removes the whole folder.
std::string readFile(const fs::path& p) {
    std::ifstream f(p, std::ios::binary);
    std::ostringstream s;
    s << f.rdbuf();
    return s.str();
}

class ManadCommand : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        // ctest runs each test in a process of its own, side by side: one folder per process.
        s_folder = TestDatabase::workDir() / ("cli-installation-" + std::to_string(::getpid()));
        // Clears anything an earlier process with the same pid left behind, so the generator
        // starts from an empty folder.
        fs::remove_all(s_folder);
        fs::create_directories(s_folder);
        const fs::path gendb = fs::path(MANAD_BINARY_DIR) / "tools" / "gendb" / "manad-gendb";
        // Without the generator s_ready stays false and every test is skipped rather than failed.
        // A generator that runs but exits nonzero adds one failure that carries its output.
        if (!fs::exists(gendb)) return;
        const Result r =
            runCommand(shellQuoted(gendb.string()) + " --year 2023 --scale demo --replace --folder " +
                       shellQuoted(s_folder.string()));
        s_ready = r.exitCode == 0;
        if (!s_ready) ADD_FAILURE() << r.output;
    }
    static void TearDownTestSuite() { fs::remove_all(s_folder); }

    void SetUp() override {
        if (!s_ready) GTEST_SKIP() << "manad-gendb is not built";
    }

    // Prefixes "generate -c <folder>", so each test passes only the options it checks. arguments
    // is appended unquoted, so callers quote their own paths with shellQuoted.
    Result manad(const std::string& arguments) const {
        const fs::path exe = fs::path(MANAD_BINARY_DIR) / "src" / "manad";
        return runCommand(shellQuoted(exe.string()) + " generate -c " + shellQuoted(s_folder.string()) + " " +
                          arguments);
    }

    fs::path output() const { return s_folder / "manad.txt"; }

    static inline fs::path s_folder;
    static inline bool s_ready = false;
};

TEST_F(ManadCommand, GeneratesTheFileAndItsSummary) {
    const fs::path json = s_folder / "summary.json";
    const Result r = manad("-i 3550308 -u maria -s " + shellQuoted(output().string()) + " -j " +
                           shellQuoted(json.string()));
    EXPECT_EQ(r.exitCode, 0) << r.output;
    EXPECT_NE(r.output.find("0050 - Tabela de Contabilistas"), std::string::npos) << r.output;
    EXPECT_NE(r.output.find("Arquivos Gerados Com Sucesso!"), std::string::npos) << r.output;
    const std::string file = readFile(output());
    // rfind with position 0 tests only the start: the file must begin with register 0000 and end
    // with CR LF.
    EXPECT_EQ(file.rfind("0000|", 0), 0u);
    EXPECT_EQ(file.substr(file.size() - 2), "\r\n");
    const std::string summary = readFile(json);
    EXPECT_NE(summary.find("\"outcome\": \"success\""), std::string::npos) << summary;
    EXPECT_NE(summary.find("\"register\": \"9999\""), std::string::npos) << summary;
}

TEST_F(ManadCommand, SqlLogHoldsTheStatementsAndTheSummaryEachRegistersTime) {
    const fs::path json = s_folder / "tempos.json";
    const fs::path sql = s_folder / "comandos.sql";
    const Result r = manad("-i 3550308 -s " + shellQuoted(output().string()) + " -j " +
                           shellQuoted(json.string()) + " --sql-log " + shellQuoted(sql.string()));
    EXPECT_EQ(r.exitCode, 0) << r.output;
    const std::string log = readFile(sql);
    EXPECT_NE(log.find("TABEMPRESA"), std::string::npos) << log;
    ASSERT_GE(log.size(), 3u);
    // The log must end with a statement terminator and a blank line; the size check before it
    // keeps substr in range.
    EXPECT_EQ(log.substr(log.size() - 3), ";\n\n");
    const std::string summary = readFile(json);
    // Register 0000's entry must carry a seconds value with exactly three decimals right before
    // its closing brace, such as "seconds": 0.125}.
    EXPECT_TRUE(
        std::regex_search(summary, std::regex(R"("register": "0000", [^}]*"seconds": [0-9]+\.[0-9]{3}\})")))
        << summary;
}

TEST_F(ManadCommand, RefusesAnEntityCodeThatIsNotANumber) {
    {
        // Pre-fills the output so the last check can prove that a refused run leaves an existing
        // file untouched.
        std::ofstream f(output(), std::ios::binary | std::ios::trunc);
        f << "ANTERIOR\r\n";
    }
    const Result r = manad("-i 3550308 -e '1 OR 1=1' -s " + shellQuoted(output().string()));
    EXPECT_EQ(r.exitCode, 3) << r.output;
    EXPECT_NE(r.output.find("Informe um Código de Entidade válido (somente números)!"), std::string::npos)
        << r.output;
    EXPECT_NE(r.output.find("--empresa"), std::string::npos) << r.output;
    EXPECT_EQ(readFile(output()), "ANTERIOR\r\n");
}

TEST_F(ManadCommand, ExitCodesOfRefusalsAndUsage) {
    EXPECT_EQ(manad("-s " + shellQuoted(output().string())).exitCode, 3);  // no IBGE code
    EXPECT_EQ(manad("-i 1 -r -- -s " + shellQuoted(output().string())).exitCode, 3);
    // An --opcao of 7 is expected to end with 64 rather than 3, the exit code used for usage
    // errors.
    EXPECT_EQ(manad("-i 1 --opcao 7 -s x").exitCode, 64);
}

}  // namespace
}  // namespace manad::test
