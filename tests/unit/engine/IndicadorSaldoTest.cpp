// The debit/credit indicator of block I's monthly balances.
#include "manad/blockI/IndicadorSaldo.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace manad {
namespace {

struct IndicatorCase {
    const char* natureza;
    const char* conta;
    double saldo;
    const char* expected;
};

TEST(IndicadorSaldo, BySignThenNatureThenAccountGroup) {
    const IndicatorCase cases[] = {
        {"C", "110101", -150.5, "C"},  // the sign wins over the nature
        {"C", "110101", 0.01, "D"},
        {"C", "110101", 0.0, "C"},  // zero: the nature as it is
        {"X", "110101", 0.0, "X"},
        {"", "110101", 0.0, "D"},  // zero without nature: by the account's group
        {"", "210101", 0.0, "C"},
        {"", "310101", 0.0, "D"},
        {"", "410101", 0.0, "C"},
        {"", "510101", 0.0, "D"},
        {"", "610101", 0.0, "C"},
        {"", "710101", 0.0, "D"},  // outside the six groups: a fixed "D"
        {"", "910101", 0.0, "D"},
        {"", "", 0.0, "D"},
        {"", "210101", 0.00004, "C"},  // below half a ten-thousandth: zero
        {"", "210101", -0.00004, "C"},
        {"", "210101", 0.00005, "D"},
        {"", "110101", -0.00005, "C"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.natureza) + "/" + c.conta + "/" + std::to_string(c.saldo));
        EXPECT_EQ(IndicadorSaldo(c.natureza, c.conta, toSaldo4(c.saldo)), c.expected);
    }
}

TEST(IndicadorSaldo, FixedPointConversionRoundsAndSaturates) {
    EXPECT_EQ(toSaldo4(150.5).units, 1505000);
    EXPECT_EQ(toSaldo4(-1.23456).units, -12346);
    EXPECT_EQ(toSaldo4(0.00004).units, 0);
    EXPECT_EQ(toSaldo4(std::nan("")).units, 0);
    EXPECT_EQ(toSaldo4(1e300).units, std::numeric_limits<std::int64_t>::max());
    EXPECT_EQ(toSaldo4(-1e300).units, std::numeric_limits<std::int64_t>::min());
}

}  // namespace
}  // namespace manad
