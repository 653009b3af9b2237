#include "data/calc/Money.h"

#include <cmath>
#include <stdexcept>
#include <type_traits>

namespace manad::calc {

namespace {

Money rescale(const db::Decimal& d) {
    std::int64_t units = d.units;
    int scale = d.scale;
    for (; scale < 4; ++scale) units *= 10;
    for (; scale > 4; --scale) {
        const std::int64_t rest = units % 10;
        units /= 10;
        if (rest >= 5) ++units;
        if (rest <= -5) --units;
    }
    return units;
}

}  // namespace

std::optional<Money> toMoney(const db::Value& value) {
    return std::visit(
        [](const auto& v) -> std::optional<Money> {
            using T = std::decay_t<decltype(v)>;
            if constexpr (std::is_same_v<T, db::Null>) {
                return std::nullopt;
            } else if constexpr (std::is_same_v<T, std::int64_t>) {
                return v * kMoneyScale;
            } else if constexpr (std::is_same_v<T, db::Decimal>) {
                return rescale(v);
            } else if constexpr (std::is_same_v<T, double>) {
                return static_cast<Money>(std::llround(v * static_cast<double>(kMoneyScale)));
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
