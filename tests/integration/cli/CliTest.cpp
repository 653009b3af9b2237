// The manad command on a demo installation made by manad-gendb.
#include "support/Command.h"
#include "support/PayrollFile.h"
#include "support/firebird/TestDatabase.h"

#include "data/firebird/Connection.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>

namespace manad::test {
namespace {

namespace fs = std::filesystem;
using Result = CommandResult;

// Returns the whole file as raw bytes. A file that cannot be opened gives an empty string, which
// the tests rely on when they check that something was written.
std::string readFile(const fs::path& p) {
    std::ifstream f(p, std::ios::binary);
    std::ostringstream s;
    s << f.rdbuf();
    return s.str();
}

// One demo installation per process, made once in SetUpTestSuite and shared by every test of the
// suite. Tests therefore reuse the same output file, so each one first resets it, or checks it,
// before judging a run.
class ManadCommand : public ::testing::Test {
protected:
    // Builds the installation with manad-gendb for exercise 2023 at demo scale. Instead of
    // asserting, it records whether the build worked, and SetUp then turns a failure into a
    // failure of each test.
    static void SetUpTestSuite() {
        // ctest runs each test in a process of its own, side by side: one folder per process.
        s_folder = TestDatabase::workDir() / ("cli-installation-" + std::to_string(::getpid()));
        // Clears the folder first, so nothing left behind by an earlier process with the same pid
        // remains.
        fs::remove_all(s_folder);
        fs::create_directories(s_folder);
        const fs::path gendb = fs::path(MANAD_BINARY_DIR) / "tools" / "gendb" / "manad-gendb";
        const Result r =
            runCommand(shellQuoted(gendb.string()) + " --year 2023 --scale demo --replace --folder " +
                       shellQuoted(s_folder.string()));
        // A non-zero exit from manad-gendb keeps its output for the message each test will show.
        s_ready = r.exitCode == 0;
        if (!s_ready) s_setUpError = "manad-gendb failed (" + std::to_string(r.exitCode) + "): " + r.output;
    }
    // Removes the whole installation, including every file the tests wrote into it.
    static void TearDownTestSuite() { fs::remove_all(s_folder); }

    // A set-up that failed fails every test: a skip would hide it.
    void SetUp() override { ASSERT_TRUE(s_ready) << s_setUpError; }

    // Runs "generate -c <installation>" followed by the given arguments, which are appended as
    // they are, so callers must quote paths themselves with shellQuoted.
    Result manad(const std::string& arguments) const {
        const fs::path exe = fs::path(MANAD_BINARY_DIR) / "src" / "manad";
        return runCommand(shellQuoted(exe.string()) + " generate -c " + shellQuoted(s_folder.string()) + " " +
                          arguments);
    }

    // The MANAD output path used by most tests, inside the installation folder.
    fs::path output() const { return s_folder / "manad.txt"; }

    // Puts the marker "ANTERIOR\r\n" in the output, truncating whatever was there, so a test can
    // prove that a refused run left the file untouched.
    void writeOldFile() const {
        std::ofstream(output(), std::ios::binary | std::ios::trunc) << "ANTERIOR\r\n";
    }

