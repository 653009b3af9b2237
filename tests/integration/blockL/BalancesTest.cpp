// Revenue and expense balances of both layouts on small embedded exercises.
#include "integration/blockL/BlockLRun.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>

namespace manad::test {
namespace {

using ::testing::ElementsAre;
using ::testing::UnorderedElementsAre;

// Revenue of 2023 at levels 8 and 9. Three allocations share the level-8 code
// 1.1.1.2.5.00.00.00 under different resource links; two share 1.1.1.2.5.01.00.00 across
// entities 1 and 7; 33 collected nothing in the period; 37 is extra-budgetary.
const char* const kRevenue = R"(
INSERT INTO CADCLI (DB, EMPRESA, CLNT1, CGC, EST, MEXER, NIVEL_RECEITA)
  VALUES (1, 1, 'PREFEITURA MUNICIPAL DE VILA NOVA', '12.345.678/0001-90', 'SP', '2023', 8);
INSERT INTO TABEMPRESA (EMPRESA, NOME) VALUES (7, 'CÂMARA MUNICIPAL');

INSERT INTO TABRECEITA (CODRE, NOME) VALUES ('1.1.1.2.5.00.00.00', 'Imposto sobre a Propriedade Predial');
INSERT INTO TABRECEITA (CODRE, NOME) VALUES ('1.1.1.2.5.01.00.00', 'Multas do IPTU');
INSERT INTO TABRECEITA (CODRE, NOME) VALUES ('1.1.1.2.5.02.00.00', 'Juros do IPTU');
INSERT INTO TABRECEITA (CODRE, NOME) VALUES ('1.1.1.2.5.00.00.00.01', 'IPTU exercício corrente');

INSERT INTO RECDIS (FICHA, EMPRESA, CODRE, VINGRUPO, VINCODIGO, EXTRA, ORCADA) VALUES (31, 1, '1.1.1.2.5.00.00.00', '01', '100', 'N', 1000.00);
INSERT INTO RECDIS (FICHA, EMPRESA, CODRE, VINGRUPO, VINCODIGO, EXTRA, ORCADA) VALUES (32, 1, '1.1.1.2.5.01.00.00', '01', '100', 'N', 0);
INSERT INTO RECDIS (FICHA, EMPRESA, CODRE, VINGRUPO, VINCODIGO, EXTRA, ORCADA) VALUES (33, 1, '1.1.1.2.5.02.00.00', '01', '100', 'N', 70.00);
INSERT INTO RECDIS (FICHA, EMPRESA, CODRE, VINGRUPO, VINCODIGO, EXTRA, ORCADA) VALUES (34, 1, '1.1.1.2.5.00.00.00.01', '02', '100', 'N', 500.00);
INSERT INTO RECDIS (FICHA, EMPRESA, CODRE, VINGRUPO, VINCODIGO, EXTRA, ORCADA) VALUES (35, 1, '1.1.1.2.5.00.00.00.02', '03', '100', 'N', 0);
INSERT INTO RECDIS (FICHA, EMPRESA, CODRE, VINGRUPO, VINCODIGO, EXTRA, ORCADA) VALUES (36, 7, '1.1.1.2.5.01.00.00', '01', '100', 'N', 0);
INSERT INTO RECDIS (FICHA, EMPRESA, CODRE, VINGRUPO, VINCODIGO, EXTRA, ORCADA) VALUES (37, 1, '1.1.1.2.5.00.00.00', '09', '999', 'S', 0);

INSERT INTO RECLAN (ID, FICHA, DATAE, VALOR) VALUES (1, 31, '2023-01-15', 250.00);
INSERT INTO RECLAN (ID, FICHA, DATAE, VALOR) VALUES (2, 31, '2023-06-15', 100.00);
INSERT INTO RECLAN (ID, FICHA, DATAE, VALOR) VALUES (3, 32, '2023-02-01', -40.00);
INSERT INTO RECLAN (ID, FICHA, DATAE, VALOR) VALUES (4, 33, '2022-12-20', 70.00);
INSERT INTO RECLAN (ID, FICHA, DATAE, VALOR) VALUES (5, 34, '2023-03-01', 80.00);
INSERT INTO RECLAN (ID, FICHA, DATAE, VALOR) VALUES (6, 35, '2023-03-02', 20.00);
INSERT INTO RECLAN (ID, FICHA, DATAE, VALOR) VALUES (7, 36, '2023-03-03', 15.00);
INSERT INTO RECLAN (ID, FICHA, DATAE, VALOR) VALUES (8, 37, '2023-03-04', 99.00);
)";

// The name of the level-8 code 1.1.1.2.5.00.00.00 as the file writes it, in capitals.
const std::string kIptu = "IMPOSTO SOBRE A PROPRIEDADE PREDIAL";

// Gives these tests their own suite name. Generate's second argument picks the layout, 0 in the
// Srp tests and 2 in the Cofis tests, and its optional third names an entity.
class Balances : public BlockLRun {};

// The code loses its dots (11125000000), and the resource link is VINGRUPO plus VINCODIGO (01100).
// Allocation 31 gives a budget of 1000,00 and collects 250 + 100 = 350,00. 34 and 35 fold into the
// same level-8 code but stay apart by their links 02100 and 03100. 33 collected only in 2022 and
// is absent despite its budget of 70. 37, extra-budgetary, is absent, 32 keeps its -40, and entity
// 7's 36 gets its own line.
TEST_F(Balances, SrpRevenueAtLevelEight) {
    TestDatabase database(kRevenue);
    const auto all = generate(database, 0);
    EXPECT_THAT(linesOf(all, "L200"),
                UnorderedElementsAre("L200|2023|11125000000|1|1000,00|350,00|01100|" + kIptu + "|A|4",
                                     "L200|2023|11125000000|1|500,00|80,00|02100|" + kIptu + "|A|4",
                                     "L200|2023|11125000000|1|0,00|20,00|03100|" + kIptu + "|A|4",
                                     "L200|2023|11125010000|1|0,00|-40,00|01100|MULTAS DO IPTU|A|5",
                                     "L200|2023|11125010000|7|0,00|15,00|01100|MULTAS DO IPTU|A|5"));
}

// Cofis drops the budget column and renumbers the last digit of consecutive equal codes. The three
// 11125000000 lines become ...000, ...001 and ...002. The two 11125010000 lines become ...000 and
// ...001, although they belong to entities 1 and 7. ElementsAre fixes this order.
TEST_F(Balances, CofisRevenueRenumbersConsecutiveEqualCodes) {
    TestDatabase database(kRevenue);
    const auto all = generate(database, 2);
    EXPECT_THAT(linesOf(all, "L200"), ElementsAre("L200|2023|11125000000|1|350,00|01100|" + kIptu + "|A|4",
                                                  "L200|2023|11125000001|1|80,00|02100|" + kIptu + "|A|4",
                                                  "L200|2023|11125000002|1|20,00|03100|" + kIptu + "|A|4",
                                                  "L200|2023|11125010000|1|-40,00|01100|MULTAS DO IPTU|A|5",
                                                  "L200|2023|11125010001|7|15,00|01100|MULTAS DO IPTU|A|5"));
}

// With NIVEL_RECEITA at 10, only allocations 34 and 35 remain, with their ninth level appended:
// 1112500000001 and 1112500000002. The code ending in .02 has no row in TABRECEITA, so its name
// field is empty.
TEST_F(Balances, RevenueAtLevelNine) {
    TestDatabase database(kRevenue);
    // Changes the installation's revenue level after the scenario is loaded; the test name ties
    // the value 10 to level nine.
    database.run("UPDATE CADCLI SET NIVEL_RECEITA = 10;");
    const auto all = generate(database, 0);
    // Only codes with a ninth level remain; one of them has no name in the table.
    EXPECT_THAT(
        linesOf(all, "L200"),
        UnorderedElementsAre("L200|2023|1112500000001|1|500,00|80,00|02100|IPTU EXERCICIO CORRENTE|A|4",
                             "L200|2023|1112500000002|1|0,00|20,00|03100||A|4"));
}

// NIVEL_RECEITA is 9, but NOVO_EMENTARIO set to 'N' keeps the codes at level eight. The entity
// argument 7 then leaves only allocation 36.
TEST_F(Balances, OldRevenueClassificationStaysAtLevelEight) {
    TestDatabase database(kRevenue);
    database.run(
        "UPDATE CADCLI SET NIVEL_RECEITA = 9;"
        "INSERT INTO CONFIG_TALU (DB, MODULO, PARAMETRO, VALOR) VALUES (1, 'RECEITA', 'NOVO_EMENTARIO', "
        "'N');");
    const auto all = generate(database, 2, "7");
    EXPECT_THAT(linesOf(all, "L200"), ElementsAre("L200|2023|11125010000|7|15,00|01100|MULTAS DO IPTU|A|5"));
}

// Expense allocations of 2023: 21 gained 150,00 as a special credit (kind stored in small
// letters) and has a commitment, settlement and payment on its own element, stored with
// blanks around it; 22 gained 150,00 as a supplement; 23 lost 80,00; entity 7's 24 has
// no change at all.
const char* const kExpense = R"(
INSERT INTO CADCLI (DB, EMPRESA, CLNT1, CGC, EST, MEXER)
  VALUES (1, 1, 'PREFEITURA MUNICIPAL DE VILA NOVA', '12.345.678/0001-90', 'SP', '2023');
INSERT INTO TABEMPRESA (EMPRESA, NOME) VALUES (7, 'CÂMARA MUNICIPAL');
INSERT INTO DESDIS (FICHA, EMPRESA, PODER, ORGAO, FUNCAO, SUBFUNCAO, PROGRAMA, PROJATIV, DESDOBRO, CATEC, ESPECIAL, EXTRA, DOTAC)
  VALUES (21, 1, '02', '05', '10', '301', '0010', '2001', '0000', ' 3.3.90.30 ', 'es', 'N', 5000.00);
INSERT INTO DESDIS (FICHA, EMPRESA, PODER, ORGAO, FUNCAO, SUBFUNCAO, PROGRAMA, PROJATIV, DESDOBRO, CATEC, ESPECIAL, EXTRA, DOTAC)
  VALUES (22, 1, '02', '05', '10', '301', '0010', '2002', '0000', '3.3.90.39', 'SU', 'N', 2000.00);
INSERT INTO DESDIS (FICHA, EMPRESA, PODER, ORGAO, FUNCAO, SUBFUNCAO, PROGRAMA, PROJATIV, DESDOBRO, CATEC, ESPECIAL, EXTRA, DOTAC)
  VALUES (23, 1, '02', '05', '10', '301', '0010', '2003', '0000', '3.1.90.11', 'ES', 'N', 3000.00);
INSERT INTO DESDIS (FICHA, EMPRESA, PODER, ORGAO, FUNCAO, SUBFUNCAO, PROGRAMA, PROJATIV, DESDOBRO, CATEC, ESPECIAL, EXTRA, DOTAC)
  VALUES (24, 7, '01', '01', '01', '031', '0001', '2004', '0000', '3.3.90.30', 'EX', 'N', 0);

INSERT INTO DESALT (ID, FICHA, DATAE, VALOR) VALUES (1, 21, '2023-03-01', 150.00);
INSERT INTO DESALT (ID, FICHA, DATAE, VALOR) VALUES (2, 22, '2023-03-01', 150.00);
INSERT INTO DESALT (ID, FICHA, DATAE, VALOR) VALUES (3, 23, '2023-03-01', -80.00);

INSERT INTO DESFOR (CODIF, NOME) VALUES (100, 'PAPELARIA CENTRAL');
INSERT INTO DESPES (PKEMP, NEMPG, FICHA, CATEC, DATAE, VADEM, CODIF, TPEM) VALUES (1, 1, 21, ' 3.3.90.30 ', '2023-04-01', 400.00, 100, 'O');
INSERT INTO DESLIQ (PKLIQ, PKEMP, NUMSUB, DATAE, VADEM) VALUES (1, 1, 1, '2023-04-10', 300.00);
INSERT INTO RATEIO_PAGAMENTO (ID, PKEMP, NEMPG, NUMSUB, DTLAN, VALOR) VALUES (1, 1, 1, 1, '2023-04-20', 100.00);
)";

