#include "manad/Calendar.h"
#include "common/DayNumber.h"

#include <ctime>

namespace manad {

std::string formatDDMMYYYY(db::Date date) {
    return common::formatDate(date, "ddmmyyyy");
}

std::string formatShortDate(db::Date date) {
    return common::formatDate(date, "dd/mm/yyyy");
}

std::string formatSqlLiteral(db::Date date) {
    return common::formatDate(date, "'dd.mm.yyyy'");
}

db::Date today() {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
#ifdef _WIN32
    localtime_s(&local, &now);
#else
    localtime_r(&now, &local);
#endif
    return common::toDayNumber({local.tm_year + 1900, local.tm_mon + 1, local.tm_mday});
}

}  // namespace manad