    // Inline statics shared by all tests of the suite within one process.
    static inline fs::path s_folder;
    static inline bool s_ready = false;
    static inline std::string s_setUpError;
};

TEST_F(ManadCommand, GeneratesTheFileAndItsSummary) {
    const fs::path json = s_folder / "summary.json";
    // -i is the seven-digit IBGE code, -u the user, -s the MANAD output and -j the JSON summary.
    const Result r = manad("-i 3550308 -u maria -s " + shellQuoted(output().string()) + " -j " +
                           shellQuoted(json.string()));
    EXPECT_EQ(r.exitCode, 0) << r.output;
    EXPECT_NE(r.output.find("0050 - Tabela de Contabilistas"), std::string::npos) << r.output;
    EXPECT_NE(r.output.find("Arquivos Gerados Com Sucesso!"), std::string::npos) << r.output;
    const std::string file = readFile(output());
    // rfind with position 0 can only match at the start, so this checks that the file begins with
    // register 0000.
    EXPECT_EQ(file.rfind("0000|", 0), 0u);
    // The file ends with CRLF, the line ending used throughout the MANAD file.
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
    // ASSERT, so that size() - 3 below cannot wrap around on a shorter log.
    ASSERT_GE(log.size(), 3u);
    // Each logged statement ends with a semicolon and a blank line, so the log closes with
    // ";\n\n".
    EXPECT_EQ(log.substr(log.size() - 3), ";\n\n");
    const std::string summary = readFile(json);
    // The entry for register 0000 must end in a seconds value with exactly three decimals, e.g.
    // "seconds": 0.042}.
    EXPECT_TRUE(
        std::regex_search(summary, std::regex(R"("register": "0000", [^}]*"seconds": [0-9]+\.[0-9]{3}\})")))
        << summary;
}

TEST_F(ManadCommand, RefusesAnEntityCodeThatIsNotANumber) {
    {
        // Inline version of writeOldFile; the inner block closes the stream before manad runs.
        std::ofstream f(output(), std::ios::binary | std::ios::trunc);
        f << "ANTERIOR\r\n";
    }
    // The single quotes make the shell pass "1 OR 1=1" as one value of -e, which must be refused
    // as not numeric.
    const Result r = manad("-i 3550308 -e '1 OR 1=1' -s " + shellQuoted(output().string()));
    // Exit code 3 marks a refused run, and the old output must survive it.
    EXPECT_EQ(r.exitCode, 3) << r.output;
    EXPECT_NE(r.output.find("Informe um Código de Entidade válido (somente números)!"), std::string::npos)
        << r.output;
    // The message also names the option to correct.
    EXPECT_NE(r.output.find("--empresa"), std::string::npos) << r.output;
    EXPECT_EQ(readFile(output()), "ANTERIOR\r\n");
}

TEST_F(ManadCommand, ExitCodesOfRefusalsAndUsage) {
    // Shared -s argument that each case appends to its own options.
    const std::string saida = " -s " + shellQuoted(output().string());
    // Exit code 64 is for a malformed command line and 3 for a refusal. The entity 2147483648 is
    // one above the largest 32-bit signed value, and references accept only "00" and "01" through
    // "12".
    const struct {
        std::string arguments;
        int exitCode;
        std::string told;
    } cases[] = {
        {saida, 3, "Informe o Código do IBGE, Antes de Gerar os Arquivos!"},
        {"-i ABC" + saida, 3,
         "Informe o Código do IBGE do município com os seus 7 dígitos!\n(corrija --ibge)"},
        {"-i 355030" + saida, 3, "Informe o Código do IBGE do município com os seus 7 dígitos!"},
        {"-i 3550308 -e 2147483648" + saida, 3,
         "Informe um Código de Entidade válido: de 0 a 2147483647!\n(corrija --empresa)"},
        {"-i 1234567 -r --" + saida, 3, "Escolha uma Referência Válida antes de continuar!"},
        // Only "00" and "01" to "12" are references.
        {"-i 1234567 -r 00x" + saida, 3, "Escolha uma Referência Válida antes de continuar!"},
        {"-i 1234567 -r 13" + saida, 3, "Escolha uma Referência Válida antes de continuar!"},
        {"-i 1234567 -r 1" + saida, 3, "Escolha uma Referência Válida antes de continuar!"},
        {"-i 1234567 -e 999" + saida, 3,
         "A Entidade 999 não está cadastrada na Tabela de Entidades (TABEMPRESA)! Informe um Código de "
         "Entidade válido.\n(corrija --empresa)"},
        {"-i 1234567 --opcao 7 -s x", 64,
         "Linha de comando inválida: valor fora dos permitidos (--opcao: 7 não está entre 0 e 2).\n"
         "Use --help para ver as opções."},
        {"-i 1234567 --nada -s x", 64,
         "Linha de comando inválida: argumentos não esperados (--nada).\nUse --help para ver as opções."},
    };
    // Each case starts from the marker file. No case may print the parser's "Run with" hint, and
    // none may touch the output.
    for (const auto& c : cases) {
        writeOldFile();
        const Result r = manad(c.arguments);
        EXPECT_EQ(r.exitCode, c.exitCode) << c.arguments << "\n" << r.output;
        EXPECT_NE(r.output.find(c.told), std::string::npos) << c.arguments << "\n" << r.output;
        EXPECT_EQ(r.output.find("Run with"), std::string::npos) << r.output;
        EXPECT_EQ(readFile(output()), "ANTERIOR\r\n") << c.arguments;
    }
}

// The same file reached four ways: a repeated path, a path with "." inside, a symbolic link, and a
// repeated path between -l and -j. Each pair must be refused before anything is written.
TEST_F(ManadCommand, RefusesToWriteTwoOutputsIntoOneFile) {
    const std::string manadFile = output().string();
    const fs::path link = s_folder / "ligacao.txt";
    // The folder is shared by the whole suite, so an old link is removed first; create_symlink
    // throws if the name already exists.
    fs::remove(link);
    fs::create_symlink(output(), link);
    const std::string dotted = (s_folder / "." / "manad.txt").string();
    const std::string json = (s_folder / "resumo.json").string();
    const struct {
        std::string arguments;
        std::string told;
    } cases[] = {
        {"-s " + shellQuoted(manadFile) + " -l " + shellQuoted(manadFile),
         "Os caminhos do arquivo MANAD (-s) e do arquivo de inconsistências (-l) indicam o mesmo arquivo"},
        {"-s " + shellQuoted(manadFile) + " -j " + shellQuoted(dotted),
         "Os caminhos do arquivo MANAD (-s) e do resumo JSON (-j) indicam o mesmo arquivo"},
        {"-s " + shellQuoted(manadFile) + " -l " + shellQuoted(link.string()),
         "Os caminhos do arquivo MANAD (-s) e do arquivo de inconsistências (-l) indicam o mesmo arquivo"},
        {"-s " + shellQuoted(manadFile) + " -l " + shellQuoted(json) + " -j " + shellQuoted(json),
         "Os caminhos do arquivo de inconsistências (-l) e do resumo JSON (-j) indicam o mesmo arquivo"},
    };
    // The summary file is removed before each case, so that its absence afterwards shows the
    // refused run created nothing.
    for (const auto& c : cases) {
        writeOldFile();
        fs::remove(json);
        const Result r = manad("-i 3550308 " + c.arguments);
        EXPECT_EQ(r.exitCode, 3) << c.arguments << "\n" << r.output;
        EXPECT_NE(r.output.find(c.told), std::string::npos) << r.output;
        EXPECT_EQ(readFile(output()), "ANTERIOR\r\n") << c.arguments;
        EXPECT_FALSE(fs::exists(json)) << c.arguments;
    }
}

TEST_F(ManadCommand, RefusesAnOutputThatIsAFileOfTheSuite) {
    // Snapshots of the exercise database's size and the bytes of TALU.INI, compared after every
    // case to show that neither was written.
    const fs::path database = s_folder / "ARQ2023" / "TALU2023.FDB";
    const fs::path talu = s_folder / "TALU.INI";
    const std::string taluBytes = readFile(talu);
    const auto databaseSize = fs::file_size(database);
    const fs::path link = s_folder / "base-ligada.txt";
    fs::remove(link);
    // A link to the database, which must be recognised as the database itself.
    fs::create_symlink(database, link);
    const std::string saida = " -s " + shellQuoted(output().string());
    const struct {
        std::string arguments;
        std::string told;
    } cases[] = {
        {"-s " + shellQuoted(database.string()),
         "O arquivo MANAD não pode ser gravado em \"" + database.string() +
             "\", que é a base de dados do exercício! Escolha outro arquivo.\n(corrija --saida)"},
        {"-s " + shellQuoted(link.string()), "que é a base de dados do exercício!"},
        {"-s " + shellQuoted(talu.string()), "que é o arquivo de configuração TALU.INI!"},
        {saida + " -l " + shellQuoted(database.string()),
         "O caminho do arquivo de inconsistências (-l) indica a base de dados do exercício: \"" +
             database.string() + "\". Informe outro arquivo!"},
        {saida + " -j " + shellQuoted(link.string()),
         "O caminho do resumo JSON (-j) indica a base de dados do exercício"},
        {saida + " --sql-log " + shellQuoted(talu.string()),
         "O caminho do registro de SQL (--sql-log) indica o arquivo de configuração TALU.INI"},
        {saida + " --sql-log " + shellQuoted(output().string()),
         "Os caminhos do arquivo MANAD (-s) e do registro de SQL (--sql-log) indicam o mesmo arquivo"},
    };
    // Every case is refused with exit 3 and leaves the output, the database, the link and TALU.INI
    // as they were.
    for (const auto& c : cases) {
        writeOldFile();
        const Result r = manad("-i 3550308 " + c.arguments);
        EXPECT_EQ(r.exitCode, 3) << c.arguments << "\n" << r.output;
        EXPECT_NE(r.output.find(c.told), std::string::npos) << r.output;
        EXPECT_EQ(readFile(output()), "ANTERIOR\r\n") << c.arguments;
        EXPECT_EQ(fs::file_size(database), databaseSize) << c.arguments;
        EXPECT_TRUE(fs::is_symlink(link)) << c.arguments;
        EXPECT_EQ(readFile(talu), taluBytes) << c.arguments;
    }
    // The database still opens.
    EXPECT_EQ(manad("-i 3550308" + saida).exitCode, 0);
}

// Holds an exclusive flock on the output, as a running generation would, and expects a second run
// to refuse that file.
TEST_F(ManadCommand, ASecondRunOnTheSameOutputIsRefusedWhileTheFirstHoldsIt) {
    writeOldFile();
    // O_CLOEXEC keeps the descriptor out of any program this process executes, so only this test
    // holds the lock.
    const int held = ::open(output().c_str(), O_RDWR | O_CLOEXEC);
    ASSERT_GE(held, 0);
    // LOCK_NB makes the test fail at once instead of waiting if the lock is already taken.
    ASSERT_EQ(::flock(held, LOCK_EX | LOCK_NB), 0);
    const Result r = manad("-i 3550308 -s " + shellQuoted(output().string()));
    ::close(held);
    EXPECT_EQ(r.exitCode, 3) << r.output;
    EXPECT_NE(
        r.output.find("O arquivo \"" + output().string() +
                      "\" está sendo gravado por outra geração! Aguarde o término dela ou escolha outro "
                      "arquivo.\n(corrija --saida)"),
        std::string::npos)
        << r.output;
    // The refused run did not truncate or replace the held file.
    EXPECT_EQ(readFile(output()), "ANTERIOR\r\n");
}

// Each of the four outputs is given as a symbolic link to a file holding "ALVO". The run must
// leave every target untouched and put a regular file with content where the link was.
TEST_F(ManadCommand, WritesNoOutputThroughALink) {
    const struct {
        std::string option;
        std::string name;
    } outputs[] = {{"-s", "manad.txt"}, {"-l", "erros.txt"}, {"-j", "resumo.json"}, {"--sql-log", "sql.txt"}};
    std::string arguments = "-i 3550308";
    for (const auto& o : outputs) {
        const fs::path link = s_folder / o.name;
        const fs::path target = s_folder / ("alvo-" + o.name);
        fs::remove(link);
        std::ofstream(target, std::ios::binary | std::ios::trunc) << "ALVO";
        fs::create_symlink(target, link);
        arguments += " " + o.option + " " + shellQuoted(link.string());
    }
    // The demo's file has validation warnings, so the log is written too.
    const Result r = manad(arguments);
    // Exit 0 or 1 are both accepted here, as 1 comes with validation warnings.
    EXPECT_LE(r.exitCode, 1) << r.output;
    for (const auto& o : outputs) {
        EXPECT_EQ(readFile(s_folder / ("alvo-" + o.name)), "ALVO") << o.option;
        EXPECT_FALSE(fs::is_symlink(s_folder / o.name)) << o.option;
        EXPECT_FALSE(readFile(s_folder / o.name).empty()) << o.option;
    }
}

TEST_F(ManadCommand, ANameWithALineBreakAddsNoKeyToTheRememberedParameters) {
    const Result r = manad("-i 3550308 -n " + shellQuoted("PREFEITURA\nIBGE=9999999\r\n[OUTRA]") + " -s " +
                           shellQuoted(output().string()));
    EXPECT_LE(r.exitCode, 1) << r.output;
    fs::path parameters;
    // SRPPARAM.ini is searched for under the whole installation, and the last match found is the
    // one read.
    for (const auto& entry : fs::recursive_directory_iterator(s_folder)) {
        if (entry.path().filename() == "SRPPARAM.ini") parameters = entry.path();
    }
    ASSERT_FALSE(parameters.empty());
    const std::string text = readFile(parameters);
    // Each CR and each LF in the name became a blank: "PREFEITURA\nIBGE=9999999\r\n[OUTRA]" is
    // stored as "PREFEITURA IBGE=9999999  [OUTRA]" on one line, so no new key or section appears.
    EXPECT_NE(text.find("NOME=PREFEITURA IBGE=9999999  [OUTRA]"), std::string::npos) << text;
    EXPECT_NE(text.find("IBGE=3550308"), std::string::npos) << text;
    // Neither an "[OUTRA]" section line nor an IBGE key starting a new line may appear.
    EXPECT_EQ(text.find("[OUTRA]\r\n"), std::string::npos) << text;
    EXPECT_EQ(text.find("\nIBGE=9999999"), std::string::npos) << text;
}

// An installation whose folders have accents and blanks opens through TALU.INI and through -b,
// also when the caller's environment names no UTF-8 locale.
TEST_F(ManadCommand, ADatabasePathWithAccentsAndBlanksOpensBothWays) {
    // A second installation inside the shared folder, in folders whose names have a blank and
    // accented letters. It is built with LANG=C and an empty LC_ALL, so that no UTF-8 locale is
    // set.
    const fs::path folder = s_folder / "inst ação" / "dados 2023";
    const fs::path gendb = fs::path(MANAD_BINARY_DIR) / "tools" / "gendb" / "manad-gendb";
    const Result made =
        runCommand("LANG=C LC_ALL= " + shellQuoted(gendb.string()) +
                   " --year 2023 --scale demo --replace --folder " + shellQuoted(folder.string()));
    ASSERT_EQ(made.exitCode, 0) << made.output;
    const fs::path exe = fs::path(MANAD_BINARY_DIR) / "src" / "manad";
    const fs::path database = folder / "ARQ2023" / "TALU2023.FDB";
    // The database is reached once through the installation folder's TALU.INI (-c) and once by its
    // full path (-b). Both use "gerar" where the fixture uses "generate".
    const std::string ways[] = {
        " gerar -c " + shellQuoted(folder.string()),
        " gerar -c " + shellQuoted(s_folder.string()) + " -b " + shellQuoted(database.string()),
    };
    for (const auto& way : ways) {
        // Removing the output first means that a stale file cannot pass the prefix check.
        fs::remove(output());
        const Result r = runCommand("LANG=C LC_ALL= " + shellQuoted(exe.string()) + way + " -i 3550308 -s " +
                                    shellQuoted(output().string()));
        EXPECT_LE(r.exitCode, 1) << way << "\n" << r.output;
        EXPECT_EQ(readFile(output()).rfind("0000|", 0), 0u) << way;
    }
}

// validar must refuse a JSON summary that is the checked file itself, whether named directly or
// through a link, and leave that file as it was.
TEST_F(ManadCommand, ValidarRefusesASummaryThatIsTheFileItChecks) {
    writeOldFile();
    const fs::path link = s_folder / "mesmo.json";
    fs::remove(link);
    fs::create_symlink(output(), link);
    const fs::path exe = fs::path(MANAD_BINARY_DIR) / "src" / "manad";
    for (const fs::path& json : {output(), link}) {
        const Result r = runCommand(shellQuoted(exe.string()) + " validar " + shellQuoted(output().string()) +
                                    " --json " + shellQuoted(json.string()));
        EXPECT_EQ(r.exitCode, 3) << r.output;
        EXPECT_NE(
            r.output.find("Os caminhos do arquivo validado (ARQUIVO) e do resumo JSON (--json) indicam o "
                          "mesmo arquivo"),
            std::string::npos)
            << r.output;
        EXPECT_EQ(readFile(output()), "ANTERIOR\r\n");
    }
}

// Runs --help for the bare command and for each subcommand, checking for Portuguese headings and
// for no English parser words.
TEST(ManadHelp, EveryHeadingAndTypeNameIsPortuguese) {
    const fs::path exe = fs::path(MANAD_BINARY_DIR) / "src" / "manad";
    for (const char* command :
         {"", "gerar", "saldos", "validar", "comparar", "exportar", "juntar", "usuario", "relatorio"}) {
        const Result r = runCommand(shellQuoted(exe.string()) + " " + command + " --help");
        EXPECT_EQ(r.exitCode, 0) << command;
        EXPECT_NE(r.output.find("Opções:\n"), std::string::npos) << command << "\n" << r.output;
        // TEXTO and INTEIRO contain "TEXT" and "INT", so the Portuguese type names are removed
        // before the English words are searched for.
        const std::string words = std::regex_replace(r.output, std::regex("TEXTO|INTEIRO|POSITIVO"), "");
        for (const char* english :
             {"Options:", "Subcommands:", "SUBCOMMAND", "TEXT", "INT", "FILE", "REQUIRED", "Usage"}) {
            EXPECT_EQ(words.find(english), std::string::npos) << command << ": " << english << "\n"
                                                              << r.output;
        }
    }
}

// The commonest mistakes on the command line are told in Portuguese to the end: only the names
// and values at fault stay in the parentheses.
TEST(ManadUsage, CommonMistakesAreToldInPortuguese) {
    // Each mistake must end with exit 64 and the Portuguese prefix, followed by the given detail
    // and a full stop.
    const fs::path exe = fs::path(MANAD_BINARY_DIR) / "src" / "manad";
    const struct {
        const char* arguments;
        const char* told;
    } cases[] = {
        {"validar", "falta um parâmetro obrigatório (arquivo)"},
        {"relatorio log.txt", "falta um parâmetro obrigatório (--pdf)"},
        {"usuario", "falta um parâmetro obrigatório (informe um subcomando)"},
        {"validar a.txt b.txt", "argumentos não esperados (b.txt)"},
        {"generate --opcao 3", "valor fora dos permitidos (--opcao: 3 não está entre 0 e 2)"},
        {"exportar a.txt -s b.xlsx --formato pdf",
         "valor fora dos permitidos (--formato: pdf não é um de: xlsx,csv)"},
        {"servir --porta abc", "valor fora dos permitidos (--porta: abc não está entre 0 e 65535)"},
    };
    for (const auto& c : cases) {
        const Result r = runCommand(shellQuoted(exe.string()) + " " + c.arguments);
        EXPECT_EQ(r.exitCode, 64) << c.arguments << "\n" << r.output;
        EXPECT_NE(r.output.find(std::string("Linha de comando inválida: ") + c.told + ".\n"),
                  std::string::npos)
            << c.arguments << "\n"
            << r.output;
    }
}

// The summary's folder does not exist, yet the run still succeeds: only a warning is printed, and
// the MANAD file is written.
TEST_F(ManadCommand, ASummaryThatCannotBeWrittenIsAWarningNotAFailedRun) {
    const std::string json = (s_folder / "nao-existe" / "resumo.json").string();
    const Result r = manad("-i 3550308 -s " + shellQuoted(output().string()) + " -j " + shellQuoted(json));
    EXPECT_EQ(r.exitCode, 0) << r.output;
    EXPECT_NE(r.output.find("Aviso: não foi possível gravar o resumo JSON \"" + json +
                            "\": o arquivo ou a pasta não existe (No such file or directory)"),
              std::string::npos)
        << r.output;
    EXPECT_EQ(readFile(output()).rfind("0000|", 0), 0u);
}

// The same demo data in a UTF8 database, as a migrated installation has it.
TEST_F(ManadCommand, AUnicodeDatabaseGivesTheSameFileAndAQuestionMarkForWhatWindows1252Lacks) {
    // Another demo installation with the UTF8 character set, in a subfolder of the shared one.
    const fs::path unicode = s_folder / "utf8";
    const fs::path gendb = fs::path(MANAD_BINARY_DIR) / "tools" / "gendb" / "manad-gendb";
    const Result made = runCommand(shellQuoted(gendb.string()) +
                                   " --year 2023 --scale demo --replace --charset UTF8 --folder " +
                                   shellQuoted(unicode.string()));
    ASSERT_EQ(made.exitCode, 0) << made.output;
    // Runs generate on a given installation and output file with the same IBGE code.
    const auto generate = [&](const fs::path& folder, const fs::path& file) {
        const fs::path exe = fs::path(MANAD_BINARY_DIR) / "src" / "manad";
        return runCommand(shellQuoted(exe.string()) + " generate -c " + shellQuoted(folder.string()) +
                          " -i 3550308 -s " + shellQuoted(file.string()));
    };
    const Result win1252 = generate(s_folder, output());
    const Result utf8 = generate(unicode, unicode / "manad.txt");
    // Same exit code and byte-for-byte the same MANAD file from both installations.
    EXPECT_EQ(utf8.exitCode, win1252.exitCode) << utf8.output;
    const std::string expected = readFile(output());
    ASSERT_FALSE(expected.empty());
    EXPECT_TRUE(readFile(unicode / "manad.txt") == expected) << "the UTF8 database wrote another file";

    {
        // Connects directly to the UTF8 database and gives entity 1 a NOME_CONT with two
        // characters that Windows-1252 cannot encode.
        fb::ConnectionSettings settings;
        settings.database = (unicode / "ARQ2023" / "TALU2023.FDB").string();
        settings.user = TestDatabase::kUser;
        settings.charSet = "UTF8";
        fb::Connection c = fb::Connection::attach(TestDatabase::library(), settings);
        fb::Transaction t = c.begin(fb::TransactionAccess::ReadWrite);
        c.executeImmediate(t, "UPDATE TABEMPRESA SET NOME_CONT = 'CONTADOR ✓ E ✓' WHERE EMPRESA = 1");
        t.commit();
        c.close();
    }
    const Result marked = generate(unicode, unicode / "manad.txt");
    // Exit 1: the run succeeds but with warnings.
    EXPECT_EQ(marked.exitCode, 1) << marked.output;
    // Each of the two characters is written as "?".
    EXPECT_NE(readFile(unicode / "manad.txt").find("|CONTADOR ? E ?|"), std::string::npos);
    // The log is written beside the output, as manad.erros.txt.
    const std::string log = readFile(unicode / "manad.erros.txt");
    const std::string line =
        "Registro 0050: 2 caractere(s) sem correspondente no Windows-1252 gravado(s) como \"?\"\n";
    // The line counts both characters and must appear once, not once per character.
    const auto at = log.find(line);
    EXPECT_NE(at, std::string::npos) << log;
    EXPECT_EQ(log.find(line, at + 1), std::string::npos) << "logged once per register";
}

// A payroll file of March 2023 with one worker, for the installation whose 0000 CNPJ is `cnpj`.
std::string payrollFile(const std::string& cnpj) {
    // Joins the payroll lines of exercise 2023 for that CNPJ with CRLF endings.
    return manad_test::crlfText(manad_test::payrollLines(cnpj, "2023"));
}

// gerar --bloco-k writes what gerar then juntar write, or refuses before or after the run and
// says what became of the generated file.
TEST_F(ManadCommand, BlocoKMergesThePayrollAsJuntarDoes) {
    // Generates a file with -o 0 and no payroll, to obtain the CNPJ that the payroll must match
    // and a reference for the refused cases.
    const fs::path plain = s_folder / "sem-folha.txt";
    ASSERT_EQ(manad("-o 0 -i 3550308 -s " + shellQuoted(plain.string())).exitCode, 0);
    const std::string ours = readFile(plain);
    // Takes 14 characters from the start of the third field of register 0000. With "0000|AB|", 5 +
    // 2 + 1 = 8 is where the CNPJ starts.
    const std::string cnpj = ours.substr(5 + ours.substr(5).find('|') + 1, 14);
    const fs::path folha = s_folder / "folha.txt";
    std::ofstream(folha, std::ios::binary | std::ios::trunc) << payrollFile(cnpj);

    const fs::path joined = s_folder / "juntado.txt";
    const fs::path exe = fs::path(MANAD_BINARY_DIR) / "src" / "manad";
    // The file juntar makes from the plain file and the payroll is the reference for --bloco-k.
    const Result juntar =
        runCommand(shellQuoted(exe.string()) + " juntar " + shellQuoted(plain.string()) + " " +
                   shellQuoted(folha.string()) + " -s " + shellQuoted(joined.string()));
    ASSERT_LE(juntar.exitCode, 1) << juntar.output << "\n" << cnpj;

    // --bloco-k in a single run must give exactly the bytes that juntar gave.
    const Result r = manad("-o 0 -i 3550308 --bloco-k " + shellQuoted(folha.string()) + " -s " +
                           shellQuoted(output().string()));
    EXPECT_EQ(r.exitCode, 0) << r.output;
    EXPECT_NE(r.output.find("Bloco K da folha juntado: 7 linha(s) no bloco K"), std::string::npos)
        << r.output;
    EXPECT_EQ(readFile(output()), readFile(joined));
    // The 9900 count line reports one K300 line.
    EXPECT_NE(readFile(output()).find("\r\n9900|K300|1\r\n"), std::string::npos);

    struct Case {
        std::string arguments;
        const char* told;
        const char* file;  // what -s holds afterwards: "antes" as it was, "gerado" the plain file
    };
    // A payroll for a different CNPJ, which can only be found out once generation is done.
    std::ofstream(s_folder / "outra.txt", std::ios::binary | std::ios::trunc)
        << payrollFile("11222333000181");
    // The first three cases are refused before the run and keep the old file. The last is refused
    // after it, leaving the file as generated without the payroll.
    const Case cases[] = {
        {"-o 2 --bloco-k " + shellQuoted(folha.string()), "não tem bloco K", "antes"},
        {"-o 0 --bloco-k " + shellQuoted(output().string()), "mesmo arquivo", "antes"},
        {"-o 0 --bloco-k " + shellQuoted((s_folder / "TALU.INI").string()), "não é um arquivo MANAD",
         "antes"},
        {"-o 0 --bloco-k " + shellQuoted((s_folder / "outra.txt").string()),
         "ficou como foi gerado, sem o bloco K da folha", "gerado"},
    };
    for (const Case& c : cases) {
        writeOldFile();
        const Result refused = manad("-i 3550308 " + c.arguments + " -s " + shellQuoted(output().string()));
        EXPECT_EQ(refused.exitCode, 3) << c.arguments << "\n" << refused.output;
        EXPECT_NE(refused.output.find(c.told), std::string::npos) << refused.output;
        // "antes" means the marker is still there, "gerado" means the plain file made at the
        // start.
        EXPECT_EQ(readFile(output()), std::string(c.file) == "antes" ? "ANTERIOR\r\n" : ours) << c.arguments;
    }
}

}  // namespace
}  // namespace manad::test
