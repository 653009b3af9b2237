#pragma once
// Calendar arithmetic for generated dates, in the day numbers the database layer uses
// (day 0 = 30 December 1899).

#include "data/api/Value.h"

namespace manad::gendb {

// Days in a month of a year (Gregorian).
int daysInMonth(int year, int month);

// The day number of a calendar date; the date must be valid.
db::Date makeDate(int year, int month, int day);

}  // namespace manad::gendb
