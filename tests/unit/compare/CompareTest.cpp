// Two hand-written MANAD files compared: each case asserts the whole report a user reads.
#include "common/Utf8Path.h"
#include "manad/compare/Comparison.h"
#include "manad/compare/ComparisonReport.h"
#include "support/Command.h"

#include <gtest/gtest.h>

#include <array>
#include <filesystem>
#include <fstream>
#include <map>

namespace manad::compare {
namespace {

namespace fs = std::filesystem;

// The lines of a small option-0 file; cases edit a copy. Counts in 9900 are not what the
// comparison looks at unless a case changes them.
const std::vector<std::string> kBase = {
    "0000|PREFEITURA DE EXEMPLO|12345678000199||||SP||3550308|||1|01012013|31122013|003|61|2",
    "0001|0",
    "0100|SOFT|Analista Programador|01012007||11222333000181|12345678909|11 5555|11 5555|a@b.c",
    "0990|4",
    "K001|1",
    "K990|2",
    "L001|0",
    "L050|1|0102|04|122|0001|0|2001|339030|01000||123|15012013|100,00|D|55|MATERIAL DE EXPEDIENTE",
    "L050|1|0102|04|122|0001|0|2001|339030|01000||124|16012013|200,00|D|56|COMBUSTIVEL",
    "L050|1|0102|04|122|0001|0|2001|339030|01000||124|20012013|50,00|C|56|ANULACAO",
    "L100|123|1|20012013|100,00|D|MATERIAL DE EXPEDIENTE",
    "L990|6",
    "9001|0",
    "9900|L050|3",
    "9990|3",
    "9999|16",
};

const char* kHeader =
    "Comparação de arquivos MANAD\n"
    "Antigo: antigo.txt\n"
    "        IN SRP 12/2006 - Órgãos Públicos, 16 linha(s), 01/01/2013 a 31/12/2013, CNPJ 12345678000199, "
    "PREFEITURA DE EXEMPLO\n"
    "Novo:   novo.txt\n"
    "        IN SRP 12/2006 - Órgãos Públicos, 16 linha(s), 01/01/2013 a 31/12/2013, CNPJ 12345678000199, "
    "PREFEITURA DE EXEMPLO\n";

// The counts table of the base file's registers: added, removed, changed and equal lines; every
// register is one equal line unless `rows` says otherwise.
std::string table(const std::map<std::string, std::array<int, 4>>& rows) {
    std::string out = "\nRegistro   Incluídas  Excluídas  Alteradas     Iguais\n";
    for (const char* code : {"0000", "0001", "0100", "0990", "K001", "K990", "L001", "L050", "L100", "L990",
                             "9001", "9900", "9990", "9999"}) {
        auto it = rows.find(code);
        const std::array<int, 4> n = it != rows.end() ? it->second : std::array<int, 4>{0, 0, 0, 1};
        out += code + std::string(5, ' ');
        for (int v : n) {
            const std::string text = std::to_string(v);
            out += std::string(11 - text.size(), ' ') + text;
        }
        out += "\n";
    }
    return out;
}

const std::array<int, 4> kL050Equal = {0, 0, 0, 3};

class CompareFiles : public ::testing::Test {
protected:
    void SetUp() override {
        m_dir = fs::path(MANAD_BINARY_DIR) / "test-work" / "compare" /
                ::testing::UnitTest::GetInstance()->current_test_info()->name();
        fs::remove_all(m_dir);
        fs::create_directories(m_dir);
    }

    fs::path write(const std::string& name, const std::vector<std::string>& lines) {
        const fs::path path = m_dir / name;
        std::ofstream out(path, std::ios::binary);
        for (const std::string& l : lines) out << l << "\r\n";
        return path;
    }

    // The report with the folder left out of the paths, as the expected texts are written.
    std::string report(const std::vector<std::string>& older, const std::vector<std::string>& newer,
                       bool* equal = nullptr) {
        const Comparison c = compareFiles(write("antigo.txt", older), write("novo.txt", newer));
        if (equal) *equal = c.equal();
        std::string text = comparisonText(c);
        const std::string prefix = (m_dir / "").string();
        for (std::size_t at; (at = text.find(prefix)) != std::string::npos;) text.erase(at, prefix.size());
        return text;
    }

