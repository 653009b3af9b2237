#pragma once
// Day numbers (day 0 = 30 December 1899, the date a NULL reads as) and their parts.

#include "data/api/Value.h"

#include <string>

namespace manad {

// "DDMMYYYY", the file's date field. Never throws.
std::string formatDDMMYYYY(db::Date date);

// "dd/mm/yyyy", the short date of status rows and date edits. Never throws.
std::string formatShortDate(db::Date date);

// "'dd.mm.yyyy'", an SQL date literal with its quotes. Never throws.
std::string formatSqlLiteral(db::Date date);

// Today's date on this machine's local clock. Never throws.
db::Date today();

}  // namespace manad
