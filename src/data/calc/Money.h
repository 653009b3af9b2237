#pragma once
// Amounts of the calculator: exact fixed-point values with four decimal places, so that
// sums, differences and the "all amounts are zero" test carry no binary rounding.

#include "data/api/Value.h"

#include <cstdint>
#include <optional>
#include <string>

namespace manad::calc {

// An amount in ten-thousandths (1500.50 is 15005000).
using Money = std::int64_t;

inline constexpr Money kMoneyScale = 10000;

// A database value as an amount: NUMERIC exactly (rounded half away from zero beyond four
// places), integers, doubles rounded to four places; NULL gives nullopt. Throws
// std::invalid_argument for text, dates and other kinds.
std::optional<Money> toMoney(const db::Value& value);

// The amount as the floating-point number the result files carry.
double toDouble(Money amount);

// A null-aware database value as a floating-point number: NULL gives 0. Throws
// std::invalid_argument for values that are not numbers.
double VarToFloat(const db::Value& value);

}  // namespace manad::calc
