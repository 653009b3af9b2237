// Monthly balances, journal entries and year-end balances of block I on embedded databases.
#include "integration/blockI/BlockIFixture.h"

#include <gmock/gmock.h>

#include <algorithm>

namespace manad::test {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;
using ::testing::UnorderedElementsAre;

// Three analytic accounts and one synthetic. 310101 has a NULL D_C, which the I150 test uses to
// show how a zero is marked.
const char* const kAccounts = R"(
INSERT INTO CONPLA_TCE (BALCO, TITCO, TIPO, D_C, N1) VALUES ('11', 'Ativo circulante', 'S', 'D', '1');
INSERT INTO CONPLA_TCE (BALCO, TITCO, TIPO, D_C, N1) VALUES ('110101', 'Caixa', 'A', 'D', '1');
INSERT INTO CONPLA_TCE (BALCO, TITCO, TIPO, D_C, N1) VALUES ('210101', 'Fornecedores', 'A', 'C', '2');
INSERT INTO CONPLA_TCE (BALCO, TITCO, TIPO, D_C, N1) VALUES ('310101', 'Despesas gerais', 'A', NULL, '3');
)";

// Pastes its arguments into the SQL text as they stand, so the amounts are given as SQL numeric
// literals such as "-150.50".
std::string balance(int month, int ug, const char* account, const char* opening, const char* debit,
                    const char* credit, const char* closing) {
    return "INSERT INTO CONPLA_TCE_MES (MES, UG, BALCO, SALDO_INICIAL, DEBIT, CREDI, SALDO_FINAL) VALUES (" +
           std::to_string(month) + ", " + std::to_string(ug) + ", '" + account + "', " + opening + ", " +
           debit + ", " + credit + ", " + closing + ");\n";
}

// In month m the account opens at m*10, debits 10 and closes at m*10+10. So month 1 goes from
// 10,00 to 20,00 and month 6 from 60,00 to 70,00, each period written as MMYYYY. The annual
// reference asks for all twelve months.
TEST_F(BlockIRun, I150WithTheAnnualReferenceAndMonthsOneToSixOnly) {
    std::string scenario = std::string(kInstallation2011) + kAccounts;
    for (int month = 1; month <= 6; ++month)
        scenario += balance(month, 1, "110101", std::to_string(month * 10).c_str(), "10", "0",
                            std::to_string(month * 10 + 10).c_str());
    TestDatabase database(scenario);
    execute(database, inputs());
    EXPECT_THAT(linesOf("I150"), ElementsAre("I150|110101|012011|10,00|D|10,00|0,00|20,00|D",
                                             "I150|110101|022011|20,00|D|10,00|0,00|30,00|D",
                                             "I150|110101|032011|30,00|D|10,00|0,00|40,00|D",
                                             "I150|110101|042011|40,00|D|10,00|0,00|50,00|D",
                                             "I150|110101|052011|50,00|D|10,00|0,00|60,00|D",
                                             "I150|110101|062011|60,00|D|10,00|0,00|70,00|D"));
    // Months 7 to 12 found nothing: the register ends with errors although it wrote lines.
    EXPECT_EQ(statusOf("I150").lines, "6");
    EXPECT_EQ(statusOf("I150").status, "COM ERROS!");
}

// Only month 3 is written, and the synthetic account '11' is left out. The mark follows the sign:
// -150.50 on 110101 becomes 150,50 C and 300 becomes 300,00 D. A zero takes the account's D_C, so
// 210101's zero opening is C, and 310101, whose D_C is NULL, shows D.
TEST_F(BlockIRun, I150OfOneMonthWithSignsAndZeroBalances) {
    TestDatabase database(
        std::string(kInstallation2011) + kAccounts + balance(2, 1, "110101", "1", "1", "1", "1") +
        balance(3, 1, "110101", "-150.50", "10", "20.25", "-160.75") +
        balance(3, 1, "210101", "0", "0", "0", "300") + balance(3, 1, "310101", "0", "5", "5", "0") +
        balance(3, 1, "11", "9", "9", "9", "9"));
    RunInputs in = inputs();
    in.referencia = "03 - Março";
    execute(database, in);
    EXPECT_THAT(linesOf("I150"), UnorderedElementsAre("I150|110101|032011|150,50|C|10,00|20,25|160,75|C",
                                                      "I150|210101|032011|0,00|C|0,00|0,00|300,00|D",
                                                      "I150|310101|032011|0,00|D|5,00|5,00|0,00|D"));
    // 210101 closes at 300 from nothing: the check of the file tells it against I150.
    EXPECT_EQ(statusOf("I150").status, "COM ERROS!");
}

