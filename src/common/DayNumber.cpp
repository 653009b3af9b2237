#include "common/DayNumber.h"

#include <cstdlib>
#include <stdexcept>

namespace manad::common {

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

constexpr long kDay0 = -25569;  // 30 December 1899 counted from 1970-01-01

// A sign, when there is one, takes one of the digits' places, as printf's "%04d" does.
void appendZeroFilled(std::string& out, int value, std::size_t width) {
    const std::string digits = std::to_string(std::abs(value));
    if (value < 0) {
        out += '-';
        --width;
    }
    if (digits.size() < width) out.append(width - digits.size(), '0');
    out += digits;
}

}  // namespace

Date toDayNumber(const CivilDate& date) {
    return Date{static_cast<std::int32_t>(daysFromCivil(date.year, date.month, date.day) - kDay0)};
}

CivilDate toCivil(Date date) {
    return civilFromDays(date.days + kDay0);
}

bool isLeapYear(int year) {
    return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
}

int daysInMonth(int year, int month) {
    static constexpr int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    if (month < 1 || month > 12) throw std::invalid_argument("month outside 1..12");
    return month == 2 && isLeapYear(year) ? 29 : kDays[month - 1];
}

std::string formatDate(Date date, std::string_view layout) {
    const CivilDate c = toCivil(date);
    std::string out;
    out.reserve(layout.size());
    for (std::size_t i = 0; i < layout.size();) {
        const std::string_view rest = layout.substr(i);
        if (rest.starts_with("yyyy")) {
            appendZeroFilled(out, c.year, 4);
            i += 4;
        } else if (rest.starts_with("mm")) {
            appendZeroFilled(out, c.month, 2);
            i += 2;
        } else if (rest.starts_with("dd")) {
            appendZeroFilled(out, c.day, 2);
            i += 2;
        } else {
            out += layout[i++];
        }
    }
    return out;
}

}  // namespace manad::common
