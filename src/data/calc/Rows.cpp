#include "data/calc/Rows.h"

#include <fmt/format.h>

#include <charconv>
#include <cmath>
#include <stdexcept>
#include <type_traits>

namespace manad::calc {

std::optional<std::string> textOf(const db::Value& value) {
    return std::visit(
        [](const auto& v) -> std::optional<std::string> {
            using T = std::decay_t<decltype(v)>;
            if constexpr (std::is_same_v<T, db::Null>) {
                return std::nullopt;
            } else if constexpr (std::is_same_v<T, db::Text>) {
                return v.bytes;
            } else if constexpr (std::is_same_v<T, std::int64_t>) {
                return std::to_string(v);
            } else {
                throw std::invalid_argument("coluna de texto com valor de outro tipo");
            }
        },
        value.storage());
}

std::optional<std::int64_t> integerOf(const db::Value& value) {
    return std::visit(
        [](const auto& v) -> std::optional<std::int64_t> {
            using T = std::decay_t<decltype(v)>;
            if constexpr (std::is_same_v<T, db::Null>) {
                return std::nullopt;
            } else if constexpr (std::is_same_v<T, std::int64_t>) {
                return v;
            } else if constexpr (std::is_same_v<T, double>) {
                return static_cast<std::int64_t>(std::llround(v));
            } else if constexpr (std::is_same_v<T, db::Decimal>) {
                std::int64_t units = v.units;
                for (int s = v.scale; s > 0; --s) units /= 10;
                return units;
            } else if constexpr (std::is_same_v<T, db::Text>) {
                std::int64_t n = 0;
                const auto& b = v.bytes;
                const auto [ptr, ec] = std::from_chars(b.data(), b.data() + b.size(), n);
                if (b.empty() || ec != std::errc() || ptr != b.data() + b.size())
                    throw std::invalid_argument("valor não numérico: \"" + b + "\"");
                return n;
            } else {
                throw std::invalid_argument("coluna numérica com valor de outro tipo");
            }
        },
        value.storage());
}

std::optional<db::Timestamp> timestampOf(const db::Value& value) {
    return std::visit(
        [](const auto& v) -> std::optional<db::Timestamp> {
            using T = std::decay_t<decltype(v)>;
            if constexpr (std::is_same_v<T, db::Null>) {
                return std::nullopt;
            } else if constexpr (std::is_same_v<T, db::Date>) {
                return db::Timestamp{v, 0};
            } else if constexpr (std::is_same_v<T, db::Timestamp>) {
                return v;
            } else {
                throw std::invalid_argument("coluna de data com valor de outro tipo");
            }
        },
        value.storage());
}

std::vector<BalanceRow> readBalanceRows(db::ResultSet& rows) {
    // The second part of the union has unnamed columns: positions are what both parts share.
    std::vector<BalanceRow> out;
    while (rows.next()) {
        BalanceRow r;
        r.ordem = textOf(rows.value(0));
        r.balco = textOf(rows.value(1)).value_or("");
        r.nomeConta = textOf(rows.value(2));
        r.dc = textOf(rows.value(3));
        r.tip = textOf(rows.value(4));
        r.empresa = integerOf(rows.value(5));
        out.push_back(std::move(r));
    }
    return out;
}

}  // namespace manad::calc