// Eight entries. The two rows of sequence 10 share date, account and cost centre. One row has a
// NULL account, one falls in 2010, one has IE 1, and one history is 153 characters long.
const char* const kEntries = R"(
INSERT INTO CONDIA_TCE (UG, DATAE, BALCO, VINGRUPO, VINCODIGO, DEBIT, CREDI, SEQUENCIA, IE, DISCRI)
  VALUES (1, '2011-03-10', '110101', '01', '001', 100, 0, 10, 2, 'Pagamento - fornecedor');
INSERT INTO CONDIA_TCE (UG, DATAE, BALCO, VINGRUPO, VINCODIGO, DEBIT, CREDI, SEQUENCIA, IE, DISCRI)
  VALUES (1, '2011-03-10', '110101', '01', '001', 0, 40, 10, 2, 'Pagamento - fornecedor');
INSERT INTO CONDIA_TCE (UG, DATAE, BALCO, VINGRUPO, VINCODIGO, DEBIT, CREDI, SEQUENCIA, IE, DISCRI)
  VALUES (1, '2011-04-05', '210101', NULL, NULL, -20, 0, 11, 32, 'Estorno');
INSERT INTO CONDIA_TCE (UG, DATAE, BALCO, VINGRUPO, VINCODIGO, DEBIT, CREDI, SEQUENCIA, IE, DISCRI)
  VALUES (1, '2011-04-06', '310101', '01', '001', 30, 0, 12, 33, 'Ajuste');
INSERT INTO CONDIA_TCE (UG, DATAE, BALCO, VINGRUPO, VINCODIGO, DEBIT, CREDI, SEQUENCIA, IE, DISCRI)
  VALUES (1, '2011-01-02', '110101', '01', '001', 500, 0, 1, 1, 'Abertura');
INSERT INTO CONDIA_TCE (UG, DATAE, BALCO, VINGRUPO, VINCODIGO, DEBIT, CREDI, SEQUENCIA, IE, DISCRI)
  VALUES (1, '2011-05-01', NULL, '01', '001', 50, 0, 13, 2, 'Sem conta');
INSERT INTO CONDIA_TCE (UG, DATAE, BALCO, VINGRUPO, VINCODIGO, DEBIT, CREDI, SEQUENCIA, IE, DISCRI)
  VALUES (1, '2010-12-31', '110101', '01', '001', 70, 0, 14, 2, 'Outro exercicio');
INSERT INTO CONDIA_TCE (UG, DATAE, BALCO, VINGRUPO, VINCODIGO, DEBIT, CREDI, SEQUENCIA, IE, DISCRI)
  VALUES (1, '2011-06-01', '110101', '01', '001', 1, 0, 15, 2, LPAD('', 148, 'a') || 'bcdef');
)";

