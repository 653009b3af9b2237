// Block I's monthly balances on the in-memory database: balances read as floating point.
#include "unit/engine/RunFixture.h"

#include <gmock/gmock.h>

namespace manad::test {
namespace {

// The balances of month m of the whole installation.
std::string sqlI150(int m) {
    // clang-format off
    return "select   S.BALCO,   P.D_C,   P.TIPO,   sum(S.SALDO_INICIAL) SALDO_INICIAL,   sum(S.CREDI) CREDI,   "
             "sum(S.DEBIT) DEBIT,   sum(S.SALDO_FINAL) SALDO_FINAL "
           "from CONPLA_TCE_MES S "
             "INNER JOIN CONPLA_TCE P ON P.BALCO = S.BALCO "
           "where     (S.MES =" + std::to_string(m) + ")  AND (P.TIPO = 'A') "
           "group by 1,2,3";
    // clang-format on
}

// One account with only a debit movement: Decimal{1000, 2} is 10.00, so each expected line reads
// initial 10,00 D, debit 5,00, credit 0,00 and final 15,00 D, with the debit printed before the
// credit.
const FakeTable kOneBalance{{"BALCO", "D_C", "TIPO", "SALDO_INICIAL", "CREDI", "DEBIT", "SALDO_FINAL"},
                            {{"110101", "D", "A", db::Decimal{1000, 2}, db::Decimal{0, 2},
                              db::Decimal{500, 2}, db::Decimal{1500, 2}}}};

class BlockIBalances : public RunFixture {
protected:
    // Option 1 over the exercise 2011: the run asks for the balances month by month, and each line
    // carries its month and year, as 012011 for January.
    RunInputs option1In2011() const {
        RunInputs in = inputs();
        in.option = 1;
        in.mexer = "2011";
        return in;
    }

    // Keeps the output lines that start with I150, in file order; rfind from position 0 is a
    // prefix test.
    std::vector<std::string> i150() const {
        std::vector<std::string> out;
        for (const auto& l : lines())
            if (l.rfind("I150", 0) == 0) out.push_back(l);
        return out;
    }
};

// The first row's amounts print as 0,00 yet read C on both sides; the second row, with an empty
// D_C and only zeros, reads D rather than the C of the row before it.
TEST_F(BlockIBalances, ATinyBalanceIsZeroAndNoIndicatorCarriesOverToTheNextRow) {
    db.on(sqlI150(1), {{"BALCO", "D_C", "TIPO", "SALDO_INICIAL", "CREDI", "DEBIT", "SALDO_FINAL"},
                       {{"210101", db::Value{}, "A", 0.00004, 0.0, 0.0, -0.00004},
                        {"710101", "", "A", 0.0, 0.0, 0.0, 0.0}}});
    execute(option1In2011());
    EXPECT_THAT(i150(), ::testing::ElementsAre("I150|210101|012011|0,00|C|0,00|0,00|0,00|C",
                                               "I150|710101|012011|0,00|D|0,00|0,00|0,00|D"));
}

// Month 3's query fails: the error reaches the caller, the lines of months 1 and 2 stay written,
// and month 3's query is the last one sent, so no later month is asked for.
TEST_F(BlockIBalances, AMonthWhoseQueryFailsKeepsTheMonthsBeforeIt) {
    db.on(sqlI150(1), kOneBalance);
    db.on(sqlI150(2), kOneBalance);
    db.failOn(sqlI150(3));
    EXPECT_THROW(execute(option1In2011()), db::DatabaseError);
    EXPECT_THAT(i150(), ::testing::ElementsAre("I150|110101|012011|10,00|D|5,00|0,00|15,00|D",
                                               "I150|110101|022011|10,00|D|5,00|0,00|15,00|D"));
    EXPECT_EQ(db.queries().back(), sqlI150(3));
}

}  // namespace
}  // namespace manad::test