TEST_F(Balances, SrpExpenseChangeSlots) {
    TestDatabase database(kExpense);
    const auto all = generate(database, 0);
    EXPECT_THAT(linesOf(all, "L250"),
                UnorderedElementsAre("L250|2023|1|0205|10|301|0010|0|2001|0000|339030|000000|5000,00|150,00|"
                                     "0,00|150,00|0,00|0,00|0,00|0,00|"
                                     "400,00|300,00|100,00|0,00",
                                     "L250|2023|1|0205|10|301|0010|0|2002|0000|339039|000000|2000,00|150,00|"
                                     "150,00|0,00|0,00|0,00|0,00|0,00|"
                                     "0,00|0,00|0,00|0,00",
                                     "L250|2023|1|0205|10|301|0010|0|2003|0000|319011|000000|3000,00|-80,00|"
                                     "0,00|0,00|0,00|-80,00|0,00|0,00|"
                                     "0,00|0,00|0,00|0,00",
                                     "L250|2023|7|0101|01|031|0001|0|2004|0000|339030|000000|0,00|0,00|0,00|"
                                     "0,00|0,00|0,00|0,00|0,00|0,00|"
                                     "0,00|0,00|0,00"));
}

// Cofis keeps only the committed and settled amounts (400,00 and 300,00 for 21). It writes no '0'
// field after the programme, no DOTAC and no changes. The entity argument 7 narrows the lines to
// allocation 24.
TEST_F(Balances, CofisExpenseCommittedAndSettledOnly) {
    TestDatabase database(kExpense);
    const auto all = generate(database, 2);
    EXPECT_THAT(linesOf(all, "L250"),
                UnorderedElementsAre("L250|2023|1|0205|10|301|0010|2001|0000|339030|000000|400,00|300,00",
                                     "L250|2023|1|0205|10|301|0010|2002|0000|339039|000000|0,00|0,00",
                                     "L250|2023|1|0205|10|301|0010|2003|0000|319011|000000|0,00|0,00",
                                     "L250|2023|7|0101|01|031|0001|2004|0000|339030|000000|0,00|0,00"));
    const auto entity7 = generate(database, 2, "7");
    EXPECT_THAT(linesOf(entity7, "L250"),
                ElementsAre("L250|2023|7|0101|01|031|0001|2004|0000|339030|000000|0,00|0,00"));
}

}  // namespace
}  // namespace manad::test
