#pragma once
// Calendar dates as the database layer gives them (day 0 = 30 December 1899) and the
// text forms the calculator splices into its statements and files.

#include "data/api/Value.h"

#include <optional>
#include <string>
#include <string_view>

namespace manad::calc {

// "dd/mm/yyyy" (or "d/m/yyyy" and the like) to a date; nullopt when it is not a real date.
std::optional<db::Date> parseDayMonthYear(std::string_view text);

// "mm/dd/yyyy", the form the statements give the server.
std::string formatMonthDayYear(db::Date date);

// "dd/mm/yyyy", the form of the dataset filters and of messages.
std::string formatDayMonthYear(db::Date date);

// "yyyymmdd" and "yyyymmddThh:mm:ssmmm", the forms of the data-packet files.
std::string formatPacketDate(db::Date date);
std::string formatPacketDateTime(db::Timestamp stamp);

}  // namespace manad::calc
