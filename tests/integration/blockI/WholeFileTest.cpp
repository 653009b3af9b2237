// A whole file of option 1 for the exercise 2011: block I between blocks 0 and K, and
// block 9 listing its eight registers.
#include "integration/blockI/BlockIFixture.h"

namespace manad::test {
namespace {

TEST_F(BlockIRun, WholeFileOfOption1In2011) {
    TestDatabase database(std::string(kInstallation2011) + R"(
INSERT INTO CONPLA_TCE (BALCO, TITCO, TIPO, D_C, N1, N2) VALUES ('1', 'Ativo', 'S', 'D', '1', NULL);
INSERT INTO CONPLA_TCE (BALCO, TITCO, TIPO, D_C, N1, N2) VALUES ('110101', 'Caixa', 'A', 'D', '1', '110101');
INSERT INTO VINCODIGO (VINGRUPO, VINCODIGO, VINCODIGONOME) VALUES ('01', '001', 'Saúde');
INSERT INTO CONPLA_TCE_MES (MES, UG, BALCO, SALDO_INICIAL, DEBIT, CREDI, SALDO_FINAL)
  VALUES (1, 1, '110101', 0, 100, 0, 100);
INSERT INTO CONDIA_TCE (UG, DATAE, BALCO, VINGRUPO, VINCODIGO, DEBIT, CREDI, SEQUENCIA, IE, DISCRI)
  VALUES (1, '2011-01-10', '110101', '01', '001', 100, 0, 1, 2, 'Venda à vista');
)");
    const RunEnd end = execute(database, inputs());
    EXPECT_EQ(end.outcome, Outcome::Success) << end.message;
    // The scenario's CNPJ has wrong check digits and its one entry has no credit side: both
    // are warnings, which leave the outcome as it is.
    EXPECT_EQ(validation.errors(), 0u) << findingsText(validation);
    EXPECT_EQ(validation.counts[static_cast<std::size_t>(validator::Check::TaxNumber)], 2u);
    EXPECT_EQ(validation.counts[static_cast<std::size_t>(validator::Check::DayBalance)], 1u);
    EXPECT_EQ(observer.notices, std::vector<std::string>{"Esse arquivo é apenas para empresas privadas!"});

    const std::vector<std::string> expected = {
        "0000",
        "0001|0",
        "0050",
        "0100",
        "0990|5",
        "I001|0",
        "I005|G|110101",
        "I050|01012011|1|S|1|1||ATIVO",
        "I050|01012011|1|A|2|110101|1|CAIXA",
        "I100|01012011|01001|SAUDE",
        "I150|110101|012011|0,00|D|100,00|0,00|100,00|D",
        "I200|10012011|110101|01001||100,00|D|1|1|N|VENDA A VISTA",
        "I250|122011|110101|100,00|D",
        "I990|9",
        "K001|1",
        "K990|2",
        "9001|0",
        "9900|0000|1",
        "9900|0001|1",
        "9900|0050|1",
        "9900|0100|1",
        "9900|0990|1",
        "9900|I001|1",
        "9900|I005|1",
        "9900|I050|2",
        "9900|I100|1",
        "9900|I150|1",
        "9900|I200|1",
        "9900|I250|1",
        "9900|I990|1",
        "9900|K001|1",
        "9900|K990|1",
        "9900|9001|1",
        "9900|9900|19",
        "9900|9990|1",
        "9900|9999|1",
        "9990|22",
        "9999|38",
    };
    auto actual = lines();
    // Block 0's own fields are that block's business; here only its place and count matter.
    for (std::size_t i : {0u, 2u, 3u})
        if (i < actual.size()) actual[i] = actual[i].substr(0, 4);
    EXPECT_EQ(actual, expected);
}

}  // namespace
}  // namespace manad::test
