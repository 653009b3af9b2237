// Commitments, settlements, payments and payments by account of both layouts, on one
// small exercise 2023 of two entities.
#include "integration/blockL/BlockLRun.h"

#include <algorithm>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace manad::test {
namespace {

using ::testing::ElementsAre;
using ::testing::UnorderedElementsAre;

// Commitment 10 (1500,00) is partly annulled by row 11 (-200,00, PKEMPA 1), which has its
// own date, element, supplier and history; 12 is a negative row that points nowhere; 13 is
// zero; 14 a reserve ('RD'); 15 sits on an extra-budgetary allocation; 9 predates the
// period; 16 is entity 7's, with no resource link.
const char* const kScenario = R"(
INSERT INTO CADCLI (DB, EMPRESA, CLNT1, CGC, EST, MEXER)
  VALUES (1, 1, 'PREFEITURA MUNICIPAL DE VILA NOVA', '12.345.678/0001-90', 'SP', '2023');
INSERT INTO TABEMPRESA (EMPRESA, NOME, CGC) VALUES (1, 'PREFEITURA MUNICIPAL DE VILA NOVA', '12.345.678/0001-90');
INSERT INTO TABEMPRESA (EMPRESA, NOME, CGC) VALUES (7, 'CÂMARA MUNICIPAL', '98.765.432/0001-10');

INSERT INTO DESDIS (FICHA, EMPRESA, PODER, ORGAO, FUNCAO, SUBFUNCAO, PROGRAMA, PROJATIV, DESDOBRO, CATEC, ESPECIAL, EXTRA, DOTAC)
  VALUES (1, 1, '02', '05', '10', '301', '0010', '2001', '0000', '3.3.90.30', 'SU', 'N', 10000);
INSERT INTO DESDIS (FICHA, EMPRESA, PODER, ORGAO, FUNCAO, SUBFUNCAO, PROGRAMA, PROJATIV, DESDOBRO, CATEC, ESPECIAL, EXTRA, DOTAC)
  VALUES (2, 7, '01', '01', '01', '031', '0001', '2002', '0000', '3.1.90.11', 'SU', 'N', 5000);
INSERT INTO DESDIS (FICHA, EMPRESA, PODER, ORGAO, FUNCAO, SUBFUNCAO, PROGRAMA, PROJATIV, DESDOBRO, CATEC, ESPECIAL, EXTRA, DOTAC)
  VALUES (3, 1, '02', '05', '10', '301', '0010', '2001', '0000', '3.3.90.30', 'SU', 'S', 1000);

INSERT INTO DESFOR (CODIF, NOME) VALUES (100, 'PAPELARIA CENTRAL');
INSERT INTO DESFOR (CODIF, NOME) VALUES (200, 'CONSTRUTORA BOA OBRA');

INSERT INTO DESPES (PKEMP, NEMPG, PKEMPA, FICHA, CATEC, VINGRUPO, VINCODIGO, DATAE, VADEM, CODIF, PRODU, TPEM, EVCODIGO)
  VALUES (1, 10, NULL, 1, '3.3.90.30', '01', '110', '2023-02-10', 1500.00, 100, 'Aquisição de material de expediente', 'O', '111');
INSERT INTO DESPES (PKEMP, NEMPG, PKEMPA, FICHA, CATEC, VINGRUPO, VINCODIGO, DATAE, VADEM, CODIF, PRODU, TPEM, EVCODIGO)
  VALUES (2, 11, 1, 1, '3.3.90.39', '01', '110', '2023-03-05', -200.00, 200, 'Anulação parcial', 'O', '111');
INSERT INTO DESPES (PKEMP, NEMPG, PKEMPA, FICHA, CATEC, VINGRUPO, VINCODIGO, DATAE, VADEM, CODIF, PRODU, TPEM, EVCODIGO)
  VALUES (3, 12, NULL, 1, '3.3.90.30', '01', '110', '2023-04-01', -50.00, 100, 'Estorno', 'E', '111');
INSERT INTO DESPES (PKEMP, NEMPG, PKEMPA, FICHA, CATEC, VINGRUPO, VINCODIGO, DATAE, VADEM, CODIF, PRODU, TPEM, EVCODIGO)
  VALUES (4, 13, NULL, 1, '3.3.90.30', '01', '110', '2023-04-02', 0, 100, 'Zerado', 'O', '111');
INSERT INTO DESPES (PKEMP, NEMPG, PKEMPA, FICHA, CATEC, VINGRUPO, VINCODIGO, DATAE, VADEM, CODIF, PRODU, TPEM, EVCODIGO)
  VALUES (5, 14, NULL, 1, '3.3.90.30', '01', '110', '2023-04-03', 300.00, 100, 'Reserva', 'RD', '111');
INSERT INTO DESPES (PKEMP, NEMPG, PKEMPA, FICHA, CATEC, VINGRUPO, VINCODIGO, DATAE, VADEM, CODIF, PRODU, TPEM, EVCODIGO)
  VALUES (6, 15, NULL, 3, '3.3.90.30', '01', '110', '2023-04-04', 100.00, 100, 'Extra', 'O', '111');
INSERT INTO DESPES (PKEMP, NEMPG, PKEMPA, FICHA, CATEC, VINGRUPO, VINCODIGO, DATAE, VADEM, CODIF, PRODU, TPEM, EVCODIGO)
  VALUES (7, 16, NULL, 2, '3.1.90.11', NULL, NULL, '2023-05-20', 700.00, 200, 'Folha de maio', 'GLOBAL', NULL);
INSERT INTO DESPES (PKEMP, NEMPG, PKEMPA, FICHA, CATEC, VINGRUPO, VINCODIGO, DATAE, VADEM, CODIF, PRODU, TPEM, EVCODIGO)
  VALUES (8, 9, NULL, 1, '3.3.90.30', '01', '110', '2022-12-30', 400.00, 100, 'Anterior', 'O', '111');

INSERT INTO DESLIQ (PKLIQ, PKEMP, NUMSUB, DATAE, VADEM) VALUES (1, 1, 1, '2023-02-20', 1000.00);
INSERT INTO DESLIQ (PKLIQ, PKEMP, NUMSUB, DATAE, VADEM) VALUES (2, 1, 2, '2023-03-01', -250.00);
INSERT INTO DESLIQ (PKLIQ, PKEMP, NUMSUB, DATAE, VADEM) VALUES (3, 1, 3, '2023-03-02', 0);

INSERT INTO DESCON (CONTA, NOME, BALCO_TCE, EMPRESA) VALUES (1, 'BANCO DO BRASIL', '1.1.1.1.1.19.01', 1);
INSERT INTO DESCON (CONTA, NOME, BALCO_TCE, EMPRESA) VALUES (2, 'CAIXA', '1.1.1.1.1.06.02', 1);

INSERT INTO RATEIO_PAGAMENTO (ID, PKEMP, NEMPG, NUMSUB, DTLAN, VALOR, CONTA) VALUES (1, 1, 10, 1, '2023-02-25', 600.00, 1);
INSERT INTO RATEIO_PAGAMENTO (ID, PKEMP, NEMPG, NUMSUB, DTLAN, VALOR, CONTA) VALUES (2, 1, 10, 3, '2023-03-10', -100.00, 2);
INSERT INTO RATEIO_PAGAMENTO (ID, PKEMP, NEMPG, NUMSUB, DTLAN, VALOR, CONTA) VALUES (3, 1, 10, 1, '2023-03-11', -20.00, 1);
INSERT INTO RATEIO_PAGAMENTO (ID, PKEMP, NEMPG, NUMSUB, DTLAN, VALOR, CONTA) VALUES (4, 1, 10, NULL, '2023-03-12', -30.00, 1);
INSERT INTO RATEIO_PAGAMENTO (ID, PKEMP, NEMPG, NUMSUB, DTLAN, VALOR, CONTA) VALUES (5, 7, 16, 1, '2023-05-25', 0, 2);
)";

