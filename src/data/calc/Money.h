#pragma once
// Amounts of the calculator: exact fixed-point values with four decimal places, so that
// sums, differences and the "all amounts are zero" test carry no binary rounding.

#include "data/api/Value.h"

#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>

namespace manad::calc {

// An amount in ten-thousandths (1500.50 is 15005000).
using Money = std::int64_t;

inline constexpr Money kMoneyScale = 10000;

// An amount, or a sum, past what Money holds: about 922 trillion reais either way, well
// below what a NUMERIC(18,2) column may hold. No real ledger comes near it, so the
// calculator refuses such a value instead of carrying amounts twice as wide; the code that
// knows the account turns this into a CalcError that names it.
class MoneyOverflow : public std::overflow_error {
public:
    MoneyOverflow() : std::overflow_error("valor monetário fora do intervalo do cálculo") {}
};

// Sums and differences that throw MoneyOverflow instead of wrapping.
Money addMoney(Money a, Money b);
Money subtractMoney(Money a, Money b);
Money negateMoney(Money a);

// The largest amount Money holds, in reais as the user reads it: "922.337.203.685.477,58".
std::string moneyLimitText();

// A database value as an amount: NUMERIC exactly (rounded half away from zero beyond four
// places), integers, doubles rounded to four places; NULL gives nullopt. Throws
// std::invalid_argument for text, dates and other kinds, MoneyOverflow for a number past
// Money's range.
std::optional<Money> toMoney(const db::Value& value);

// The amount as the floating-point number the result files carry.
double toDouble(Money amount);

// A null-aware database value as a floating-point number: NULL gives 0. Throws
// std::invalid_argument for values that are not numbers.
double VarToFloat(const db::Value& value);

}  // namespace manad::calc
