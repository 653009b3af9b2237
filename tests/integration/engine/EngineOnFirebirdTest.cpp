// Runs on small embedded databases made from the suite's schema.
#include "common/DayNumber.h"
#include "support/RecordingObserver.h"
#include "support/firebird/TestDatabase.h"

#include "manad/Calendar.h"
#include "manad/Run.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace manad::test {
namespace {

// Drives manad::Run directly on small embedded Firebird databases built from kScenario, then
// compares the text file it writes line by line. The fixture fixes today's date and gives each
// test its own output path, named after the test and deleted afterwards. inputs() fills the run
// fields every test shares, and execute() builds a Run on the database with the fixture's
// observer, parameter store and settings. lines() splits the file on CR LF, and
// expectClosingCounts() checks that the block 9 totals agree with the lines written. The scenario
// holds one CADCLI row and two TABEMPRESA entities; the second has no postal code but has a fax.
const char* const kScenario = R"(
INSERT INTO CADCLI (DB, EMPRESA, CLNT1, CGC, EST, MEXER)
  VALUES (1, 1, 'PREFEITURA MUNICIPAL DE SÃO JOÃO', '12.345.678/0001-99', 'SP', '2023');
INSERT INTO TABEMPRESA (EMPRESA, NOME, CGC, NOME_CONT, CPF_CONT, CRC_CONT, ENDERECO, BAIRRO, CEP, FONE, FAX)
  VALUES (1, 'PREFEITURA MUNICIPAL DE SÃO JOÃO', '12.345.678/0001-99', 'MARIA CONTADORA', '123.456.789-09',
          'SP-123456/O', 'RUA DAS FLORES, 10', 'CENTRO', '01234-567', '(11) 3333-4444', NULL);
INSERT INTO TABEMPRESA (EMPRESA, NOME, CGC, NOME_CONT, CPF_CONT, CRC_CONT, ENDERECO, BAIRRO, CEP, FONE, FAX)
  VALUES (2, 'CÂMARA MUNICIPAL', '98.765.432/0001-10', 'JOSÉ', '987.654.321-00', 'SP-654321/O',
          'PRAÇA DA MATRIZ, 1', 'CENTRO', NULL, '(11) 3333-5555', '(11) 3333-5556');
)";

// The expected 0100 line. None of its values appear in kScenario's rows.
const std::string kLine0100 =
    "0100|Quorvane Sistemas|Analista Programador|01012007||07412589000184|52998224725|11 3456 7890|11 3456 "
    "7890|"
    "suporte@quorvane.example";

class EngineOnFirebird : public ::testing::Test {
protected:
    void SetUp() override {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        m_path = TestDatabase::workDir() / (std::string("engine-") + info->name() + ".txt");
        // A fixed today keeps any date the run derives from the current day the same on every
        // machine.
        settings.today = [] { return common::toDayNumber({2026, 12, 12}); };
    }
    // remove on a missing file returns false without throwing, so a test that expects no file
    // still tears down cleanly.
    void TearDown() override { std::filesystem::remove(m_path); }

    RunInputs inputs(int option) const {
        RunInputs in;
        in.option = option;
        in.referencia = "00 - ANUAL";
        in.ibge = "3550308";
        in.caminho = m_path.string();
        in.mexer = "2023";
        return in;
    }

    // Builds a new Run on each call, while the observer, params and settings members stay the same
    // across calls within one test.
    RunEnd execute(TestDatabase& database, const RunInputs& in) {
        manad::Run run(database.database(), observer, params, settings);
        return run.execute(in);
    }

    std::vector<std::string> lines() const {
        std::ifstream f(m_path, std::ios::binary);
        std::ostringstream s;
        s << f.rdbuf();
        const std::string bytes = s.str();
        // Records a failure when the file does not end in CR LF; the split below still runs either
        // way.
        EXPECT_TRUE(bytes.size() >= 2 && bytes.substr(bytes.size() - 2) == "\r\n");
        std::vector<std::string> out;
        for (std::size_t start = 0; start < bytes.size();) {
            std::size_t end = bytes.find("\r\n", start);
            if (end == std::string::npos) end = bytes.size();
            out.push_back(bytes.substr(start, end - start));
            // Skips the two-byte CR LF. When none is left, end is the size and start passes it, so
            // "A\r\nB\r\n" gives "A" and "B" with no empty last element.
            start = end + 2;
        }
        return out;
    }

    // 9999 counts the file, 9990 the lines of block 9, each 9900 the lines of its register.
    static void expectClosingCounts(const std::vector<std::string>& all) {
        ASSERT_GE(all.size(), 2u);
        // Counts every line starting with '9', the 9990 and 9999 lines included. In
        // Block0WithoutEntity these are 9001, eleven 9900 lines, 9990 and 9999, which makes 14.
        const auto nines =
            std::count_if(all.begin(), all.end(), [](const std::string& l) { return l[0] == '9'; });
        EXPECT_EQ(all.back(), "9999|" + std::to_string(all.size()));
        EXPECT_EQ(all[all.size() - 2], "9990|" + std::to_string(nines));
        for (const auto& l : all) {
            // code is the four characters after "9900|", and n is the number of lines starting
            // with it. "9900|9900|11" holds when eleven lines start with 9900.
            if (l.rfind("9900|", 0) != 0) continue;
            const std::string code = l.substr(5, 4);
            const auto n = std::count_if(all.begin(), all.end(),
                                         [&](const std::string& x) { return x.rfind(code, 0) == 0; });
            EXPECT_EQ(l, "9900|" + code + "|" + std::to_string(n));
        }
    }

