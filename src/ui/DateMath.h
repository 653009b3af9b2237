#pragma once

#include <array>
#include <string>
#include <string_view>

// Calendar arithmetic and the text rules of the date edit, free of any widget so that
// tests can run them with a fixed "today".

namespace manad::ui::date {

// Day 0 is 30 December 1899; this day number (1 January of year 1) stands for "no date".
inline constexpr double kEmptyDate = -693594.0;

struct Ymd {
    int year = 0;
    int month = 0;
    int day = 0;
    bool operator==(const Ymd&) const = default;
};

// Days of a month (29 for a leap February); 0 for a month outside 1..12.
int daysInMonth(int year, int month);

// Day number of a calendar date (day 0 = 30/12/1899); the date must be valid.
int dayNumber(const Ymd& date);

// Calendar date of a day number (the fraction is dropped); never fails.
Ymd fromDayNumber(double dayNumber);

// Day of the week of a day number, 1 = Sunday .. 7 = Saturday; never fails.
int weekday(int dayNumber);

// Typed text reduced to "dd<sep>mm<sep>yyyy" with the year filled from the current year;
// overCentury 0 is off, otherwise two-digit years above it fall in the previous century.
std::string normalizeText(std::string_view typed, char sep, int overCentury, int currentYear);

// Day, month and year read from fixed positions of a normalised or displayed text; an 8-character
// text has a two-digit year, to which the current century is added. Missing parts read as 0.
Ymd readText(std::string_view text, int currentYear);

// Whether day, month and year form an existing date (year 0 never does).
bool isValid(const Ymd& date);

// A text without any digit 1..9 holds no date.
bool isEmptyText(std::string_view text);

// Day number of a normalised text, or kEmptyDate when it is empty or not a valid date.
double convertText(std::string_view normalized, int currentYear);

// Text read and completed from today: zero parts take today's, a month above 12 becomes 12 and a
// day past the month's end the last day; formatted in the display format.
std::string completeText(std::string_view text, const Ymd& today, bool century, char sep);

// "dd<sep>mm<sep>yyyy" (or "yy" without century) of a day number; never fails.
std::string formatDate(double dayNumber, bool century, char sep);

// The text that stands for the empty date: "00<sep>00<sep>0000" ("00" year without century).
std::string emptyDateText(bool century, char sep);

// Input mask of the edit for the separator and year width, blanks shown as baseChar.
std::string editMask(bool century, char sep, char baseChar);

// Separator of a short date format such as "dd/MM/yyyy": its first character that is not a
// letter, digit or blank; "/" when it has none.
char separatorOfFormat(std::string_view shortDateFormat);

// Day numbers of the 42 calendar cells (6 rows of 7, Sunday first) of the month of activeDay:
// the first cell is the Sunday on or before the 1st.
std::array<int, 42> calendarCells(int activeDay);

// Month title such as "Março/2013" (Portuguese month name with a capital); month in 1..12.
std::string calendarTitle(int month, int year);

// Active date moved by the calendar's arrows: by months, by years with shift, by ten years with
// control; the day is cut to the new month's length.
Ymd stepActiveDate(const Ymd& date, int delta, bool shift, bool control);

struct Point {
    int x = 0;
    int y = 0;
    bool operator==(const Point&) const = default;
};

// Top-left corner of the drop-down calendar below a field at fieldPos (screen coordinates),
// flipped to the field's right edge or above it where it would pass the desktop's edges.
Point calendarPosition(Point fieldPos, int fieldWidth, int fieldHeight, int calendarWidth, int calendarHeight,
                       int desktopWidth, int desktopHeight);

// Images held by a button glyph laid side by side: width / height when it divides evenly and is
// at most 4, else 1.
int glyphCount(int width, int height);

}  // namespace manad::ui::date