// Commitment 10's PRODU as the file writes it, in upper case without accents; the settlement and
// payment lines of 10 repeat it, since DESLIQ and RATEIO_PAGAMENTO rows have no history column of
// their own.
const std::string kHistory = "AQUISICAO DE MATERIAL DE EXPEDIENTE";

// No members of its own: each test builds its own TestDatabase and gets a file path named after
// the process and the test from BlockLRun::SetUp.
class Commitments : public BlockLRun {};

// Option 0 writes one line per DESPES row of the exercise. 13 (zero), 14 ('RD'), 15
// (extra-budgetary allocation 3) and 9 (dated 2022) give no line, while annulment 11 is written
// under 10's number as a credit of 200,00 with its own columns.
TEST_F(Commitments, SrpDebitsAndCreditsUnderTheAnnulledCommitment) {
    TestDatabase database(kScenario);
    const auto all = generate(database, 0);
    EXPECT_THAT(
        linesOf(all, "L050"),
        ElementsAre("L050|1|0205|10|301|0010|0|2001|339030|11001||10|10022023|1500,00|D|100|" + kHistory,
                    "L050|1|0205|10|301|0010|0|2001|339039|11001||10|05032023|200,00|C|200|ANULACAO PARCIAL",
                    "L050|1|0205|10|301|0010|0|2001|339030|11001||12|01042023|50,00|C|100|ESTORNO",
                    "L050|7|0101|01|031|0001|0|2002|319011|||16|20052023|700,00|D|200|FOLHA DE MAIO"));
}

