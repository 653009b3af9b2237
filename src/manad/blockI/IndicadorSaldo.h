#pragma once
// The debit/credit indicator of a monthly balance.

#include <cstdint>
#include <string>
#include <string_view>

namespace manad {

// A balance as the indicator compares it: a fixed-point value in units of 0.0001.
struct Saldo4 {
    std::int64_t units = 0;
};

// Rounds a balance to the nearest 0.0001 (halves away from zero), so magnitudes below
// 0.00005 become zero; saturates beyond the 64-bit range and reads NaN as zero. Never throws.
Saldo4 toSaldo4(double amount);

// "C" below zero, "D" above; at zero the nature when it is not empty, else by the first
// character of the account ("1", "3", "5" give "D"; "2", "4", "6" give "C") and "D" for
// any other account, the empty one included. Never throws.
std::string IndicadorSaldo(std::string_view natureza, std::string_view conta, Saldo4 saldo);

}  // namespace manad
