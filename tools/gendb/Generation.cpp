/*
 * Holds the year helpers of Generation, the value builders that turn UTF-8 text and cents into
 * stored values, and generate, which runs the parts in the header's order so later parts find what
 * earlier ones recorded in Generation.
 */
#include "Generation.h"

#include "Calendar.h"
#include "Cp1252.h"

namespace manad::gendb {

// A 29-day February marks a leap year.
int Generation::daysInYear() const {
    return daysInMonth(year, 2) == 29 ? 366 : 365;
}

db::Date Generation::day(int dayOfYear) const {
    // Clamps into the year: in 2024, day 400 gives 31 December and day -3 gives 1 January.
    if (dayOfYear >= daysInYear()) dayOfYear = daysInYear() - 1;
    if (dayOfYear < 0) dayOfYear = 0;
    return db::Date{makeDate(year, 1, 1).days + dayOfYear};
}

// Subtracts month lengths: day 59 of 2023 leaves 28 after January and 0 after February, giving
// March; days past December stay in December.
int Generation::monthOf(int dayOfYear) const {
    int month = 1;
    while (month < 12 && dayOfYear >= daysInMonth(year, month)) dayOfYear -= daysInMonth(year, month++);
    return month;
}

db::Value text(std::string_view utf8) {
    return db::Value(toCp1252(utf8));
}

db::Value money(std::int64_t cents) {
    return db::Value(db::Decimal{cents, 2});
}

db::Value textOrNull(std::string_view utf8) {
    return utf8.empty() ? db::Value() : text(utf8);
}

// The cut is in bytes after conversion.
db::Value textCut(std::string_view utf8, std::size_t width) {
    std::string bytes = toCp1252(utf8);
    if (bytes.size() > width) bytes.resize(width);
    return db::Value(std::move(bytes));
}

void generate(Generation& g) {
    writeInstallation(g);
    writeClassification(g);
    writeSuppliers(g);
    writeExpense(g);
    writeRevenue(g);
    writeAccounting(g);
}

}  // namespace manad::gendb