// Five of the eight entries are written; the NULL account, the 2010 row and the IE 1 row are
// absent. A group's debits and credits are summed apart, giving a 100,00 D line and a 40,00 C line
// for sequence 10. The sequence fills two fields.
TEST_F(BlockIRun, I200JournalEntries) {
    TestDatabase database(std::string(kInstallation2011) + kAccounts + kEntries);
    execute(database, inputs());
    const auto i200 = linesOf("I200");
    // ASSERT stops the test here on a wrong count, so the indexing below stays inside the vector.
    ASSERT_EQ(i200.size(), 5u);
    // One group with debits and credits gives a line of each, in no fixed order.
    EXPECT_THAT(std::vector(i200.begin(), i200.begin() + 2),
                UnorderedElementsAre("I200|10032011|110101|01001||100,00|D|10|10|N|PAGAMENTO  FORNECEDOR",
                                     "I200|10032011|110101|01001||40,00|C|10|10|N|PAGAMENTO  FORNECEDOR"));
    // A debit of -20 is written as 20,00 and still marked D. The NULL group and code leave the
    // cost centre empty.
    EXPECT_EQ(i200[2], "I200|05042011|210101|||20,00|D|11|11|N|ESTORNO");
    // IE 33 gives E in the flag field, where IE 2 and 32 give N.
    EXPECT_EQ(i200[3], "I200|06042011|310101|01001||30,00|D|12|12|E|AJUSTE");
    // The query keeps 149 characters of the history; the sanitiser would have kept 250.
    EXPECT_EQ(i200[4], "I200|01062011|110101|01001||1,00|D|15|15|N|" + std::string(148, 'A') + "B");
}

// Two debits at NUMERIC(18,2)'s top in one group: their sum overflows on the server
// ("Integer overflow", in English). It is I200's inconsistency; the file goes on to 9999.
TEST_F(BlockIRun, AnI200SumPastItsNumericIsTheRegistersInconsistency) {
    // Both rows fall into one group, so their sum is what overflows. The test expects no I200 line
    // at all, the exact log message, a WithErrors outcome and a file that still ends in 9999.
    TestDatabase database(std::string(kInstallation2011) + kAccounts + R"(
INSERT INTO CONDIA_TCE (UG, DATAE, BALCO, VINGRUPO, VINCODIGO, DEBIT, CREDI, SEQUENCIA, IE, DISCRI)
  VALUES (1, '2011-03-10', '110101', '01', '001', 90000000000000000, 0, 10, 2, 'Primeira');
INSERT INTO CONDIA_TCE (UG, DATAE, BALCO, VINGRUPO, VINCODIGO, DEBIT, CREDI, SEQUENCIA, IE, DISCRI)
  VALUES (1, '2011-03-10', '110101', '01', '001', 90000000000000000, 0, 10, 2, 'Primeira');
)");
    const RunEnd end = execute(database, inputs());
    EXPECT_EQ(end.outcome, Outcome::WithErrors);
    EXPECT_THAT(linesOf("I200"), IsEmpty());
    EXPECT_EQ(statusOf("I200").status, "COM ERROS!");
    const std::string problem =
        "Registro I200: o banco de dados tem um número ou uma soma fora do intervalo que a consulta "
        "comporta; "
        "as linhas do registro não foram gravadas";
    EXPECT_NE(std::find(observer.log.begin(), observer.log.end(), problem), observer.log.end());
    EXPECT_EQ(lines().back().substr(0, 5), "9999|");
}

// The first run names no entity, so I150 adds both units' balances (100 + 50 = 150) and I200 lists
// both entries. Unit 1's March entry comes ahead of unit 2's February one. The second run, with
// entity 2, keeps only unit 2's 50 and its entry.
TEST_F(BlockIRun, EntityFilterOfI150AndI200) {
    TestDatabase database(std::string(kInstallation2011) + kAccounts +
                          balance(1, 1, "110101", "100", "0", "0", "100") +
                          balance(1, 2, "110101", "50", "0", "0", "50") + R"(
INSERT INTO TABEMPRESA (EMPRESA, NOME) VALUES (2, 'UNIDADE DOIS');
INSERT INTO CONDIA_TCE (UG, DATAE, BALCO, VINGRUPO, VINCODIGO, DEBIT, CREDI, SEQUENCIA, IE, DISCRI)
  VALUES (2, '2011-02-01', '110101', '01', '001', 7, 0, 20, 2, 'Da unidade dois');
INSERT INTO CONDIA_TCE (UG, DATAE, BALCO, VINGRUPO, VINCODIGO, DEBIT, CREDI, SEQUENCIA, IE, DISCRI)
  VALUES (1, '2011-03-01', '110101', '01', '001', 9, 0, 21, 2, 'Da unidade um');
)");
    execute(database, inputs());
    EXPECT_THAT(linesOf("I150"), ElementsAre("I150|110101|012011|150,00|D|0,00|0,00|150,00|D"));
    EXPECT_THAT(linesOf("I200"), ElementsAre("I200|01032011|110101|01001||9,00|D|21|21|N|DA UNIDADE UM",
                                             "I200|01022011|110101|01001||7,00|D|20|20|N|DA UNIDADE DOIS"));

    RunInputs in = inputs();
    in.empresa = "2";
    execute(database, in);
    EXPECT_THAT(linesOf("I150"), ElementsAre("I150|110101|012011|50,00|D|0,00|0,00|50,00|D"));
    EXPECT_THAT(linesOf("I200"), ElementsAre("I200|01022011|110101|01001||7,00|D|20|20|N|DA UNIDADE DOIS"));
}

