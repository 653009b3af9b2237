// A payroll system's block K merged into our file: the bytes of the result, written by hand,
// and every refusal with its message and no file left behind.
#include "manad/merge/BlockKMerge.h"
#include "support/Command.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

namespace manad::merge {
namespace {

namespace fs = std::filesystem;

const std::string kOurHeader =
    "0000|PREFEITURA DE EXEMPLO|12345678000199||||SP||3550308|||1|01012013|31122013|003|61|2";

// An option-0 file of 2013 with its block K empty, its counts right.
const std::vector<std::string> kOurs = {
    kOurHeader,
    "0001|0",
    "0100|SOFT|Analista Programador|01012007||11222333000181|12345678909|11 5555|11 5555|a@b.c",
    "0990|4",
    "K001|1",
    "K990|2",
    "L001|0",
    "L050|1|0102|04|122|0001|0|2001|339030|01000||123|15012013|100,00|D|55|MATERIAL",
    "L050|1|0102|04|122|0001|0|2001|339030|01000||124|16012013|200,00|D|56|COMBUSTIVEL",
    "L990|4",
    "9001|0",
    "9900|0000|1",
    "9900|0001|1",
    "9900|0100|1",
    "9900|0990|1",
    "9900|K001|1",
    "9900|K990|1",
    "9900|L001|1",
    "9900|L050|2",
    "9900|L100|0",
    "9900|L990|1",
    "9900|9001|1",
    "9900|9900|14",
    "9900|9990|1",
    "9900|9999|1",
    "9990|17",
    "9999|27",
};

// The payroll system's file of March 2013: its own blocks 0 and 9 are not taken.
const std::vector<std::string> kPayroll = {
    "0000|FOLHA DA PREFEITURA|12345678000199||||SP||3550308|||1|01032013|31032013|003|61|2",
    "0001|0",
    "0990|3",
    "K001|0",
    "K050|12345678000199|01032013|1001|12345678909|MARIA DA SILVA",
    "K100|12345678000199|01032013|01|SECRETARIA DE SAUDE",
    "K150|12345678000199|01032013|0001|SALARIO BASE",
    "K250|12345678000199|1|01|032013|1001|2500,00",
    "K300|12345678000199|1|01|032013|1001|0001|2500,00|P",
    "K990|7",
    "9001|0",
    "9990|2",
    "9999|13",
};

const std::vector<std::string> kMerged = {
    kOurHeader,
    "0001|0",
    "0100|SOFT|Analista Programador|01012007||11222333000181|12345678909|11 5555|11 5555|a@b.c",
    "0990|4",
    "K001|0",
    "K050|12345678000199|01032013|1001|12345678909|MARIA DA SILVA",
    "K100|12345678000199|01032013|01|SECRETARIA DE SAUDE",
    "K150|12345678000199|01032013|0001|SALARIO BASE",
    "K250|12345678000199|1|01|032013|1001|2500,00",
    "K300|12345678000199|1|01|032013|1001|0001|2500,00|P",
    "K990|7",
    "L001|0",
    "L050|1|0102|04|122|0001|0|2001|339030|01000||123|15012013|100,00|D|55|MATERIAL",
    "L050|1|0102|04|122|0001|0|2001|339030|01000||124|16012013|200,00|D|56|COMBUSTIVEL",
    "L990|4",
    "9001|0",
    "9900|0000|1",
    "9900|0001|1",
    "9900|0100|1",
    "9900|0990|1",
    "9900|K001|1",
    "9900|K050|1",
    "9900|K100|1",
    "9900|K150|1",
    "9900|K250|1",
    "9900|K300|1",
    "9900|K990|1",
    "9900|L001|1",
    "9900|L050|2",
    "9900|L100|0",
    "9900|L990|1",
    "9900|9001|1",
    "9900|9900|19",
    "9900|9990|1",
    "9900|9999|1",
    "9990|22",
    "9999|37",
};

std::string crlf(const std::vector<std::string>& lines) {
    std::string out;
    for (const std::string& l : lines) out += l + "\r\n";
    return out;
}

std::vector<std::string> edited(std::vector<std::string> lines, std::size_t index, std::string line) {
    lines[index] = std::move(line);
    return lines;
}

class BlockKMerge : public ::testing::Test {
protected:
    void SetUp() override {
        m_dir = fs::path(MANAD_BINARY_DIR) / "test-work" / "merge" /
                ::testing::UnitTest::GetInstance()->current_test_info()->name();
        fs::remove_all(m_dir);
        fs::create_directories(m_dir);
    }

    fs::path write(const std::string& name, const std::string& bytes) {
        const fs::path path = m_dir / name;
        std::ofstream(path, std::ios::binary) << bytes;
        return path;
    }

    static std::string read(const fs::path& path) {
        std::ifstream in(path, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), {}};
    }

