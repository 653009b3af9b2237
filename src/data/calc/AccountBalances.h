#pragma once
// Opening, movement and closing amounts of every account row, synthetic accounts summed
// over the accounts below them.

#include "data/calc/BalanceSums.h"
#include "data/calc/Rows.h"

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace manad::calc {

// The account code that a row is summed and written under: a synthetic account (characters
// 5 and 6 are "00") without its trailing zeros, keeping at least one character; any other
// account whole.
std::string significantPrefix(std::string_view balco);

// The LIKE pattern of a prefix: one character + "00000" (the class account itself), two to
// five characters + "%" (everything below), any other prefix itself.
std::string likePattern(std::string_view prefix);

// Sets the six amounts from the sums, on the account's nature ("D" or any other). Throws
// MoneyOverflow when a balance is past Money's range.
void applySums(BalanceRow& row, const MovementSums& sums);

// The rows in the order "ORDEM;D_C;BALCO" with their amounts set and their BALCO replaced by
// the prefix; rows whose six amounts are 0 are dropped unless the prefix has one character.
// `step` is told the number of the row being worked on and the row count. Throws CalcError,
// naming the account and the period, when one of its sums or balances is past Money's range.
std::vector<BalanceRow> computeBalances(std::vector<BalanceRow> accounts, const BalanceSums& sums,
                                        const std::function<void(std::size_t, std::size_t)>& step = {});

}  // namespace manad::calc
