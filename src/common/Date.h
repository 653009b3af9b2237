#pragma once
// The date value every layer shares: a day number, as the database layer gives dates.

#include <cstdint>

namespace manad::common {

// A calendar date as a day number; day 0 is 30 December 1899, the date a NULL reads as.
struct Date {
    std::int32_t days = 0;
    friend bool operator==(const Date&, const Date&) = default;
};

}  // namespace manad::common
