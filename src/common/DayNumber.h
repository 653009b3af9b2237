#pragma once
// Day numbers as the database layer gives dates (day 0 = 30 December 1899, the date a NULL
// reads as) and the proleptic Gregorian calendar dates they stand for.

#include "common/Date.h"

#include <string>
#include <string_view>

namespace manad::common {

struct CivilDate {
    int year = 1899;
    int month = 12;
    int day = 30;
    friend bool operator==(const CivilDate&, const CivilDate&) = default;
};

// Day number of a calendar date; the date is not checked, so 31 April is 1 May. Never throws.
Date toDayNumber(const CivilDate& date);

// Calendar date of a day number. Never throws.
CivilDate toCivil(Date date);

// Whether a year has 29 February. Never throws.
bool isLeapYear(int year);

// Days in a month (1..12) of a year; throws std::invalid_argument for another month.
int daysInMonth(int year, int month);

// The date in a layout where "dd", "mm" and "yyyy" stand for its day, month and year
// (zero-filled to two, two and four digits) and every other character is copied:
// "dd/mm/yyyy", "yyyymmdd", "'dd.mm.yyyy'". Never throws (beyond std::bad_alloc).
std::string formatDate(Date date, std::string_view layout);

}  // namespace manad::common
