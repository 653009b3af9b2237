#include "manad/blockI/IndicadorSaldo.h"

#include <cmath>
#include <limits>

namespace manad {

Saldo4 toSaldo4(double amount) {
    if (std::isnan(amount)) return {};
    const double scaled = std::round(amount * 10000.0);
    // 2^63 is exact as a double; anything at or beyond it cannot be held.
    constexpr double kLimit = 9223372036854775808.0;
    if (scaled >= kLimit) return {std::numeric_limits<std::int64_t>::max()};
    if (scaled <= -kLimit) return {std::numeric_limits<std::int64_t>::min()};
    return {static_cast<std::int64_t>(scaled)};
}

std::string IndicadorSaldo(std::string_view natureza, std::string_view conta, Saldo4 saldo) {
    if (saldo.units < 0) return "C";
    if (saldo.units > 0) return "D";
    if (!natureza.empty()) return std::string(natureza);
    switch (conta.empty() ? '\0' : conta.front()) {
        case '2':
        case '4':
        case '6':
            return "C";
        default:
            // Assets, expenses and costs ("1", "3", "5") are debit accounts; a zero balance
            // of an account outside the six groups is shown as a debit too, the same
            // convention the year-end balances use for zero.
            return "D";
    }
}

}  // namespace manad