// Two annulments of one commitment on one day, equal in every written column, are two
// credits: the file must carry both, or the commitment's balance comes out 100,00 short.
TEST_F(Commitments, SrpKeepsTwoEqualAnnulmentsOfTheSameDay) {
    // The two added rows share PKEMPA 1, date, element, amount, supplier and history; only PKEMP
    // and NEMPG differ, and neither is a written column here.
    TestDatabase database(std::string(kScenario) + R"(
INSERT INTO DESPES (PKEMP, NEMPG, PKEMPA, FICHA, CATEC, VINGRUPO, VINCODIGO, DATAE, VADEM, CODIF, PRODU, TPEM, EVCODIGO)
  VALUES (20, 21, 1, 1, '3.3.90.30', '01', '110', '2023-06-01', -100.00, 100, 'Anulação', 'O', '111');
INSERT INTO DESPES (PKEMP, NEMPG, PKEMPA, FICHA, CATEC, VINGRUPO, VINCODIGO, DATAE, VADEM, CODIF, PRODU, TPEM, EVCODIGO)
  VALUES (21, 22, 1, 1, '3.3.90.30', '01', '110', '2023-06-01', -100.00, 100, 'Anulação', 'O', '111');
)");
    const auto all = generate(database, 0);
    // Both are written under 10, the NEMPG of PKEMP 1 that their PKEMPA points at, and the
    // accented 'Anulação' becomes ANULACAO.
    const std::string annulment =
        "L050|1|0205|10|301|0010|0|2001|339030|11001||10|01062023|100,00|C|100|ANULACAO";
    // Counting over all lines, rather than matching the L050 list, keeps the check independent of
    // where the two lines fall among the scenario's other commitments.
    EXPECT_EQ(std::count(all.begin(), all.end(), annulment), 2);
}

// Option 2 writes one line per commitment, with no D/C indicator and no empty column before the
// number; the TPEM letter follows the amount, and 16's 'GLOBAL' becomes G.
TEST_F(Commitments, CofisSumsAtTheExerciseEndWithTheKindLetter) {
    TestDatabase database(kScenario);
    // Annulment 11's own date, element 339039 and supplier 200 are not written: 10 keeps 10022023,
    // 339030 and 100 with 1500,00 - 200,00 = 1300,00, and 12's sum of -50,00 is written as 50,00
    // with kind E.
    const auto all = generate(database, 2);
    // 10 carries its annulment (1500 - 200); 12's sum is below zero and 13's is zero, both
    // still listed; the annulment row itself is no commitment of its own.
    EXPECT_THAT(linesOf(all, "L050"),
                ElementsAre("L050|1|0205|10|301|0010|2001|339030|11001|10|10022023|1300,00|O|100|" + kHistory,
                            "L050|1|0205|10|301|0010|2001|339030|11001|12|01042023|50,00|E|100|ESTORNO",
                            "L050|1|0205|10|301|0010|2001|339030|11001|13|02042023|0,00|O|100|ZERADO",
                            "L050|7|0101|01|031|0001|2002|319011||16|20052023|700,00|G|200|FOLHA DE MAIO"));
}