    RecordingObserver observer;
    RecordingParameterStore params;
    EngineSettings settings;
    std::filesystem::path m_path;
};

TEST_F(EngineOnFirebird, Block0WithoutEntity) {
    TestDatabase database(kScenario);
    ASSERT_EQ(execute(database, inputs(1)).outcome, Outcome::Success);
    const std::vector<std::string> expected = {
        "0000|PREFEITURA MUNICIPAL DE S\xC3O "
        "JO\xC3O|12345678000199||||SP||3550308|||1|01012023|31122023|003|61|2",
        "0001|0",
        "0050|MARIA CONTADORA|12345678000199|12345678909|SP-123456/O|01012023|31122023|RUA DAS FLORES, "
        "10|||CENTRO|"
        "01234567|SP|||(11) 3333-4444||",
        kLine0100,
        "0990|5",
        "K001|1",
        "K990|2",
        "9001|0",
        "9900|0000|1",
        "9900|0001|1",
        "9900|0050|1",
        "9900|0100|1",
        "9900|0990|1",
        "9900|K001|1",
        "9900|K990|1",
        "9900|9001|1",
        "9900|9900|11",
        "9900|9990|1",
        "9900|9999|1",
        "9990|14",
        "9999|21",
    };
    EXPECT_EQ(lines(), expected);
}

TEST_F(EngineOnFirebird, Block0WithEntityAndAMissingPostalCode) {
    TestDatabase database(kScenario);
    RunInputs in = inputs(2);
    in.empresa = "2";
    // Entity 2 has a NULL CEP, and the run ends WithErrors instead of Success.
    EXPECT_EQ(execute(database, in).outcome, Outcome::WithErrors);
    const auto all = lines();
    ASSERT_GE(all.size(), 5u);
    EXPECT_EQ(all[0],
              "0000|C\xC2MARA MUNICIPAL|98765432000110||||SP||3550308|||1|01012023|31122023|004|61|2");
    // Another entity than the installation's own: no state in field 13.
    EXPECT_EQ(all[2],
              "0050|JOS\xC9|98765432000110|98765432100|SP-654321/O|01012023|31122023|PRA\xC7"
              "A DA MATRIZ, 1|||CENTRO|"
              "||||(11) 3333-5555|(11) 3333-5556|");
    EXPECT_EQ(all[4], "0990|5");
    const std::vector<std::string> problem = {
        "====================== PROBLEMA ===================================",
        "CEP da Entidade não informado"};
    // std::search requires the banner and the message to be adjacent and in this order in the
    // observer's log.
    EXPECT_NE(std::search(observer.log.begin(), observer.log.end(), problem.begin(), problem.end()),
              observer.log.end());
}

TEST_F(EngineOnFirebird, FullRunOfEachOption) {
    TestDatabase database(kScenario);
    for (const auto& [option, year] :
         std::vector<std::pair<int, std::string>>{{0, "2023"}, {1, "2023"}, {1, "2011"}, {2, "2023"}}) {
        SCOPED_TRACE(std::to_string(option) + "/" + year);
        RunInputs in = inputs(option);
        in.mexer = year;
        const RunEnd end = execute(database, in);
        EXPECT_TRUE(end.outcome == Outcome::Success || end.outcome == Outcome::WithErrors) << end.message;
        const auto all = lines();
        expectClosingCounts(all);
        const bool hasK = std::find(all.begin(), all.end(), "K001|1") != all.end();
        const bool hasL = std::find(all.begin(), all.end(), "L001|0") != all.end();
        const bool hasI = std::find(all.begin(), all.end(), "I001|0") != all.end();
        EXPECT_EQ(hasK, option != 2);
        EXPECT_EQ(hasL, option != 1);
        EXPECT_EQ(hasI, option == 1 && year == "2011");
        EXPECT_EQ(all.at(4), "0990|5");
    }
}

TEST_F(EngineOnFirebird, AMonthWithoutBalancesIsRefused) {
    TestDatabase database(kScenario);
    RunInputs in = inputs(0);
    in.referencia = "05 - Maio";
    const RunEnd end = execute(database, in);
    // May has no rows in CONPLA_TCE_MES: the run is refused and no output file is created.
    EXPECT_EQ(end.outcome, Outcome::Refused);
    EXPECT_EQ(end.title, "Geração Com Problemas!!!");
    EXPECT_FALSE(std::filesystem::exists(m_path));

    // After one balance row for month 5 is added, the same inputs with empresa "1" are no longer
    // refused, and the file starts with register 0000.
    database.run("INSERT INTO CONPLA_TCE_MES (MES, UG, BALCO) VALUES (5, 1, '111111');");
    in.empresa = "1";
    EXPECT_NE(execute(database, in).outcome, Outcome::Refused);
    EXPECT_EQ(lines().at(0).substr(0, 5), "0000|");
}

}  // namespace
}  // namespace manad::test
