#include "data/calc/CalcDate.h"

#include <fmt/format.h>

#include <charconv>

namespace manad::calc {

namespace {

// Days from 1970-01-01 (H. Hinnant's civil calendar algorithms).
long daysFromCivil(int y, int m, int d) {
    y -= m <= 2;
    const long era = (y >= 0 ? y : y - 399) / 400;
    const long yoe = y - era * 400;
    const long doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    const long doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    return era * 146097 + doe - 719468;
}

constexpr long kDay0 = -25569;  // 30 December 1899 counted from 1970-01-01

bool isLeap(int y) {
    return (y % 4 == 0 && y % 100 != 0) || y % 400 == 0;
}

int daysInMonth(int y, int m) {
    static const int days[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    return m == 2 && isLeap(y) ? 29 : days[m - 1];
}

}  // namespace

db::Date toDate(const CivilDate& c) {
    return db::Date{static_cast<std::int32_t>(daysFromCivil(c.year, c.month, c.day) - kDay0)};
}

CivilDate toCivil(db::Date date) {
    long z = date.days + kDay0 + 719468;
    const long era = (z >= 0 ? z : z - 146096) / 146097;
    const long doe = z - era * 146097;
    const long yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const long doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const long mp = (5 * doy + 2) / 153;
    const int d = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
    const int m = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
    const int y = static_cast<int>(yoe + era * 400 + (m <= 2));
    return {y, m, d};
}

std::optional<db::Date> parseDayMonthYear(std::string_view text) {
    int parts[3] = {0, 0, 0};
    std::size_t at = 0;
    for (int i = 0; i < 3; ++i) {
        const std::size_t end = i < 2 ? text.find('/', at) : text.size();
        if (end == std::string_view::npos || end == at) return std::nullopt;
        const auto piece = text.substr(at, end - at);
        const auto [ptr, ec] = std::from_chars(piece.data(), piece.data() + piece.size(), parts[i]);
        if (ec != std::errc() || ptr != piece.data() + piece.size()) return std::nullopt;
        at = end + 1;
    }
    const int d = parts[0], m = parts[1], y = parts[2];
    if (y < 1 || y > 9999 || m < 1 || m > 12 || d < 1 || d > daysInMonth(y, m)) return std::nullopt;
    return toDate({y, m, d});
}

std::string formatMonthDayYear(db::Date date) {
    const CivilDate c = toCivil(date);
    return fmt::format("{:02}/{:02}/{:04}", c.month, c.day, c.year);
}

std::string formatDayMonthYear(db::Date date) {
    const CivilDate c = toCivil(date);
    return fmt::format("{:02}/{:02}/{:04}", c.day, c.month, c.year);
}

std::string formatPacketDate(db::Date date) {
    const CivilDate c = toCivil(date);
    return fmt::format("{:04}{:02}{:02}", c.year, c.month, c.day);
}

std::string formatPacketDateTime(db::Timestamp stamp) {
    const std::uint32_t ms = stamp.fractions / 10;
    return fmt::format("{}T{:02}:{:02}:{:02}{:03}", formatPacketDate(stamp.date), ms / 3600000,
                       ms / 60000 % 60, ms / 1000 % 60, ms % 1000);
}

}  // namespace manad::calc
