#include <gtest/gtest.h>

#include "ui/DateMath.h"

namespace d = manad::ui::date;

namespace {

// The fixed "today" of these cases: 15 June 2013.
constexpr int kYear = 2013;
const d::Ymd kToday{2013, 6, 15};

// What the field shows after leaving: normalised, then completed when it is not a date yet.
std::string leave(std::string_view typed, int overCentury = 0, char sep = '/') {
    const std::string text = d::normalizeText(typed, sep, overCentury, kYear);
    if (d::isEmptyText(text)) return "";
    return d::completeText(text, kToday, true, sep);
}

}  // namespace

TEST(DateMath, DayNumbersCountFrom30December1899) {
    EXPECT_EQ(d::dayNumber({1899, 12, 30}), 0);
    EXPECT_EQ(d::dayNumber({1900, 1, 1}), 2);
    EXPECT_EQ(d::dayNumber({2000, 1, 1}), 36526);
    EXPECT_EQ(d::dayNumber({1899, 12, 1}), -29);
    EXPECT_EQ(d::fromDayNumber(36526.75), (d::Ymd{2000, 1, 1}));  // the time of day is dropped
    EXPECT_EQ(d::weekday(0), 7);                                  // a Saturday
    EXPECT_EQ(d::weekday(1), 1);                                  // Sunday
    EXPECT_EQ(d::weekday(-1), 6);                                 // Friday 29/12/1899
}

TEST(DateMath, MonthLengthsFollowTheGregorianLeapRule) {
    EXPECT_EQ(d::daysInMonth(2100, 2), 28);
    EXPECT_EQ(d::daysInMonth(2000, 2), 29);
    EXPECT_EQ(d::daysInMonth(2012, 2), 29);
    EXPECT_EQ(d::daysInMonth(2013, 2), 28);
    EXPECT_EQ(d::daysInMonth(2013, 4), 30);
    EXPECT_EQ(d::daysInMonth(2013, 13), 0);
}