    fs::path m_dir;
};

TEST_F(BlockKMerge, ThePayrollBlockKTakesThePlaceOfOursAndBlock9IsCountedAgain) {
    const fs::path out = m_dir / "completo.txt";
    const MergeResult r =
        mergeBlockK(write("nosso.txt", crlf(kOurs)), write("folha.txt", crlf(kPayroll)), out);
    EXPECT_EQ(read(out), crlf(kMerged));
    EXPECT_EQ(r.lines, 37u);
    EXPECT_EQ(r.blockKLines, 7u);
    EXPECT_EQ(r.lfOnlyLines, 0u);
    // Nothing but the output is left in the folder: the temporary file was renamed.
    EXPECT_EQ(std::distance(fs::directory_iterator(m_dir), fs::directory_iterator()), 3);
}

TEST_F(BlockKMerge, APrivateCompanyFileTakesBlockKBeforeBlock9) {
    const std::vector<std::string> ours = {
        kOurHeader,    "0001|0",      "0990|3",      "K001|1",      "K990|2",      "9001|0",
        "9900|0000|1", "9900|0001|1", "9900|0990|1", "9900|K001|1", "9900|K990|1", "9900|9001|1",
        "9900|9900|9", "9900|9990|1", "9900|9999|1", "9990|12",     "9999|17",
    };
    const std::vector<std::string> payroll = {kPayroll[0], "K001|0", kPayroll[4], "K990|3"};
    const fs::path out = m_dir / "completo.txt";
    mergeBlockK(write("nosso.txt", crlf(ours)), write("folha.txt", crlf(payroll)), out);
    EXPECT_EQ(read(out),
              crlf({kOurHeader, "0001|0", "0990|3", "K001|0", kPayroll[4], "K990|3", "9001|0", "9900|0000|1",
                    "9900|0001|1", "9900|0990|1", "9900|K001|1", "9900|K050|1", "9900|K990|1", "9900|9001|1",
                    "9900|9900|10", "9900|9990|1", "9900|9999|1", "9990|13", "9999|19"}));
}

TEST_F(BlockKMerge, PayrollLinesEndedWithLfAloneAreWrittenWithCrLf) {
    std::string payroll;
    for (const std::string& l : kPayroll) payroll += l + "\n";
    const fs::path out = m_dir / "completo.txt";
    const MergeResult r = mergeBlockK(write("nosso.txt", crlf(kOurs)), write("folha.txt", payroll), out);
    EXPECT_EQ(read(out), crlf(kMerged));
    EXPECT_EQ(r.lfOnlyLines, 6u);  // K001 to K300; K990 is written anew
}

TEST_F(BlockKMerge, AJanuaryPayrollFromThe1stFitsOurJanuaryFromThe2nd) {
    const auto ours = edited(
        kOurs, 0, "0000|PREFEITURA DE EXEMPLO|12345678000199||||SP||3550308|||1|02012013|31012013|003|61|2");
    const auto payroll =
        edited(kPayroll, 0, "0000|FOLHA|12345678000199||||SP||3550308|||1|01012013|31012013|003|61|2");
    EXPECT_NO_THROW(
        mergeBlockK(write("nosso.txt", crlf(ours)), write("folha.txt", crlf(payroll)), m_dir / "o.txt"));
}

struct Refusal {
    const char* name;
    std::vector<std::string> ours;
    std::vector<std::string> payroll;
    std::string message;
};

std::vector<std::string> withoutBlockKData(std::vector<std::string> payroll) {
    payroll.erase(payroll.begin() + 4, payroll.begin() + 9);
    return payroll;
}

TEST_F(BlockKMerge, RefusalsNameBothValuesAndWriteNothing) {
    const std::vector<Refusal> cases = {
        {"COFIS", edited(kOurs, 0, "0000|P|12345678000199||||SP||3550308|||1|01012013|31122013|004|61|2"),
         kPayroll,
         "O arquivo MANAD é do leiaute COFIS 34/2012 (versão 004), que não tem bloco K: só os arquivos das "
         "opções 0 "
         "e 1 (leiaute 003) recebem o bloco K da folha de pagamento."},
        {"nosso já com bloco K", kMerged, kPayroll,
         "O arquivo MANAD já tem bloco K com dados (7 linhas): junte a folha a um arquivo gerado sem ela."},
        {"folha de outro leiaute", kOurs,
         edited(kPayroll, 0, "0000|F|12345678000199||||SP||3550308|||1|01032013|31032013|002|61|2"),
         "O arquivo da folha não é do leiaute 003 (IN SRP 12/2006): o 0000 traz a versão \"002\"."},
        {"outro CNPJ", kOurs,
         edited(kPayroll, 0, "0000|F|99888777000166||||SP||3550308|||1|01032013|31032013|003|61|2"),
         "O CNPJ do arquivo da folha (99888777000166) é diferente do CNPJ do arquivo MANAD "
         "(12345678000199)."},
        {"outro período", kOurs,
         edited(kPayroll, 0, "0000|F|12345678000199||||SP||3550308|||1|01122012|31012013|003|61|2"),
         "O período do arquivo da folha (01/12/2012 a 31/01/2013) não está dentro do período do arquivo "
         "MANAD "
         "(01/01/2013 a 31/12/2013): as competências da folha devem ser meses do período do arquivo."},
        {"folha sem dados no bloco K", kOurs, withoutBlockKData(kPayroll),
         "O arquivo da folha não tem bloco K com dados (nenhum registro K além de K001 e K990)."},
        {"folha sem K001", kOurs, edited(kPayroll, 3, "K005|0"),
         "O arquivo da folha não tem o registro K001, que abre o bloco K."},
        {"folha que não é MANAD",
         kOurs,
         {"nome;salario", "MARIA;2500"},
         "\"" + (m_dir / "folha.txt").string() +
             "\" não é um arquivo MANAD: a primeira linha não é um registro 0000"},
    };
    for (const Refusal& c : cases) {
        SCOPED_TRACE(c.name);
        const fs::path out = m_dir / "completo.txt";
        try {
            mergeBlockK(write("nosso.txt", crlf(c.ours)), write("folha.txt", crlf(c.payroll)), out);
            ADD_FAILURE() << "merged";
        } catch (const MergeRefused& e) {
            EXPECT_EQ(std::string(e.what()), c.message);
        }
        EXPECT_FALSE(fs::exists(out));
        EXPECT_EQ(std::distance(fs::directory_iterator(m_dir), fs::directory_iterator()), 2);
    }
}

TEST_F(BlockKMerge, TheOutputMayNotBeAnInput) {
    const fs::path ours = write("nosso.txt", crlf(kOurs));
    const fs::path payroll = write("folha.txt", crlf(kPayroll));
#ifdef _WIN32
    // Links need rights a Windows user rarely has; there the same file answers to any letter case.
    const fs::path alias = m_dir / "NOSSO.TXT";
#else
    const fs::path alias = m_dir / "atalho.txt";
    fs::create_symlink(ours, alias);
#endif
    for (const fs::path& out : {ours, payroll, alias}) {
        EXPECT_THROW(mergeBlockK(ours, payroll, out), MergeRefused) << out;
    }
    EXPECT_EQ(read(ours), crlf(kOurs));
    EXPECT_EQ(read(payroll), crlf(kPayroll));
}

TEST_F(BlockKMerge, TheCommandRefusesWithExit3AndWritesNothing) {
    using test::runCommand;
    using test::shellQuoted;
    const std::string manad = shellQuoted((fs::path(MANAD_BINARY_DIR) / "src" / "manad").string());
    const fs::path ours = write("nosso.txt", crlf(kOurs));
    const fs::path other = write(
        "folha.txt",
        crlf(edited(kPayroll, 0, "0000|F|99888777000166||||SP||3550308|||1|01032013|31032013|003|61|2")));
    const fs::path out = m_dir / "completo.txt";
    const auto r = runCommand(manad + " juntar " + shellQuoted(ours.string()) + " " +
                              shellQuoted(other.string()) + " -s " + shellQuoted(out.string()));
    EXPECT_EQ(r.exitCode, 3) << r.output;
    EXPECT_NE(r.output.find("Recusado: O CNPJ do arquivo da folha (99888777000166) é diferente"),
              std::string::npos)
        << r.output;
    EXPECT_FALSE(fs::exists(out));
}

TEST_F(BlockKMerge, TheCommandListsThePayrollsBlockKErrorsAndMergesOnlyWhenForced) {
    using test::runCommand;
    using test::shellQuoted;
    const std::string manad = shellQuoted((fs::path(MANAD_BINARY_DIR) / "src" / "manad").string());
    const fs::path ours = write("nosso.txt", crlf(kOurs));
    // The K300 without its K250.
    std::vector<std::string> lines = kPayroll;
    lines.erase(lines.begin() + 7);
    const fs::path payroll = write("folha.txt", crlf(lines));
    struct Case {
        const char* option;
        int exitCode;
        const char* told;
        bool written;
    };
    for (const Case& c : {Case{"", 3, "ou use --forcar para juntar assim mesmo", false},
                          Case{"--forcar", 2, "Arquivo gravado", true}}) {
        const fs::path out = m_dir / "completo.txt";
        fs::remove(out);
        const auto r =
            runCommand(manad + " juntar " + shellQuoted(ours.string()) + " " + shellQuoted(payroll.string()) +
                       " -s " + shellQuoted(out.string()) + " " + c.option);
        EXPECT_EQ(r.exitCode, c.exitCode) << r.output;
        EXPECT_NE(r.output.find("Bloco K do arquivo da folha \"" + payroll.string() + "\": "),
                  std::string::npos)
            << r.output;
        EXPECT_NE(r.output.find("  ERRO  linha "), std::string::npos) << r.output;
        EXPECT_NE(r.output.find(", registro K300"), std::string::npos) << r.output;
        EXPECT_NE(r.output.find(c.told), std::string::npos) << r.output;
        EXPECT_EQ(fs::exists(out), c.written) << c.option;
    }
}

}  // namespace
}  // namespace manad::merge
