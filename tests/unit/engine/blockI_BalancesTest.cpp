// Block I's monthly balances on the in-memory database: balances read as floating point.
#include "unit/engine/RunFixture.h"

#include <gmock/gmock.h>

namespace manad::test {
namespace {

// The January I150 query exactly as the run issues it: month 1 and accounts of type 'A' only,
// summed per account, side and type; the canned rows below are tied to this text.
const std::string kSqlI150January =
    "select   S.BALCO,   P.D_C,   P.TIPO,   sum(S.SALDO_INICIAL) SALDO_INICIAL,   sum(S.CREDI) CREDI,   "
    "sum(S.DEBIT) DEBIT,   sum(S.SALDO_FINAL) SALDO_FINAL from CONPLA_TCE_MES S INNER JOIN CONPLA_TCE P ON "
    "P.BALCO = S.BALCO where     (S.MES =1)  AND (P.TIPO = 'A') group by 1,2,3";

class BlockIBalances : public RunFixture {
protected:
    // Keeps the output lines that begin with I150, in output order; rfind from position 0 tests
    // only the prefix, so an I150 appearing later in a line is not picked up.
    std::vector<std::string> i150() const {
        std::vector<std::string> out;
        for (const auto& l : lines())
            if (l.rfind("I150", 0) == 0) out.push_back(l);
        return out;
    }
};

TEST_F(BlockIBalances, ATinyBalanceIsZeroAndNoIndicatorCarriesOverToTheNextRow) {
    // The first row has a null side and a balance of 0.00004, which prints as 0,00; the second has
    // an empty side. Each must get its own indicator, C and then D, instead of the first row's C
    // carrying on.
    db.on(kSqlI150January, {{"BALCO", "D_C", "TIPO", "SALDO_INICIAL", "CREDI", "DEBIT", "SALDO_FINAL"},
                            {{"210101", db::Value{}, "A", 0.00004, 0.0, 0.0, -0.00004},
                             {"710101", "", "A", 0.0, 0.0, 0.0, 0.0}}});
    RunInputs in = inputs();
    in.option = 1;
    // With the query's month 1, this year gives the 012011 period in both expected lines.
    in.mexer = "2011";
    execute(in);
    EXPECT_THAT(i150(), ::testing::ElementsAre("I150|210101|012011|0,00|C|0,00|0,00|0,00|C",
                                               "I150|710101|012011|0,00|D|0,00|0,00|0,00|D"));
}

}  // namespace
}  // namespace manad::test
