#include "data/dm/FieldText.h"
#include "common/Text.h"

#include <charconv>
#include <cstdio>
#include <cstdlib>

namespace manad::dm {

namespace {

std::string decimalText(const db::Decimal& d) {
    const bool negative = d.units < 0;
    // Through unsigned so the most negative value keeps its digits.
    unsigned long long magnitude =
        negative ? 0ULL - static_cast<unsigned long long>(d.units) : static_cast<unsigned long long>(d.units);
    std::string digits = std::to_string(magnitude);
    if (d.scale <= 0)
        return (negative ? "-" : "") + digits + std::string(static_cast<std::size_t>(-d.scale), '0');
    const auto scale = static_cast<std::size_t>(d.scale);
    if (digits.size() <= scale) digits.insert(0, scale - digits.size() + 1, '0');
    digits.insert(digits.size() - scale, 1, ',');
    return (negative ? "-" : "") + digits;
}

// Civil date of a day number whose day 0 is 30 December 1899.
std::string dateText(db::Date date) {
    // Days from 1 March of year 0 (Howard Hinnant's civil_from_days), shifted to 1899-12-30.
    long z = static_cast<long>(date.days) - 25569 + 719468;
    const long era = (z >= 0 ? z : z - 146096) / 146097;
    const long doe = z - era * 146097;
    const long yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    long y = yoe + era * 400;
    const long doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const long mp = (5 * doy + 2) / 153;
    const long d = doy - (153 * mp + 2) / 5 + 1;
    const long m = mp < 10 ? mp + 3 : mp - 9;
    if (m <= 2) ++y;
    char buf[64];
    std::snprintf(buf, sizeof buf, "%02ld/%02ld/%04ld", d, m, y);
    return buf;
}

struct TextVisitor {
    std::string operator()(const db::Null&) const { return {}; }
    std::string operator()(std::int64_t v) const { return std::to_string(v); }
    std::string operator()(const db::Decimal& v) const { return decimalText(v); }
    std::string operator()(double v) const {
        char buf[64];
        std::snprintf(buf, sizeof buf, "%.15g", v);
        std::string s = buf;
        for (char& c : s)
            if (c == '.') c = ',';
        return s;
    }
    std::string operator()(const db::Text& v) const { return v.bytes; }
    std::string operator()(const db::Date& v) const { return dateText(v); }
    std::string operator()(const db::Timestamp& v) const { return dateText(v.date); }
};

}  // namespace

std::string fieldText(const db::Value& value) {
    return std::visit(TextVisitor{}, value.storage());
}

long long fieldInteger(const db::Value& value) noexcept {
    const auto& s = value.storage();
    if (const auto* i = std::get_if<std::int64_t>(&s)) return *i;
    if (const auto* d = std::get_if<db::Decimal>(&s)) {
        long long units = d->units;
        for (int k = 0; k < d->scale; ++k) units /= 10;
        return units;
    }
    if (const auto* t = std::get_if<db::Text>(&s)) {
        long long v = 0;
        const std::string text = [&] {
            try {
                return common::trimmed(t->bytes);
            } catch (...) {
                return std::string();
            }
        }();
        const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), v);
        return ec == std::errc() && end == text.data() + text.size() ? v : 0;
    }
    return 0;
}

}  // namespace manad::dm
