#pragma once
// The reference period: the whole exercise year or one month of it.

#include "data/api/Value.h"

#include <stdexcept>
#include <string>
#include <string_view>

namespace manad {

// A reference code or exercise year from which no period can be made.
class PeriodError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

struct ReferencePeriod {
    enum class Kind { Annual, Month, Separator };
    Kind kind = Kind::Separator;
    db::Date dataInicial;    // day 0 (30/12/1899) for the separator row
    db::Date dataFinal;      // day 0 for the separator row
    std::string dataIniSQL;  // "'dd.mm.yyyy'"; empty for the separator row
    std::string dataFimSQL;  // "'dd.mm.yyyy'"; empty for the separator row
};

// The period of a reference code ("00" the year, "--" the separator row, "01".."12" a
// month) in the exercise year (four digits). January starts on the 2nd. Throws
// PeriodError when the year is not four digits or the code is none of those.
ReferencePeriod periodOf(std::string_view referenceCode, std::string_view exerciseYear);

// True when text is exactly four digits (an exercise year the queries may carry). Never throws.
bool isExerciseYear(std::string_view text);

}  // namespace manad