TEST(DateMath, NormalisingFillsDayMonthAndYear) {
    const struct {
        const char* typed;
        int overCentury;
        const char* expected;
    } cases[] = {
        {"5/3", 0, "05/03/0000"},  // no year typed: completion supplies it
        {"5", 0, "05/00/0000"},          {"5_/3_/____", 0, "05/03/0000"},  // blanks of the mask are dropped
        {"31/02/2012", 0, "31/02/2012"}, {"01/01/85", 50, "01/01/1985"},   // above 50: the previous century
        {"01/01/13", 50, "01/01/2013"},  {"01/01/50", 50, "01/01/2050"},   // only above it
        {"01/01/85", 0, "01/01/2085"},                                     // off
        {"01/01/085", 50, "01/01/2085"},  // three digits are never moved back
        {"1/2/5", 0, "01/02/2015"},      {"123/456/19999", 0, "23/56/19999"},
        {"", 0, "00/00/0000"},           {"//", 0, "00/00/0000"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(d::normalizeText(c.typed, '/', c.overCentury, kYear), c.expected) << c.typed;
    EXPECT_EQ(d::normalizeText("5-3-13", '-', 0, kYear), "05-03-2013");
}

TEST(DateMath, LeavingCompletesShortAndImpossibleDates) {
    const struct {
        const char* typed;
        int overCentury;
        const char* expected;
    } cases[] = {
        {"5/3", 0, "05/03/2013"},
        {"5", 0, "05/06/2013"},
        {"31/02/2012", 0, "29/02/2012"},
        {"31/02/2013", 0, "28/02/2013"},
        {"10/13/2013", 0, "10/12/2013"},
        {"31/04", 0, "30/04/2013"},
        {"0/7", 0, "15/07/2013"},
        {"01/01/85", 50, "01/01/1985"},
        {"01/01/13", 50, "01/01/2013"},
        {"0", 0, ""},  // nothing but zeros: no date
        {"//", 0, ""},
    };
    for (const auto& c : cases) EXPECT_EQ(leave(c.typed, c.overCentury), c.expected) << c.typed;
}

TEST(DateMath, TodaysDayIsCutToAShortMonth) {
    EXPECT_EQ(d::completeText("00/02/2013", {2013, 1, 31}, true, '/'), "28/02/2013");
}

TEST(DateMath, CompletionHonoursTwoDigitYears) {
    EXPECT_EQ(d::completeText("05/03/2013", kToday, false, '/'), "05/03/13");
    // A displayed two-digit year is read in the current century.
    EXPECT_EQ(d::readText("05/03/13", kYear), (d::Ymd{2013, 3, 5}));
}

TEST(DateMath, ConversionGivesTheEmptyDateForNonDates) {
    EXPECT_EQ(d::convertText("29/02/2012", kYear), d::dayNumber({2012, 2, 29}));
    EXPECT_EQ(d::convertText("31/02/2012", kYear), d::kEmptyDate);
    EXPECT_EQ(d::convertText("00/00/0000", kYear), d::kEmptyDate);
    EXPECT_EQ(d::convertText("05/03/0000", kYear), d::kEmptyDate);
    EXPECT_EQ(d::convertText("29/02/2100", kYear), d::kEmptyDate);
    EXPECT_EQ(d::convertText("29/02/2000", kYear), d::dayNumber({2000, 2, 29}));
}

TEST(DateMath, FormatsAndEmptyText) {
    EXPECT_EQ(d::formatDate(36526, true, '/'), "01/01/2000");
    EXPECT_EQ(d::formatDate(36526, false, '.'), "01.01.00");
    EXPECT_EQ(d::formatDate(0, true, '/'), "30/12/1899");
    EXPECT_EQ(d::emptyDateText(true, '/'), "00/00/0000");
    EXPECT_EQ(d::emptyDateText(false, '-'), "00-00-00");
}

TEST(DateMath, SeparatorComesFromTheShortDateFormat) {
    EXPECT_EQ(d::separatorOfFormat("dd/MM/yyyy"), '/');
    EXPECT_EQ(d::separatorOfFormat("dd.MM.yy"), '.');
    EXPECT_EQ(d::separatorOfFormat("yyyy-MM-dd"), '-');
    EXPECT_EQ(d::separatorOfFormat("d MMM yyyy"), '/');  // none: the suite's own
}

TEST(DateMath, CalendarOfAMonthStartingOnSunday) {
    // 1 September 2013 was a Sunday: the grid starts on it.
    const auto cells = d::calendarCells(d::dayNumber({2013, 9, 17}));
    EXPECT_EQ(d::fromDayNumber(cells[0]), (d::Ymd{2013, 9, 1}));
    EXPECT_EQ(d::fromDayNumber(cells[29]), (d::Ymd{2013, 9, 30}));
    EXPECT_EQ(d::fromDayNumber(cells[41]), (d::Ymd{2013, 10, 12}));
}

TEST(DateMath, CalendarOfAMonthStartingOnSaturday) {
    // 1 June 2013 was a Saturday: six days of May come first, and the 30th opens the last row.
    const auto cells = d::calendarCells(d::dayNumber({2013, 6, 15}));
    EXPECT_EQ(d::fromDayNumber(cells[0]), (d::Ymd{2013, 5, 26}));
    EXPECT_EQ(d::fromDayNumber(cells[6]), (d::Ymd{2013, 6, 1}));
    EXPECT_EQ(d::fromDayNumber(cells[35]), (d::Ymd{2013, 6, 30}));
    EXPECT_EQ(d::fromDayNumber(cells[41]), (d::Ymd{2013, 7, 6}));
}

TEST(DateMath, CalendarTitleInPortugueseWithACapital) {
    EXPECT_EQ(d::calendarTitle(3, 2013), "Março/2013");
    EXPECT_EQ(d::calendarTitle(1, 2000), "Janeiro/2000");
    EXPECT_EQ(d::calendarTitle(12, 1999), "Dezembro/1999");
}

TEST(DateMath, CalendarArrowsMoveByMonthYearOrDecade) {
    const struct {
        d::Ymd from;
        int delta;
        bool shift, control;
        d::Ymd expected;
    } cases[] = {
        {{2013, 1, 31}, 1, false, false, {2013, 2, 28}},  // cut to the month's end
        {{2013, 12, 15}, 1, false, false, {2014, 1, 15}}, {{2013, 1, 15}, -1, false, false, {2012, 12, 15}},
        {{2012, 2, 29}, 1, true, false, {2013, 2, 28}},   {{2013, 6, 15}, -1, false, true, {2003, 6, 15}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(d::stepActiveDate(c.from, c.delta, c.shift, c.control), c.expected) << c.from.month;
}

TEST(DateMath, CalendarKeepsInsideTheDesktop) {
    // Field 120 x 21; calendar 179 x 131; desktop 1024 x 768.
    EXPECT_EQ(d::calendarPosition({100, 100}, 120, 21, 179, 131, 1024, 768), (d::Point{98, 118}));
    EXPECT_EQ(d::calendarPosition({950, 100}, 120, 21, 179, 131, 1024, 768), (d::Point{889, 118}));
    EXPECT_EQ(d::calendarPosition({100, 700}, 120, 21, 179, 131, 1024, 768), (d::Point{98, 567}));
}

TEST(DateMath, GlyphImagesSideBySide) {
    EXPECT_EQ(d::glyphCount(48, 12), 4);
    EXPECT_EQ(d::glyphCount(24, 12), 2);
    EXPECT_EQ(d::glyphCount(60, 12), 1);  // five would be more than a button uses
    EXPECT_EQ(d::glyphCount(20, 12), 1);
    EXPECT_EQ(d::glyphCount(12, 0), 1);
}
