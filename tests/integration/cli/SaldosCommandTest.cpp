// `manad saldos` on a demo installation: exit codes and what the user is told.
#include "support/Command.h"
#include "support/firebird/TestDatabase.h"

#include "data/calc/DataPacket.h"
#include "data/firebird/Connection.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>

namespace manad::test {
namespace {

namespace fs = std::filesystem;
using Result = CommandResult;

// Builds one demo installation per test process with manad-gendb, runs manad saldos against it,
// and checks exit codes, console text and the files written to saida. SetUpTestSuite does not fail
// on error; it records the problem in s_ready and s_setUpError, and SetUp then fails every test
// with that message. saida is emptied before each test, so RefusedInputs can check that nothing
// was written. setExerciseYear edits CADCLI directly, and its caller sets the value back to 2013
// because the tests share the installation.
const fs::path kManad = fs::path(MANAD_BINARY_DIR) / "src" / "manad";
const fs::path kGendb = fs::path(MANAD_BINARY_DIR) / "tools" / "gendb" / "manad-gendb";

class SaldosCommand : public ::testing::Test {
protected:
    // One demo installation for the suite: generating it takes seconds.
    static void SetUpTestSuite() {
        // ctest runs each test in a process of its own, maybe side by side.
        s_folder = TestDatabase::workDir() / ("calc-cli-" + std::to_string(::getpid()));
        // Removes anything left by an earlier process that had the same id.
        fs::remove_all(s_folder);
        fs::create_directories(s_folder);
        // Returning without setting s_ready leaves the failure for SetUp to report with this text.
        if (!fs::exists(kManad)) {
            s_setUpError = kManad.string() + " is missing";
            return;
        }
        const Result r = runCommand("'" + kGendb.string() + "' --year 2013 --scale demo --folder '" +
                                    s_folder.string() + "'");
        s_ready = r.exitCode == 0;
        if (!s_ready) s_setUpError = "manad-gendb failed (" + std::to_string(r.exitCode) + "): " + r.output;
    }
    static void TearDownTestSuite() { fs::remove_all(s_folder); }

    void SetUp() override {
        // A set-up that failed fails every test: a skip would hide it.
        ASSERT_TRUE(s_ready) << s_setUpError;
        // A fresh, empty saida for each test, so file checks see only this run's output.
        fs::remove_all(s_folder / "saida");
        fs::create_directories(s_folder / "saida");
    }

    // The -c and -p paths are fixed here, and arguments is appended as given.
    Result saldos(const std::string& arguments) const {
        return runCommand("'" + kManad.string() + "' saldos -c '" + s_folder.string() + "' -p '" +
                          (s_folder / "saida").string() + "' " + arguments);
    }

    // Opens a separate Firebird connection to the installation's database and rewrites MEXER in
    // every CADCLI row.
    static void setExerciseYear(const char* mexer) {
        fb::ConnectionSettings s;
        s.database = (s_folder / "ARQ2013" / "TALU2013.FDB").string();
        s.user = TestDatabase::kUser;
        fb::FirebirdDatabase db(fb::Connection::attach(TestDatabase::library(), s));
        db.execute(std::string("UPDATE CADCLI SET MEXER = '") + mexer + "'");
    }

    // Static inline members shared by all tests in the process. They are set once by
    // SetUpTestSuite.
    static inline fs::path s_folder;
    static inline bool s_ready = false;
    static inline std::string s_setUpError;
};

TEST_F(SaldosCommand, WritesBothFilesAndTellsWhere) {
    const Result r = saldos("--inicio 01/03/2013 --fim 31/03/2013 --encerramento");
    EXPECT_EQ(r.exitCode, 0) << r.output;
    // rfind at position 0 returning 0 means the output begins with this text.
    EXPECT_EQ(r.output.rfind("Aguarde...\nCalculando Saldos Mensais\n", 0), 0u) << r.output;
    const fs::path balances = s_folder / "saida" / "manad_saldos_mensais_file.xml";
    EXPECT_NE(r.output.find("Saldos: " + balances.string()), std::string::npos) << r.output;
    // The balances file is parsed, and it must hold at least one row.
    EXPECT_FALSE(calc::readDataPacket(balances).rows.empty());
    EXPECT_TRUE(fs::exists(s_folder / "saida" / "manad_lancamento_contabil.xml"));
    // Only the name ending in _file is written. The plain name must not appear.
    EXPECT_FALSE(fs::exists(s_folder / "saida" / "manad_saldos_mensais.xml"));
}

TEST_F(SaldosCommand, MissingEntriesAreAWarningWithItsOwnExitCode) {
    setExerciseYear("XXXX");
    const Result r = saldos("--inicio 01/03/2013 --fim 31/03/2013 --encerramento");
    // The year is restored right after the run, before any check, so later tests see 2013 even if
    // this one fails.
    setExerciseYear("2013");
    EXPECT_EQ(r.exitCode, 6) << r.output;
    EXPECT_NE(r.output.find("Atenção: os lançamentos de abertura e de encerramento não foram gerados"),
              std::string::npos)
        << r.output;
}

TEST_F(SaldosCommand, RefusedInputs) {
    struct Case {
        const char* arguments;
        const char* message;
    };
    // The cases are a non-numeric entity code, an impossible date, an end before the start, and
    // periods that fall in 2012 or cross into 2014.
    const Case cases[] = {
        {"-e \"1' OR '1'='1\" --inicio 01/03/2013 --fim 31/03/2013",
         "Código da entidade inválido: \"1' OR '1'='1\". Informe somente números (de 0 a 2147483647) ou "
         "deixe em "
         "branco.\n"},
        {"--inicio 30/02/2013 --fim 31/03/2013", "Data inicial inválida: \"30/02/2013\". Use dd/mm/aaaa.\n"},
        {"--inicio 01/04/2013 --fim 31/03/2013",
         "A data final (31/03/2013) é anterior à data inicial (01/04/2013).\n"},
        // The database holds the exercise 2013 only.
        {"--inicio 01/01/2012 --fim 31/12/2012",
         "O período de 01/01/2012 a 31/12/2012 está fora do exercício 2013 da base de dados! Informe datas "
         "de 2013.\n"},
        {"--inicio 01/12/2013 --fim 31/01/2014",
         "O período de 01/12/2013 a 31/01/2014 está fora do exercício 2013 da base de dados! Informe datas "
         "de 2013.\n"},
    };
    for (const Case& c : cases) {
        const Result r = saldos(c.arguments);
        EXPECT_EQ(r.exitCode, 3) << c.arguments;
        // The whole output must equal the message, so nothing else may be printed.
        EXPECT_EQ(r.output, c.message);
    }
    // A refused input must leave saida empty.
    EXPECT_TRUE(fs::is_empty(s_folder / "saida"));
}

}  // namespace
}  // namespace manad::test
