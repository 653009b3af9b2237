#include "manad/Fields.h"

#include "manad/Calendar.h"

#include <fmt/core.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <limits>

namespace manad {
namespace {

__extension__ typedef __int128 Int128;

Int128 pow10(int n) {
    Int128 p = 1;
    for (int i = 0; i < n; ++i) p *= 10;
    return p;
}

// Cents of units/10^scale, rounded half away from zero.
Int128 toCents(Int128 units, int scale) {
    if (scale <= 2) return units * pow10(2 - scale);
    const Int128 div = pow10(scale - 2);
    const Int128 q = units / div;
    const Int128 r = units % div;
    const Int128 twice = (r < 0 ? -r : r) * 2;
    if (twice >= div) return units < 0 ? q - 1 : q + 1;
    return q;
}

std::string formatCents(Int128 cents, char sep) {
    const bool negative = cents < 0;
    Int128 magnitude = negative ? -cents : cents;
    std::string digits;
    Int128 whole = magnitude / 100;
    const int frac = static_cast<int>(magnitude % 100);
    do {
        digits.insert(digits.begin(), static_cast<char>('0' + static_cast<int>(whole % 10)));
        whole /= 10;
    } while (whole > 0);
    std::string out = negative ? "-" : "";
    out += digits;
    out += sep;
    out += static_cast<char>('0' + frac / 10);
    out += static_cast<char>('0' + frac % 10);
    return out;
}

db::Decimal aligned(db::Decimal d, int scale) {
    return {static_cast<std::int64_t>(d.units * pow10(scale - d.scale)), scale};
}

double decimalToDouble(db::Decimal d) {
    return static_cast<double>(d.units) / std::pow(10.0, d.scale);
}

std::string kindName(const db::Value& v) {
    switch (v.storage().index()) {
        case 4:
            return "texto";
        case 5:
            return "data";
        case 6:
            return "data e hora";
        default:
            return "valor";
    }
}

}  // namespace

std::string formatAmount(db::Decimal value, char sep) {
    return formatCents(toCents(value.units, value.scale), sep);
}

std::string formatAmount(double value, char sep) {
    if (!std::isfinite(value)) return formatCents(0, sep);
    if (std::fabs(value) >= 1e15) {
        // Beyond 15 significant digits there are no cents left to round.
        std::string s = fmt::format("{:.2f}", value);
        for (char& c : s) {
            if (c == '.') c = sep;
        }
        return s == fmt::format("-0{}00", sep) ? fmt::format("0{}00", sep) : s;
    }
    // Round the decimal text of the value, not its binary form: 1.005 is stored as
    // 1.00499999..., yet everyone reading it means 1.005.
    char buf[64];
    std::snprintf(buf, sizeof buf, "%.14e", value);
    // buf: [-]d.dddddddddddddde[+-]xx
    const char* p = buf;
    const bool negative = *p == '-';
    if (negative) ++p;
    Int128 mantissa = 0;
    for (; *p != 'e'; ++p) {
        if (*p != '.') mantissa = mantissa * 10 + (*p - '0');
    }
    const int exponent = std::atoi(p + 1);
    // value = mantissa * 10^(exponent - 14)
    const int scale = 14 - exponent;
    Int128 cents;
    if (scale < 0) {
        cents = mantissa * pow10(-scale) * 100;
    } else if (scale > 40) {
        cents = 0;
    } else {
        cents = toCents(mantissa, scale);
    }
    return formatCents(negative ? -cents : cents, sep);
}

int Amount::sign() const {
    if (const auto* d = std::get_if<db::Decimal>(&m_v)) return (d->units > 0) - (d->units < 0);
    const double v = std::get<double>(m_v);
    return (v > 0) - (v < 0);
}

Amount Amount::abs() const {
    if (const auto* d = std::get_if<db::Decimal>(&m_v)) {
        // The one 64-bit value whose magnitude has no 64-bit form (a BIGINT column can hold
        // it): the nearest double, rather than an overflow.
        if (d->units == std::numeric_limits<std::int64_t>::min()) return std::fabs(decimalToDouble(*d));
        return db::Decimal{d->units < 0 ? -d->units : d->units, d->scale};
    }
    return std::fabs(std::get<double>(m_v));
}

Amount Amount::operator+(const Amount& other) const {
    const auto* a = std::get_if<db::Decimal>(&m_v);
    const auto* b = std::get_if<db::Decimal>(&other.m_v);
    if (a && b) {
        const int scale = std::max(a->scale, b->scale);
        return db::Decimal{aligned(*a, scale).units + aligned(*b, scale).units, scale};
    }
    return toDouble() + other.toDouble();
}

double Amount::toDouble() const {
    if (const auto* d = std::get_if<db::Decimal>(&m_v)) return decimalToDouble(*d);
    return std::get<double>(m_v);
}

std::string Amount::format(char sep) const {
    if (const auto* d = std::get_if<db::Decimal>(&m_v)) return formatAmount(*d, sep);
    return formatAmount(std::get<double>(m_v), sep);
}

std::string valueText(const db::Value& value, char sep) {
    struct Visitor {
        char sep;
        std::string operator()(const db::Null&) const { return {}; }
        std::string operator()(std::int64_t v) const { return std::to_string(v); }
        std::string operator()(const db::Decimal& d) const {
            if (d.scale <= 0) return std::to_string(static_cast<long long>(d.units * pow10(-d.scale)));
            const bool negative = d.units < 0;
            std::string digits = std::to_string(negative ? -static_cast<long long>(d.units) : d.units);
            if (digits.size() <= static_cast<std::size_t>(d.scale)) {
                digits.insert(0, static_cast<std::size_t>(d.scale) + 1 - digits.size(), '0');
            }
            std::string whole = digits.substr(0, digits.size() - d.scale);
            std::string frac = digits.substr(digits.size() - d.scale);
            while (!frac.empty() && frac.back() == '0') frac.pop_back();
            std::string out = (negative && (whole != "0" || !frac.empty())) ? "-" : "";
            out += whole;
            if (!frac.empty()) out += sep + frac;
            return out;
        }
        std::string operator()(double v) const {
            std::string s = fmt::format("{}", v);
            for (char& c : s) {
                if (c == '.') c = sep;
            }
            return s;
        }
        std::string operator()(const db::Text& t) const { return t.bytes; }
        std::string operator()(const db::Date& d) const { return formatShortDate(d); }
        std::string operator()(const db::Timestamp& t) const {
            const std::uint32_t secs = t.fractions / 10000;
            return fmt::format("{} {:02}:{:02}:{:02}", formatShortDate(t.date), secs / 3600, secs / 60 % 60,
                               secs % 60);
        }
    };
    return std::visit(Visitor{sep}, value.storage());
}

Amount valueAmount(const db::Value& value) {
    const auto& s = value.storage();
    if (value.isNull()) return {};
    if (const auto* i = std::get_if<std::int64_t>(&s)) return db::Decimal{*i, 0};
    if (const auto* d = std::get_if<db::Decimal>(&s)) return *d;
    if (const auto* f = std::get_if<double>(&s)) return *f;
    throw ConversionError(
        fmt::format("'{}' não é um valor numérico válido ({})", valueText(value), kindName(value)));
}

db::Date valueDate(const db::Value& value) {
    const auto& s = value.storage();
    if (value.isNull()) return {};
    if (const auto* d = std::get_if<db::Date>(&s)) return *d;
    if (const auto* t = std::get_if<db::Timestamp>(&s)) return t->date;
    throw ConversionError(fmt::format("'{}' não é uma data válida", valueText(value)));
}

std::int64_t valueInteger(const db::Value& value) {
    const auto& s = value.storage();
    if (const auto* i = std::get_if<std::int64_t>(&s)) return *i;
    if (const auto* d = std::get_if<db::Decimal>(&s)) {
        if (d->scale <= 0) return static_cast<std::int64_t>(d->units * pow10(-d->scale));
        const Int128 div = pow10(d->scale);
        if (d->units % div == 0) return static_cast<std::int64_t>(d->units / div);
    }
    if (const auto* t = std::get_if<db::Text>(&s)) {
        std::string_view text = t->bytes;
        std::size_t i = text.find_first_not_of(' ');
        if (i != std::string_view::npos) {
            bool negative = false;
            if (text[i] == '-' || text[i] == '+') negative = text[i++] == '-';
            if (i < text.size() && text.size() - i <= 18) {
                std::int64_t n = 0;
                bool ok = true;
                for (std::size_t k = i; k < text.size() && ok; ++k) {
                    ok = text[k] >= '0' && text[k] <= '9';
                    n = n * 10 + (text[k] - '0');
                }
                if (ok) return negative ? -n : n;
            }
        }
    }
    throw ConversionError(fmt::format("'{}' não é um valor inteiro válido", valueText(value)));
}

std::string_view indicadorDebitoCredito(const Amount& amount) {
    return amount.sign() < 0 ? "C" : "D";
}

}  // namespace manad
