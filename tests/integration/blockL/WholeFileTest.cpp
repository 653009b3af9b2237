// One whole file per public-body option on a scenario where every block L register has
// lines: the closing counts and the 9900 list are worked out by hand from the scenario.
#include "BlockLFile.h"
#include "Scenario.h"

#include <gmock/gmock.h>

#include <algorithm>

namespace manad::test {
namespace {

using ::testing::ElementsAreArray;

// Revenue, a settlement and a payment for commitment 1, so that L100 to L200 have lines.
const char* const kMovements = R"(
UPDATE CADCLI SET NIVEL_RECEITA = 8;
INSERT INTO TABRECEITA (CODRE, NOME) VALUES ('1.1.1.2.50.0.1.00', 'IMPOSTO SOBRE SERVIÇOS');
INSERT INTO RECDIS (FICHA, EMPRESA, CODRE, VINGRUPO, VINCODIGO, EXTRA, ORCADA)
  VALUES (1, 1, '1.1.1.2.50.0.1.00', '01', '100', 'N', 10000.00);
INSERT INTO RECLAN (ID, FICHA, DATAE, VALOR) VALUES (1, 1, '2023-03-15', 500.00);
INSERT INTO DESLIQ (PKLIQ, PKEMP, NUMSUB, DATAE, VADEM) VALUES (1, 1, 1, '2023-02-20', 1000.00);
INSERT INTO DESCON (CONTA, NOME, BALCO_TCE, EMPRESA) VALUES (1, 'BANCO', '1.1.1.1.1.01', 1);
INSERT INTO RATEIO_PAGAMENTO (ID, PKEMP, NEMPG, NUMSUB, DTLAN, VALOR, CONTA)
  VALUES (1, 1, 1, 1, '2023-03-01', 1000.00, 1);
)";

class WholeFile : public BlockLFile {
protected:
    // The check of the file finds no error; its only warnings are the scenario's made-up
    // CNPJ and CPF numbers.
    void expectValid() {
        EXPECT_EQ(validation.errors(), 0u) << findingsText(validation);
        EXPECT_EQ(validation.warnings(),
                  validation.counts[static_cast<std::size_t>(validator::Check::TaxNumber)])
            << findingsText(validation);
    }

    // The 9900 lines must be the expected ones, and each must match the lines of its
    // register in the file.
    void expectCounts(const std::vector<std::string>& all, const std::vector<std::string>& expected9900) {
        EXPECT_THAT(linesOf(all, "9900|"), ElementsAreArray(expected9900));
        for (const auto& l : expected9900) {
            const std::string code = l.substr(5, 4);
            const auto n = std::count_if(all.begin(), all.end(),
                                         [&](const std::string& x) { return x.rfind(code, 0) == 0; });
            EXPECT_EQ(l.substr(10), std::to_string(n)) << code;
        }
    }
};

// Without an entity: L050 has the six budgetary commitments of 2023 that are not
// reserves; L250 groups allocations 1 and 6 (same classification and element).
TEST_F(WholeFile, SrpLayoutForEveryEntity) {
    TestDatabase database(kTablesScenario);
    database.run(kMovements);
    const auto all = generate(database, 0);
    expectCounts(
        all, {
                 "9900|0000|1",  "9900|0001|1", "9900|0050|1", "9900|0100|1", "9900|0990|1", "9900|K001|1",
                 "9900|K990|1",  "9900|L001|1", "9900|L050|6", "9900|L100|1", "9900|L150|1", "9900|L200|1",
                 "9900|L250|6",  "9900|L350|3", "9900|L400|4", "9900|L450|2", "9900|L500|2", "9900|L550|2",
                 "9900|L600|1",  "9900|L650|4", "9900|L700|4", "9900|L750|6", "9900|L990|1", "9900|9001|1",
                 "9900|9900|27", "9900|9990|1", "9900|9999|1",
             });
    EXPECT_THAT(linesOf(all, "L990"), ElementsAreArray({"L990|45"}));
    ASSERT_GE(all.size(), 2u);
    EXPECT_EQ(all[all.size() - 2], "9990|30");
    EXPECT_EQ(all.back(), "9999|82");
    expectValid();
}

// For entity 1: its five commitments, its four expense groups, its two budget units and
// five suppliers; the tables without entity condition stay whole.
TEST_F(WholeFile, CofisLayoutForOneEntity) {
    TestDatabase database(kTablesScenario);
    database.run(kMovements);
    const auto all = generate(database, 2, "1");
    expectCounts(
        all, {
                 "9900|0000|1", "9900|0001|1", "9900|0050|1", "9900|0100|1", "9900|0990|1", "9900|L001|1",
                 "9900|L050|5", "9900|L100|1", "9900|L150|1", "9900|L180|1", "9900|L200|1", "9900|L250|4",
                 "9900|L350|3", "9900|L400|2", "9900|L450|2", "9900|L500|2", "9900|L550|2", "9900|L650|4",
                 "9900|L700|4", "9900|L750|5", "9900|L800|1", "9900|L990|1", "9900|9001|1", "9900|9900|26",
                 "9900|9990|1", "9900|9999|1",
             });
    EXPECT_THAT(linesOf(all, "L990"), ElementsAreArray({"L990|40"}));
    ASSERT_GE(all.size(), 2u);
    EXPECT_EQ(all[all.size() - 2], "9990|29");
    EXPECT_EQ(all.back(), "9999|74");
    expectValid();
}

}  // namespace
}  // namespace manad::test
