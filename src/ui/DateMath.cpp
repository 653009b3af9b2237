#include "ui/DateMath.h"

#include "common/DayNumber.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdint>
#include <cstdio>

namespace manad::ui::date {

namespace {

// Leading digits of a text as a number; anything else counts as nothing (0).
int toInt(std::string_view part) {
    int value = 0;
    bool any = false;
    for (char c : part) {
        if (c == ' ') continue;
        if (c < '0' || c > '9') return any ? value : 0;
        value = value * 10 + (c - '0');
        any = true;
        if (value > 99999) break;  // guards the int against pasted digit runs
    }
    return value;
}

std::string_view slice(std::string_view text, std::size_t from, std::size_t count) {
    if (from >= text.size()) return {};
    return text.substr(from, count);
}

std::string twoDigits(int value) {
    char buffer[16];
    std::snprintf(buffer, sizeof buffer, "%02d", value);
    return buffer;
}

std::string yearDigits(int year, bool century) {
    char buffer[16];
    if (century)
        std::snprintf(buffer, sizeof buffer, "%04d", year);
    else
        std::snprintf(buffer, sizeof buffer, "%02d", ((year % 100) + 100) % 100);
    return buffer;
}

}  // namespace

int daysInMonth(int year, int month) {
    // The edit asks with whatever month was typed; a month that does not exist has no days.
    if (month < 1 || month > 12) return 0;
    return manad::common::daysInMonth(year, month);
}

int dayNumber(const Ymd& date) {
    return manad::common::toDayNumber({date.year, date.month, date.day}).days;
}

Ymd fromDayNumber(double number) {
    const manad::common::CivilDate c =
        manad::common::toCivil(manad::common::Date{static_cast<std::int32_t>(std::trunc(number))});
    return {c.year, c.month, c.day};
}

int weekday(int number) {
    return ((number % 7) + 7 + 6) % 7 + 1;
}

std::string normalizeText(std::string_view typed, char sep, int overCentury, int currentYear) {
    std::string kept;
    for (char c : typed)
        if ((c >= '0' && c <= '9') || c == sep) kept += c;
    kept += sep;
    kept += sep;

    std::string parts[3];
    std::size_t start = 0;
    for (auto& part : parts) {
        const std::size_t end = kept.find(sep, start);
        part = kept.substr(start, end - start);
        start = end + 1;
    }
    const std::string day = ("00" + parts[0]).substr(("00" + parts[0]).size() - 2);
    const std::string month = ("00" + parts[1]).substr(("00" + parts[1]).size() - 2);

    std::string yearPart = parts[2].empty() ? "0000" : parts[2];
    int baseYear = currentYear;
    if (overCentury != 0 && !parts[2].empty() && yearPart.size() < 3 && toInt(yearPart) > overCentury)
        baseYear = currentYear - 100;
    std::string year = yearPart;
    if (yearPart.size() < 4) year = yearDigits(baseYear, true).substr(0, 4 - yearPart.size()) + yearPart;
    return day + sep + month + sep + year;
}

Ymd readText(std::string_view text, int currentYear) {
    Ymd result{toInt(slice(text, 6, 4)), toInt(slice(text, 3, 2)), toInt(slice(text, 0, 2))};
    if (text.size() == 8) result.year += currentYear / 100 * 100;
    return result;
}

bool isValid(const Ymd& date) {
    return date.day != 0 && date.month >= 1 && date.month <= 12 &&
           date.day <= daysInMonth(date.year, date.month) && date.year != 0;
}

bool isEmptyText(std::string_view text) {
    return std::none_of(text.begin(), text.end(), [](char c) { return c >= '1' && c <= '9'; });
}

double convertText(std::string_view normalized, int currentYear) {
    if (isEmptyText(normalized)) return kEmptyDate;
    const Ymd date = readText(normalized, currentYear);
    // Day numbers only go down to year 1; a negative day or year never names a date.
    if (!isValid(date) || date.year < 1 || date.day < 0) return kEmptyDate;
    return dayNumber(date);
}

std::string completeText(std::string_view text, const Ymd& today, bool century, char sep) {
    Ymd date = readText(text, today.year);
    if (date.year == 0) date.year = today.year;
    if (date.month == 0) date.month = today.month;
    if (date.month > 12) date.month = 12;
    if (date.day == 0) date.day = today.day;
    // Also after taking today's day: the 31st typed as "00/02" must still land in February.
    date.day = std::min(date.day, daysInMonth(date.year, date.month));
    return twoDigits(date.day) + sep + twoDigits(date.month) + sep + yearDigits(date.year, century);
}

std::string formatDate(double number, bool century, char sep) {
    const Ymd date = fromDayNumber(number);
    return twoDigits(date.day) + sep + twoDigits(date.month) + sep + yearDigits(date.year, century);
}

std::string emptyDateText(bool century, char sep) {
    return std::string("00") + sep + "00" + sep + (century ? "0000" : "00");
}

std::string editMask(bool century, char sep, char baseChar) {
    // Qt's "0" is an optional digit; the separator is escaped so that no separator can be
    // taken for a mask command.
    const std::string literal = std::string("\\") + sep;
    return "00" + literal + "00" + literal + (century ? "0000" : "00") + ";" + baseChar;
}

char separatorOfFormat(std::string_view format) {
    for (char c : format)
        if (!std::isalnum(static_cast<unsigned char>(c)) && c != ' ' && c != '\'') return c;
    return '/';
}

std::array<int, 42> calendarCells(int activeDay) {
    const Ymd active = fromDayNumber(activeDay);
    const int firstOfMonth = dayNumber({active.year, active.month, 1});
    const int first = firstOfMonth - (weekday(firstOfMonth) - 1);
    std::array<int, 42> cells{};
    for (int i = 0; i < 42; ++i) cells[i] = first + i;
    return cells;
}

std::string calendarTitle(int month, int year) {
    static const char* const kMonths[12] = {"janeiro",  "fevereiro", "março",    "abril",
                                            "maio",     "junho",     "julho",    "agosto",
                                            "setembro", "outubro",   "novembro", "dezembro"};
    std::string name = kMonths[std::clamp(month, 1, 12) - 1];
    if (name[0] >= 'a' && name[0] <= 'z') name[0] = static_cast<char>(name[0] - 'a' + 'A');
    return name + "/" + yearDigits(year, true);
}

Ymd stepActiveDate(const Ymd& date, int delta, bool shift, bool control) {
    Ymd result = date;
    if (shift) {
        result.year += delta;
    } else if (control) {
        result.year += 10 * delta;
    } else {
        const int months = result.year * 12 + (result.month - 1) + delta;
        result.year = months / 12;
        result.month = months % 12 + 1;
    }
    result.day = std::min(result.day, daysInMonth(result.year, result.month));
    return result;
}

Point calendarPosition(Point field, int fieldWidth, int fieldHeight, int calendarWidth, int calendarHeight,
                       int desktopWidth, int desktopHeight) {
    Point result{field.x - 2, field.y + fieldHeight - 3};
    if (field.x + calendarWidth > desktopWidth) result.x = field.x + fieldWidth - calendarWidth - 2;
    if (field.y + calendarHeight > desktopHeight) result.y = field.y - calendarHeight - 2;
    return result;
}

int glyphCount(int width, int height) {
    if (height <= 0 || width % height != 0) return 1;
    const int count = width / height;
    return count >= 1 && count <= 4 ? count : 1;
}

}  // namespace manad::ui::date
