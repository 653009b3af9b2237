#include "data/calc/Money.h"

#include <cmath>
#include <limits>
#include <stdexcept>
#include <type_traits>

namespace manad::calc {

namespace {

Money rescale(const db::Decimal& d) {
    std::int64_t units = d.units;
    int scale = d.scale;
    // A NUMERIC(18,2) holds a hundred times more than Money once scaled to four places.
    for (; scale < 4; ++scale)
        if (__builtin_mul_overflow(units, 10, &units)) throw MoneyOverflow();
    for (; scale > 4; --scale) {
        const std::int64_t rest = units % 10;
        units /= 10;
        if (rest >= 5) ++units;
        if (rest <= -5) --units;
    }
    return units;
}

Money fromWhole(std::int64_t v) {
    Money out = 0;
    if (__builtin_mul_overflow(v, kMoneyScale, &out)) throw MoneyOverflow();
    return out;
}

Money fromDouble(double v) {
    // Outside this range (NaN included) llround has no defined result.
    const double scaled = v * static_cast<double>(kMoneyScale);
    constexpr double kLimit = 9223372036854775808.0;  // 2^63
    if (!(scaled > -kLimit && scaled < kLimit)) throw MoneyOverflow();
    return static_cast<Money>(std::llround(scaled));
}

}  // namespace

Money addMoney(Money a, Money b) {
    Money out = 0;
    if (__builtin_add_overflow(a, b, &out)) throw MoneyOverflow();
    return out;
}

Money subtractMoney(Money a, Money b) {
    Money out = 0;
    if (__builtin_sub_overflow(a, b, &out)) throw MoneyOverflow();
    return out;
}

Money negateMoney(Money a) {
    return subtractMoney(0, a);
}

std::string moneyLimitText() {
    // The limit rounded down to cents, so that every amount shown below it is accepted.
    std::string digits = std::to_string(std::numeric_limits<Money>::max() / (kMoneyScale / 100));
    const std::string cents = digits.substr(digits.size() - 2);
    digits.resize(digits.size() - 2);
    std::string grouped;
    for (std::size_t i = 0; i < digits.size(); ++i) {
        if (i != 0 && (digits.size() - i) % 3 == 0) grouped += '.';
        grouped += digits[i];
    }
    return grouped + "," + cents;
}

std::optional<Money> toMoney(const db::Value& value) {
    return std::visit(
        [](const auto& v) -> std::optional<Money> {
            using T = std::decay_t<decltype(v)>;
            if constexpr (std::is_same_v<T, db::Null>) {
                return std::nullopt;
            } else if constexpr (std::is_same_v<T, std::int64_t>) {
                return fromWhole(v);
            } else if constexpr (std::is_same_v<T, db::Decimal>) {
                return rescale(v);
            } else if constexpr (std::is_same_v<T, double>) {
                return fromDouble(v);
            } else {
                throw std::invalid_argument("valor não numérico onde se esperava um valor monetário");
            }
        },
        value.storage());
}

double toDouble(Money amount) {
    // Whole and fractional parts apart keep 0.1 + 0.2 style values exact to the last digit.
    const auto whole = amount / kMoneyScale;
    const auto part = amount % kMoneyScale;
    return static_cast<double>(whole) + static_cast<double>(part) / static_cast<double>(kMoneyScale);
}

double VarToFloat(const db::Value& value) {
    return std::visit(
        [](const auto& v) -> double {
            using T = std::decay_t<decltype(v)>;
            if constexpr (std::is_same_v<T, db::Null>) {
                return 0.0;
            } else if constexpr (std::is_same_v<T, std::int64_t>) {
                return static_cast<double>(v);
            } else if constexpr (std::is_same_v<T, double>) {
                return v;
            } else if constexpr (std::is_same_v<T, db::Decimal>) {
                return static_cast<double>(v.units) / std::pow(10.0, v.scale);
            } else {
                throw std::invalid_argument("valor não numérico");
            }
        },
        value.storage());
}

}  // namespace manad::calc
