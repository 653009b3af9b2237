// Journals whose amounts the NUMERIC(18,2) columns hold but the calculator, or the server's
// own SUM, cannot: each gives a Portuguese message naming the account, never a wrapped
// amount or the server's English text.
#include "CalcFixture.h"
#include "common/DayNumber.h"

#include "data/calc/CalcError.h"

#include <string>

namespace manad::calc {
namespace {

std::string line(int sequencia, const char* balco, const char* date, const char* debit, const char* credit,
                 int ie = 2) {
    return "INSERT INTO CONDIA (SEQUENCIA, BALCO, DATAE, DEBIT, CREDI, IE, EMPRESA) VALUES (" +
           std::to_string(sequencia) + ", '" + balco + "', '" + date + "', " + debit + ", " + credit + ", " +
           std::to_string(ie) + ", 1);\n";
}

// 101 lines of 920 trillion: each one fits the calculator, their sum not even the column's type.
std::string manyLines(const char* balco, const char* date, bool debit, int ie = 2) {
    std::string out;
    for (int i = 1; i <= 101; ++i)
        out +=
            line(i, balco, date, debit ? "920000000000000.00" : "0", debit ? "0" : "920000000000000.00", ie);
    return out;
}

const std::string kCheck = ". Confira os valores dos lançamentos dessa conta.";

class AmountRange : public CalcFixture {};

TEST_F(AmountRange, TheWholeCalculationNamesTheLineOrAccount) {
    struct Case {
        std::string journal;
        db::Date start;
        db::Date end;
        std::string message;
    };
    const Case cases[] = {
        // One cent past the largest amount the calculator holds.
        {line(7, "111101", "2013-03-05", "922337203685477.59", "0"), kMarch1, kMarch31,
         "O débito do lançamento 7 do diário (conta 111101, 05/03/2013) passa do maior valor que o "
         "cálculo de saldos comporta (922.337.203.685.477,58, positivo ou negativo). Corrija o "
         "lançamento e calcule novamente."},
        // The column's maximum, on the credit side.
        {line(8, "211101", "2013-02-05", "0", "92233720368547758.07"), kMarch1, kMarch31,
         "O crédito do lançamento 8 do diário (conta 211101, 05/02/2013) passa do maior valor que o "
         "cálculo de saldos comporta (922.337.203.685.477,58, positivo ou negativo). Corrija o "
         "lançamento e calcule novamente."},
        // Two lines that fit, whose sum before the period does not.
        {line(1, "111101", "2013-01-05", "500000000000000.00", "0") +
             line(2, "111101", "2013-02-05", "500000000000000.00", "0"),
         kMarch1, kMarch31,
         "Os débitos da conta 111101 (entidade 1) anteriores a 01/03/2013 somam mais do que o cálculo "
         "de saldos comporta (922.337.203.685.477,58)" +
             kCheck},
        // The column's most negative value has no opposite for the other side.
        {line(3, "111101", "2013-03-05", "0", "-92233720368547758.07 - 0.01"), kMarch1, kMarch31,
         "Um débito ou crédito do diário até 31/03/2013 é negativo demais para ser lançado do outro "
         "lado (menor que -92.233.720.368.547.758,07). Confira os lançamentos negativos."},
    };
    for (const Case& c : cases) {
        test::TestDatabase db(kInstallation + c.journal);
        TdmMensal calc(db.database(), folder());
        try {
            calc.GeraSaldosMensais("", c.start, c.end, true);
            ADD_FAILURE() << "accepted: " << c.message;
        } catch (const CalcError& e) {
            EXPECT_EQ(e.what(), c.message);
        }
    }
}

TEST_F(AmountRange, TheClosingNamesTheSumItCannotTake) {
    // Through CALCULO alone, whose sums are the server's; its failure is its result and message.
    struct Case {
        std::string journal;
        std::string message;
    };
    const Case cases[] = {
        // Past the column's type in the server's SUM (every line at 920 trillion).
        {manyLines("351101", "2013-01-01", true, 1),
         "Os lançamentos de abertura (1º de janeiro) da conta 351101 somam mais do que o banco de dados "
         "consegue somar (92.233.720.368.547.758,07)" +
             kCheck},
        {manyLines("122101", "2013-04-01", false),
         "Os créditos da conta 122101 até 31/12/2013 somam mais do que o banco de dados consegue somar "
         "(92.233.720.368.547.758,07)" +
             kCheck},
        // Within the column's type, past the calculator's.
        {line(1, "491101", "2013-05-01", "500000000000000.00", "0") +
             line(2, "491101", "2013-06-01", "500000000000000.00", "0"),
         "Os lançamentos da conta 491101 até 31/12/2013 somam mais do que o cálculo de saldos comporta "
         "(922.337.203.685.477,58)" +
             kCheck},
        // Each previous result fits; set against each other they do not.
        {line(1, "351101", "2013-01-01", "900000000000000.00", "0", 1) +
             line(2, "351101", "2013-01-01", "0", "-900000000000000.00", 1),
         "Os lançamentos de abertura (1º de janeiro) da conta 351101 somam mais do que o cálculo de "
         "saldos comporta (922.337.203.685.477,58)" +
             kCheck},
    };
    for (const Case& c : cases) {
        test::TestDatabase db(kInstallation + c.journal);
        TdmMensal calc(db.database(), folder());
        EXPECT_EQ(calc.CALCULO("", kDec31, true), -1) << c.message;
        EXPECT_EQ(calc.lastError(), c.message);
    }
    // The same journals' entries are generated once the amounts are ordinary.
    test::TestDatabase db(kInstallation + line(1, "491101", "2013-05-01", "500.00", "0"));
    TdmMensal calc(db.database(), folder());
    EXPECT_EQ(calc.CALCULO("", kDec31, true), 1) << calc.lastError();
}

}  // namespace
}  // namespace manad::calc
