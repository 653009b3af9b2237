// The date edit's text rules on anything typed: normalised, converted and completed texts
// always name a date the edit can show again.
#include "FuzzInput.h"

#include "ui/DateMath.h"

#include <string>

namespace date = manad::ui::date;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    manad::fuzz::FuzzInput in(data, size);
    static const char separators[] = {'/', '-', '.'};
    const char sep = separators[in.byte() % 3];
    const int overCentury = in.byte() % 100;
    const int currentYear = 1 + static_cast<int>(static_cast<std::uint64_t>(in.int64()) % 9999);
    const date::Ymd today{currentYear, 1 + in.byte() % 12, 1};
    const std::string typed = in.rest();

    const std::string normalized = date::normalizeText(typed, sep, overCentury, currentYear);
    const double day = date::convertText(normalized, currentYear);
    if (day != date::kEmptyDate) {
        const std::string shown = date::formatDate(day, true, sep);
        FUZZ_CHECK(date::convertText(shown, currentYear) == day);
    }

    // Completing never gives a text the edit would refuse.
    const std::string completed = date::completeText(normalized, today, true, sep);
    FUZZ_CHECK(completed.size() == 10);
    FUZZ_CHECK(date::isValid(date::readText(completed, currentYear)));
    FUZZ_CHECK(date::convertText(completed, currentYear) != date::kEmptyDate);
    const std::string shortYear = date::completeText(normalized, today, false, sep);
    FUZZ_CHECK(shortYear.size() == 8);
    return 0;
}
