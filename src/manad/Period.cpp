#include "manad/Period.h"
#include "common/DayNumber.h"
#include "common/Text.h"

#include "manad/Calendar.h"
#include "manad/Text.h"

#include <fmt/core.h>

namespace manad {

bool isExerciseYear(std::string_view text) {
    return text.size() == 4 && common::allDigits(text);
}

ReferencePeriod periodOf(std::string_view code, std::string_view year) {
    ReferencePeriod p;
    if (code == "--") return p;
    if (!isExerciseYear(year)) {
        throw PeriodError(fmt::format("'{}' não é um ano de exercício válido", year));
    }
    const int y = std::stoi(std::string(year));
    if (code == "00") {
        p.kind = ReferencePeriod::Kind::Annual;
        p.dataInicial = common::toDayNumber({y, 1, 1});
        p.dataFinal = common::toDayNumber({y, 12, 31});
    } else {
        const int m = code.size() == 2 && common::allDigits(code) ? std::stoi(std::string(code)) : 0;
        if (m < 1 || m > 12) throw PeriodError(fmt::format("'{}' não é uma referência válida", code));
        p.kind = ReferencePeriod::Kind::Month;
        p.dataInicial = common::toDayNumber({y, m, m == 1 ? 2 : 1});
        p.dataFinal = common::toDayNumber({y, m, UltimoDiaMes(m, y)});
    }
    // Every query sees the literals of the two dates, so January's start literal is
    // the 2nd as well.
    p.dataIniSQL = formatSqlLiteral(p.dataInicial);
    p.dataFimSQL = formatSqlLiteral(p.dataFinal);
    return p;
}

}  // namespace manad
