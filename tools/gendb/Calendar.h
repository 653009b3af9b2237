#pragma once
// Calendar arithmetic for generated dates, in the day numbers the database layer uses
// (day 0 = 30 December 1899).

#include "common/DayNumber.h"
#include "data/api/Value.h"

namespace manad::gendb {

// Days in a month (1..12) of a year (Gregorian); throws std::invalid_argument for another month.
using common::daysInMonth;

// The day number of a calendar date; the date must be valid. Never throws.
inline db::Date makeDate(int year, int month, int day) {
    return common::toDayNumber({year, month, day});
}

}  // namespace manad::gendb
