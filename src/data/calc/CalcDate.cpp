#include "data/calc/CalcDate.h"

#include "common/DayNumber.h"

#include <fmt/format.h>

#include <charconv>

namespace manad::calc {

std::optional<db::Date> parseDayMonthYear(std::string_view text) {
    int parts[3] = {0, 0, 0};
    std::size_t at = 0;
    for (int i = 0; i < 3; ++i) {
        const std::size_t end = i < 2 ? text.find('/', at) : text.size();
        if (end == std::string_view::npos || end == at) return std::nullopt;
        const auto piece = text.substr(at, end - at);
        const auto [ptr, ec] = std::from_chars(piece.data(), piece.data() + piece.size(), parts[i]);
        if (ec != std::errc() || ptr != piece.data() + piece.size()) return std::nullopt;
        at = end + 1;
    }
    const int d = parts[0], m = parts[1], y = parts[2];
    if (y < 1 || y > 9999 || m < 1 || m > 12 || d < 1 || d > common::daysInMonth(y, m)) return std::nullopt;
    return common::toDayNumber({y, m, d});
}

std::string formatMonthDayYear(db::Date date) {
    return common::formatDate(date, "mm/dd/yyyy");
}

std::string formatDayMonthYear(db::Date date) {
    return common::formatDate(date, "dd/mm/yyyy");
}

std::string formatPacketDate(db::Date date) {
    return common::formatDate(date, "yyyymmdd");
}

std::string formatPacketDateTime(db::Timestamp stamp) {
    const std::uint32_t ms = stamp.fractions / 10;
    return fmt::format("{}T{:02}:{:02}:{:02}{:03}", formatPacketDate(stamp.date), ms / 3600000,
                       ms / 60000 % 60, ms / 1000 % 60, ms % 1000);
}

}  // namespace manad::calc
