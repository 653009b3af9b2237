#pragma once
// Day numbers (day 0 = 30 December 1899, the date a NULL reads as) and their parts.

#include "data/api/Value.h"

#include <string>

namespace manad {

struct CivilDate {
    int year = 1899;
    int month = 12;
    int day = 30;
    friend bool operator==(const CivilDate&, const CivilDate&) = default;
};

// Day number of a calendar date (no range check). Never throws.
db::Date toDayNumber(const CivilDate& date);

// Calendar date of a day number. Never throws.
CivilDate toCivil(db::Date date);

// "DDMMYYYY", the file's date field. Never throws.
std::string formatDDMMYYYY(db::Date date);

// "dd/mm/yyyy", the short date of status rows and date edits. Never throws.
std::string formatShortDate(db::Date date);

// "'dd.mm.yyyy'", an SQL date literal with its quotes. Never throws.
std::string formatSqlLiteral(db::Date date);

// Today's date on this machine's local clock. Never throws.
db::Date today();

}  // namespace manad