// I250 nets each account's debits against its credits: 310101 is 20 - 100 = 80 C, and 410101 is 50
// - 50 = 0 D. 520101 is 10 - 4 + 1 = 7 D, without the 1000 of 2012. '4102' is written padded as
// '410200'. 110101 has a balance row but no entry and gets no line.
TEST_F(BlockIRun, I250BalancesAtTheEndOfTheExercise) {
    TestDatabase database(std::string(kInstallation2011) + kAccounts +
                          balance(3, 1, "110101", "0", "0", "0", "0") +
                          R"(
INSERT INTO CONDIA_TCE (UG, DATAE, BALCO, DEBIT, CREDI, SEQUENCIA, IE) VALUES (1, '2011-05-01', '310101', 20, 0, 1, 2);
INSERT INTO CONDIA_TCE (UG, DATAE, BALCO, DEBIT, CREDI, SEQUENCIA, IE) VALUES (1, '2011-05-02', '310101', 0, 100, 2, 2);
INSERT INTO CONDIA_TCE (UG, DATAE, BALCO, DEBIT, CREDI, SEQUENCIA, IE) VALUES (1, '2011-05-03', '410101', 50, 50, 3, 2);
INSERT INTO CONDIA_TCE (UG, DATAE, BALCO, DEBIT, CREDI, SEQUENCIA, IE) VALUES (1, '2011-05-04', '4102', 10, 0, 4, 2);
INSERT INTO CONDIA_TCE (UG, DATAE, BALCO, DEBIT, CREDI, SEQUENCIA, IE) VALUES (1, '2011-05-05', '110100', 10, 0, 5, 2);
INSERT INTO CONDIA_TCE (UG, DATAE, BALCO, DEBIT, CREDI, SEQUENCIA, IE) VALUES (1, '2011-12-31', '510101', 5, 0, 6, 35);
INSERT INTO CONDIA_TCE (UG, DATAE, BALCO, DEBIT, CREDI, SEQUENCIA, IE) VALUES (1, '2011-06-01', '520101', 10, 0, 7, 2);
INSERT INTO CONDIA_TCE (UG, DATAE, BALCO, DEBIT, CREDI, SEQUENCIA, IE) VALUES (1, '2011-12-31', '520101', 0, 4, 8, 36);
INSERT INTO CONDIA_TCE (UG, DATAE, BALCO, DEBIT, CREDI, SEQUENCIA, IE) VALUES (2, '2011-07-01', '520101', 1, 0, 9, 1);
INSERT INTO CONDIA_TCE (UG, DATAE, BALCO, DEBIT, CREDI, SEQUENCIA, IE) VALUES (1, '2012-01-05', '520101', 1000, 0, 10, 2);
)");
    // A March reference, to show that I250 does not follow it.
    RunInputs in = inputs();
    in.referencia = "03 - Março";
    execute(database, in);
    // The reference month does not matter: December of the exercise, every managing unit
    // and every kind of entry up to 31 December; codes whose fifth and sixth characters
    // are "00", and accounts with only closing entries (35, 36), are left out.
    EXPECT_THAT(linesOf("I250"), ElementsAre("I250|122011|310101|80,00|C", "I250|122011|410101|0,00|D",
                                             "I250|122011|410200|10,00|D", "I250|122011|520101|7,00|D"));
}

}  // namespace
}  // namespace manad::test