    fs::path m_dir;
};

std::vector<std::string> edited(std::vector<std::string> lines, std::size_t index, std::string line) {
    lines[index] = std::move(line);
    return lines;
}

TEST_F(CompareFiles, IdenticalFilesAreEqual) {
    bool equal = false;
    EXPECT_EQ(report(kBase, kBase, &equal),
              kHeader + table({{"L050", kL050Equal}}) + "\nResultado: os arquivos são iguais.\n");
    EXPECT_TRUE(equal);
}

TEST_F(CompareFiles, ReorderedLinesAreEqual) {
    std::vector<std::string> reordered = kBase;
    std::swap(reordered[7], reordered[9]);
    bool equal = false;
    EXPECT_EQ(report(kBase, reordered, &equal),
              kHeader + table({{"L050", kL050Equal}}) + "\nResultado: os arquivos são iguais.\n");
    EXPECT_TRUE(equal);
}

TEST_F(CompareFiles, AnAmountChangedInL050) {
    const auto newer = edited(
        kBase, 7,
        "L050|1|0102|04|122|0001|0|2001|339030|01000||123|15012013|150,00|D|55|MATERIAL DE EXPEDIENTE");
    bool equal = true;
    EXPECT_EQ(
        report(kBase, newer, &equal),
        kHeader + table({{"L050", {0, 0, 1, 2}}}) +
            "\nRegistro L050 (chave: entidade, empenho; linhas da mesma chave comparadas como "
            "multiconjunto)\n"
            "  alterada: entidade=1, empenho=123 (linha 8 → linha 8)\n"
            "      campo 14 (valor): 100,00 → 150,00\n"
            "\nResultado: os arquivos diferem: 0 linha(s) incluída(s), 0 excluída(s), 1 alterada(s).\n");
    EXPECT_FALSE(equal);
}

TEST_F(CompareFiles, OneAnnulmentOfACommitmentChangedLeavesItsOtherLineEqual) {
    const auto newer =
        edited(kBase, 9, "L050|1|0102|04|122|0001|0|2001|339030|01000||124|21012013|60,00|C|56|ANULACAO");
    EXPECT_EQ(
        report(kBase, newer),
        kHeader + table({{"L050", {0, 0, 1, 2}}}) +
            "\nRegistro L050 (chave: entidade, empenho; linhas da mesma chave comparadas como "
            "multiconjunto)\n"
            "  alterada: entidade=1, empenho=124 (linha 10 → linha 10)\n"
            "      campo 13 (data): 20012013 → 21012013\n"
            "      campo 14 (valor): 50,00 → 60,00\n"
            "\nResultado: os arquivos diferem: 0 linha(s) incluída(s), 0 excluída(s), 1 alterada(s).\n");
}

TEST_F(CompareFiles, ACommitmentAddedAndOneRemoved) {
    const auto newer =
        edited(kBase, 7, "L050|1|0102|04|122|0001|0|2001|339030|01000||125|17012013|300,00|D|57|PNEUS");
    EXPECT_EQ(
        report(kBase, newer),
        kHeader + table({{"L050", {1, 1, 0, 2}}}) +
            "\nRegistro L050 (chave: entidade, empenho; linhas da mesma chave comparadas como "
            "multiconjunto)\n"
            "  incluída: entidade=1, empenho=125 (linha 8)\n"
            "      L050|1|0102|04|122|0001|0|2001|339030|01000||125|17012013|300,00|D|57|PNEUS\n"
            "  excluída: entidade=1, empenho=123 (linha 8)\n"
            "      L050|1|0102|04|122|0001|0|2001|339030|01000||123|15012013|100,00|D|55|MATERIAL DE "
            "EXPEDIENTE\n"
            "\nResultado: os arquivos diferem: 1 linha(s) incluída(s), 1 excluída(s), 0 alterada(s).\n");
}

TEST_F(CompareFiles, DifferentPeriodsAreSaidFirstAndTheComparisonGoesOn) {
    const auto newer = edited(
        kBase, 0, "0000|PREFEITURA DE EXEMPLO|12345678000199||||SP||3550308|||1|01012013|31012013|003|61|2");
    std::string expected = kHeader;
    expected.replace(expected.rfind("31/12/2013"), 10, "31/01/2013");
    EXPECT_EQ(
        report(kBase, newer),
        expected +
            "\nAviso: Os arquivos cobrem períodos diferentes (01/01/2013 a 31/12/2013 e 01/01/2013 a "
            "31/01/2013): a comparação continua.\n" +
            table({{"0000", {0, 0, 1, 0}}, {"L050", kL050Equal}}) +
            "\nRegistro 0000\n"
            "  alterada: (linha 1 → linha 1)\n"
            "      campo 14 (data final): 31122013 → 31012013\n"
            "\nResultado: os arquivos diferem: 0 linha(s) incluída(s), 0 excluída(s), 1 alterada(s).\n");
}

TEST_F(CompareFiles, A9900CountChanged) {
    const auto newer = edited(kBase, 13, "9900|L050|4");
    EXPECT_EQ(
        report(kBase, newer),
        kHeader + table({{"L050", kL050Equal}, {"9900", {0, 0, 1, 0}}}) +
            "\nRegistro 9900 (chave: registro)\n"
            "  alterada: registro=L050 (linha 14 → linha 14)\n"
            "      campo 3 (quantidade de linhas): 3 → 4\n"
            "\nResultado: os arquivos diferem: 0 linha(s) incluída(s), 0 excluída(s), 1 alterada(s).\n");
}

TEST_F(CompareFiles, AFileThatIsNotManadIsRefusedByName) {
    const fs::path good = write("antigo.txt", kBase);
    const fs::path bad = write("planilha.csv", {"conta;valor", "1;2"});
    try {
        compareFiles(good, bad);
        FAIL() << "a file that is not MANAD was compared";
    } catch (const NotManadFile& e) {
        EXPECT_EQ(std::string(e.what()),
                  "\"" + bad.string() + "\" não é um arquivo MANAD: a primeira linha não é um registro 0000");
    }
}

TEST_F(CompareFiles, UnknownRegistersAndMissingKeyFieldsAreComparedWhole) {
    std::vector<std::string> older = kBase, newer = kBase;
    older.insert(older.begin() + 5, "XPTO|A|1");
    newer.insert(newer.begin() + 5, "XPTO|A|2");
    newer[11] = "L100|123";  // the settlement number, part of the key, is missing
    const std::string text = report(older, newer);
    EXPECT_NE(text.find("Registro XPTO (sem chave conhecida: linhas comparadas inteiras)\n"
                        "  incluída: (linha 6)\n"
                        "      XPTO|A|2\n"
                        "  excluída: (linha 6)\n"
                        "      XPTO|A|1\n"),
              std::string::npos)
        << text;
    EXPECT_NE(
        text.find(
            "Registro L100 (chave: empenho, liquidação)\n"
            "  observação: arquivo novo, linha 12: o campo 3 (liquidação) da chave não existe; a linha é "
            "comparada inteira\n"
            "  incluída: empenho=123 (linha 12)\n"
            "      L100|123\n"
            "  excluída: empenho=123, liquidação=1 (linha 12)\n"),
        std::string::npos)
        << text;
}

TEST_F(CompareFiles, AnIInSrpAndACofisFileMeetOnTheCommitmentNumber) {
    std::vector<std::string> cofis = kBase;
    cofis[0] = "0000|PREFEITURA DE EXEMPLO|12345678000199||||SP||3550308|||1|01012013|31122013|004|61|2";
    cofis.erase(cofis.begin() + 4, cofis.begin() + 6);  // no block K
    cofis[5] = "L050|1|0102|04|122|0001|2001|339030|01000|123|15012013|100,00|O|55|MATERIAL DE EXPEDIENTE";
    cofis[6] = "L050|1|0102|04|122|0001|2001|339030|01000|124|16012013|150,00|O|56|COMBUSTIVEL";
    cofis.erase(cofis.begin() + 7);
    const Comparison c = compareFiles(write("antigo.txt", kBase), write("cofis.txt", cofis));
    const RegisterDiff& l050 = *std::find_if(c.registers.begin(), c.registers.end(),
                                             [](const RegisterDiff& r) { return r.code == "L050"; });
    // 123 agrees in every field both layouts have; 124's first line pairs with the COFIS line.
    EXPECT_EQ(l050.equal, 1u);
    EXPECT_EQ(l050.changed, 1u);
    EXPECT_EQ(l050.removed, 1u);
    ASSERT_EQ(l050.details.size(), 2u);
    ASSERT_EQ(l050.details[0].fields.size(), 1u);
    EXPECT_EQ(l050.details[0].fields[0].field, 12);
    EXPECT_EQ(l050.details[0].fields[0].name, "valor");
    EXPECT_EQ(l050.details[0].fields[0].before, "200,00");
    EXPECT_EQ(l050.details[0].fields[0].after, "150,00");
    EXPECT_EQ(c.warnings.size(), 1u);
}

// The command's exit codes and its refusal to overwrite what it compares.
TEST_F(CompareFiles, CommandExitCodes) {
    using test::runCommand;
    using test::shellQuoted;
    const std::string manad = shellQuoted((fs::path(MANAD_BINARY_DIR) / "src" / "manad").string());
    const fs::path a = write("a.txt", kBase);
    const fs::path b = write("b.txt", edited(kBase, 13, "9900|L050|4"));
    const fs::path csv = write("c.csv", {"x;y"});
    const std::string qa = shellQuoted(a.string()), qb = shellQuoted(b.string());
    EXPECT_EQ(runCommand(manad + " comparar " + qa + " " + qa).exitCode, 0);
    EXPECT_EQ(runCommand(manad + " comparar " + qa + " " + qb).exitCode, 1);
    EXPECT_EQ(runCommand(manad + " comparar " + qa + " " + shellQuoted(csv.string())).exitCode, 2);
    EXPECT_EQ(runCommand(manad + " comparar " + qa + " " + shellQuoted((m_dir / "nao-existe.txt").string()))
                  .exitCode,
              2);
    const auto refused = runCommand(manad + " comparar " + qa + " " + qb + " --json " + qb);
    EXPECT_EQ(refused.exitCode, 2);
    std::ifstream still(b, std::ios::binary);
    std::string first;
    std::getline(still, first);
    EXPECT_EQ(first, kBase[0] + "\r");
    const fs::path json = m_dir / "r.json";
    EXPECT_EQ(
        runCommand(manad + " comparar " + qa + " " + qb + " --json " + shellQuoted(json.string())).exitCode,
        1);
    std::ifstream in(json);
    const std::string text((std::istreambuf_iterator<char>(in)), {});
    EXPECT_NE(text.find("\"fields\": [{\"field\": 3, \"name\": \"quantidade de linhas\", \"old\": \"3\", "
                        "\"new\": \"4\"}]"),
              std::string::npos)
        << text;
}

// Names with accents reach the command as typed, and come back the same way in its messages.
TEST_F(CompareFiles, CommandTakesNamesWithAccents) {
    using common::pathFromUtf8;
    using test::runCommand;
    using test::shellQuoted;
    const std::string manad = shellQuoted((fs::path(MANAD_BINARY_DIR) / "src" / "manad").string());
    const std::string folder = common::utf8Of(m_dir) + "/";
    fs::rename(write("a.txt", kBase), pathFromUtf8(folder + "exercício anterior.txt"));
    fs::rename(write("b.txt", edited(kBase, 13, "9900|L050|4")), pathFromUtf8(folder + "retificação.txt"));
    const std::string older = shellQuoted(folder + "exercício anterior.txt");
    const std::string newer = shellQuoted(folder + "retificação.txt");

    const auto compared = runCommand(manad + " comparar " + older + " " + newer + " --json " +
                                     shellQuoted(folder + "comparação.json"));
    EXPECT_EQ(compared.exitCode, 1) << compared.output;
    EXPECT_TRUE(fs::exists(pathFromUtf8(folder + "comparação.json")));

    const auto missing =
        runCommand(manad + " comparar " + older + " " + shellQuoted(folder + "ausência.txt"));
    EXPECT_EQ(missing.exitCode, 2);
    EXPECT_NE(missing.output.find("ausência.txt"), std::string::npos) << missing.output;
}

}  // namespace
}  // namespace manad::compare
