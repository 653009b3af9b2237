#include "common/DayNumber.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace manad::common {
namespace {

TEST(DayNumber, KnownDaysBothWays) {
    struct Case {
        CivilDate civil;
        int days;
    };
    const Case cases[] = {
        {{1899, 12, 30}, 0},   {{1899, 12, 31}, 1},    {{1900, 1, 1}, 2},      {{1900, 3, 1}, 61},
        {{1970, 1, 1}, 25569}, {{2000, 2, 29}, 36585}, {{2023, 3, 15}, 45000}, {{1899, 12, 29}, -1},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(toDayNumber(c.civil).days, c.days) << c.days;
        EXPECT_EQ(toCivil(Date{c.days}), c.civil) << c.days;
    }
}

TEST(DayNumber, AnOutOfRangeDayRollsIntoTheNextMonth) {
    EXPECT_EQ(toDayNumber({2023, 4, 31}), toDayNumber({2023, 5, 1}));
}

TEST(DayNumber, DaysInMonthFollowsTheGregorianLeapRule) {
    EXPECT_EQ(daysInMonth(2023, 1), 31);
    EXPECT_EQ(daysInMonth(2023, 4), 30);
    EXPECT_EQ(daysInMonth(2023, 2), 28);
    EXPECT_EQ(daysInMonth(2024, 2), 29);
    EXPECT_EQ(daysInMonth(1900, 2), 28);
    EXPECT_EQ(daysInMonth(2000, 2), 29);
    EXPECT_EQ(daysInMonth(2023, 12), 31);
    EXPECT_THROW(daysInMonth(2023, 0), std::invalid_argument);
    EXPECT_THROW(daysInMonth(2023, 13), std::invalid_argument);
}

TEST(DayNumber, FormatDateFillsEachPartAndCopiesTheRest) {
    const Date d = toDayNumber({2024, 2, 5});
    EXPECT_EQ(formatDate(d, "dd/mm/yyyy"), "05/02/2024");
    EXPECT_EQ(formatDate(d, "mm/dd/yyyy"), "02/05/2024");
    EXPECT_EQ(formatDate(d, "yyyymmdd"), "20240205");
    EXPECT_EQ(formatDate(d, "'dd.mm.yyyy'"), "'05.02.2024'");
    EXPECT_EQ(formatDate(toDayNumber({812, 7, 9}), "ddmmyyyy"), "09070812");
    EXPECT_EQ(formatDate(d, ""), "");
}

}  // namespace
}  // namespace manad::common
