#include "manad/Calendar.h"

#include <fmt/core.h>

#include <ctime>

namespace manad {
namespace {

// Days since 1970-01-01 of a proleptic Gregorian date (H. Hinnant's algorithm).
long daysFromCivil(int y, int m, int d) {
    y -= m <= 2;
    const long era = (y >= 0 ? y : y - 399) / 400;
    const long yoe = y - era * 400;
    const long doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    const long doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    return era * 146097 + doe - 719468;
}

CivilDate civilFromDays(long z) {
    z += 719468;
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

const long kEpochOffset = daysFromCivil(1899, 12, 30);

}  // namespace

db::Date toDayNumber(const CivilDate& date) {
    return db::Date{static_cast<std::int32_t>(daysFromCivil(date.year, date.month, date.day) - kEpochOffset)};
}

CivilDate toCivil(db::Date date) {
    return civilFromDays(date.days + kEpochOffset);
}

std::string formatDDMMYYYY(db::Date date) {
    const CivilDate c = toCivil(date);
    return fmt::format("{:02}{:02}{:04}", c.day, c.month, c.year);
}

std::string formatShortDate(db::Date date) {
    const CivilDate c = toCivil(date);
    return fmt::format("{:02}/{:02}/{:04}", c.day, c.month, c.year);
}

std::string formatSqlLiteral(db::Date date) {
    const CivilDate c = toCivil(date);
    return fmt::format("'{:02}.{:02}.{:04}'", c.day, c.month, c.year);
}

db::Date today() {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    return toDayNumber({local.tm_year + 1900, local.tm_mon + 1, local.tm_mday});
}

}  // namespace manad