// The empresa argument '7' limits every register to entity 7: only commitment 16 and payment 5
// (PKEMP 7) remain, in both layouts.
TEST_F(Commitments, EntityConditionKeepsOnlyThatEntitysRows) {
    TestDatabase database(kScenario);
    const auto srp = generate(database, 0, "7");
    EXPECT_THAT(
        linesOf(srp, "L050"),
        ElementsAre("L050|7|0101|01|031|0001|0|2002|319011|||16|20052023|700,00|D|200|FOLHA DE MAIO"));
    // All three settlements belong to PKEMP 1, commitment 10 of entity 1, so none is left.
    EXPECT_THAT(linesOf(srp, "L100"), ElementsAre());
    // The payment takes element 319011 and unit 0101 from allocation 2 of commitment 16; its
    // amount is zero, yet it is written as a debit.
    EXPECT_THAT(linesOf(srp, "L150"), ElementsAre("L150|16|5|25052023|0,00|D|FOLHA DE MAIO|319011|0101||"));
    // A second run in the same test: generate resets the observer first, so the status rows and
    // end describe only this run.
    const auto cofis = generate(database, 2, "7");
    EXPECT_THAT(linesOf(cofis, "L050"),
                ElementsAre("L050|7|0101|01|031|0001|2002|319011||16|20052023|700,00|G|200|FOLHA DE MAIO"));
    // Columns are NEMPG, EVCODIGO (NULL on 16, so empty), payment ID, the account's BALCO_TCE
    // without dots (account 2's '1.1.1.1.1.06.02' gives 111110602), the indicator and the amount.
    EXPECT_THAT(linesOf(cofis, "L180"), ElementsAre("L180|16||5|111110602|D|0,00"));
}

// Both layouts write the same settlement lines: the amount is taken positive with D or C after it,
// DESLIQ row 3 of zero gives no line, and the second column is NUMSUB.
TEST_F(Commitments, SettlementsAmountBeforeIndicatorWithoutZeroRows) {
    TestDatabase database(kScenario);
    // The same database serves both runs; UnorderedElementsAre leaves the order of the lines
    // unchecked.
    for (int option : {0, 2}) {
        const auto all = generate(database, option);
        EXPECT_THAT(linesOf(all, "L100"), UnorderedElementsAre("L100|10|1|20022023|1000,00|D|" + kHistory,
                                                               "L100|10|2|01032023|250,00|C|" + kHistory))
            << "option " << option;
    }
}

// The second column is the RATEIO_PAGAMENTO ID, not NUMSUB: ID 2 has NUMSUB 3 and ID 4 none, yet
// they are written as 2 and 4. Element and unit come from the commitment's allocation, and zero
// payment 5 is kept as a debit, unlike the zero settlement.
TEST_F(Commitments, SrpPaymentsWithElementAndBudgetUnit) {
    TestDatabase database(kScenario);
    const auto all = generate(database, 0);
    EXPECT_THAT(linesOf(all, "L150"),
                ElementsAre("L150|10|1|25022023|600,00|D|" + kHistory + "|339030|0205||",
                            "L150|10|2|10032023|100,00|C|" + kHistory + "|339030|0205||",
                            "L150|10|3|11032023|20,00|C|" + kHistory + "|339030|0205||",
                            "L150|10|4|12032023|30,00|C|" + kHistory + "|339030|0205||",
                            "L150|16|5|25052023|0,00|D|FOLHA DE MAIO|319011|0101||"));
    // Option 0 writes no payments by account.
    EXPECT_THAT(linesOf(all, "L180"), ElementsAre());
}

// In option 2 the payment lines end with a status in place of element and unit.
TEST_F(Commitments, CofisPaymentStatusAndPaymentsByAccount) {
    TestDatabase database(kScenario);
    // Traced: ID 1 is +600,00, status 0; ID 2 is -100,00 with NUMSUB 3, status 2; ID 3 has NUMSUB
    // 1 and ID 4 a NULL NUMSUB, status 1 each; ID 5 of zero also gets 1.
    const auto all = generate(database, 2);
    // Status 0 for a positive payment; a negative one is 2 after the first instalment and
    // 1 otherwise, a missing instalment included; zero is no positive payment.
    EXPECT_THAT(linesOf(all, "L150"), ElementsAre("L150|10|1|25022023|600,00|D|" + kHistory + "|0",
                                                  "L150|10|2|10032023|100,00|C|" + kHistory + "|2",
                                                  "L150|10|3|11032023|20,00|C|" + kHistory + "|1",
                                                  "L150|10|4|12032023|30,00|C|" + kHistory + "|1",
                                                  "L150|16|5|25052023|0,00|D|FOLHA DE MAIO|1"));
    // Here the indicator precedes the amount.
    EXPECT_THAT(linesOf(all, "L180"),
                ElementsAre("L180|10|111|1|111111901|D|600,00", "L180|10|111|2|111110602|C|100,00",
                            "L180|10|111|3|111111901|C|20,00", "L180|10|111|4|111111901|C|30,00",
                            "L180|16||5|111110602|D|0,00"));
}

// A database of its own with six commitments of 1,00 that differ only in TPEM; with no CODIF,
// PRODU or resource columns set, the resource, supplier and history columns come out empty.
TEST_F(Commitments, CofisKindLetters) {
    TestDatabase database(R"(
INSERT INTO CADCLI (DB, EMPRESA, CLNT1, CGC, EST, MEXER) VALUES (1, 1, 'PREFEITURA', '12.345.678/0001-90', 'SP', '2023');
INSERT INTO DESDIS (FICHA, EMPRESA, PODER, ORGAO, FUNCAO, SUBFUNCAO, PROGRAMA, PROJATIV, CATEC, EXTRA)
  VALUES (1, 1, '02', '05', '10', '301', '0010', '2001', '3.3.90.30', 'N');
INSERT INTO DESPES (PKEMP, NEMPG, FICHA, CATEC, DATAE, VADEM, TPEM) VALUES (1, 1, 1, '3.3.90.30', '2023-01-02', 1, 'GLOBAL');
INSERT INTO DESPES (PKEMP, NEMPG, FICHA, CATEC, DATAE, VADEM, TPEM) VALUES (2, 2, 1, '3.3.90.30', '2023-01-02', 1, 'g');
INSERT INTO DESPES (PKEMP, NEMPG, FICHA, CATEC, DATAE, VADEM, TPEM) VALUES (3, 3, 1, '3.3.90.30', '2023-01-02', 1, 'X');
INSERT INTO DESPES (PKEMP, NEMPG, FICHA, CATEC, DATAE, VADEM, TPEM) VALUES (4, 4, 1, '3.3.90.30', '2023-01-02', 1, '');
INSERT INTO DESPES (PKEMP, NEMPG, FICHA, CATEC, DATAE, VADEM, TPEM) VALUES (5, 5, 1, '3.3.90.30', '2023-01-02', 1, 'E');
INSERT INTO DESPES (PKEMP, NEMPG, FICHA, CATEC, DATAE, VADEM, TPEM) VALUES (6, 6, 1, '3.3.90.30', '2023-01-02', 1, NULL);
)");
    // Traced by PKEMP: 'GLOBAL' gives G and 'E' gives E; 'g', 'X' and the empty TPEM all give O,
    // so lower case is not matched; 6, with a NULL TPEM, has no line.
    const auto all = generate(database, 2);
    // A commitment without a kind is left out, like a reserve.
    EXPECT_THAT(linesOf(all, "L050"),
                ElementsAre("L050|1|0205|10|301|0010|2001|339030||1|02012023|1,00|G||",
                            "L050|1|0205|10|301|0010|2001|339030||2|02012023|1,00|O||",
                            "L050|1|0205|10|301|0010|2001|339030||3|02012023|1,00|O||",
                            "L050|1|0205|10|301|0010|2001|339030||4|02012023|1,00|O||",
                            "L050|1|0205|10|301|0010|2001|339030||5|02012023|1,00|E||"));
}

}  // namespace
}  // namespace manad::test
