#include "front/ReferenceRows.h"
#include "common/Text.h"

namespace manad::front {

const std::array<std::string, 14>& referenceRows() {
    static const std::array<std::string, 14> rows = {"00 - ANUAL",    "------------------------------------",
                                                     "01 - Janeiro",  "02 - Fevereiro",
                                                     "03 - Março",    "04 - Abril",
                                                     "05 - Maio",     "06 - Junho",
                                                     "07 - Julho",    "08 - Agosto",
                                                     "09 - Setembro", "10 - Outubro",
                                                     "11 - Novembro", "12 - Dezembro"};
    return rows;
}

std::string referenceRow(const std::string& given) {
    // Only the whole code names a reference: the run reads the first two characters of a
    // row, so "00x" passed on would be taken for the year.
    if (given.size() == 2 && common::allDigits(given)) {
        const int n = std::stoi(given);
        if (n == 0) return referenceRows()[0];
        if (n >= 1 && n <= 12) return referenceRows()[static_cast<std::size_t>(n) + 1];
    }
    return referenceRows()[1];
}

}  // namespace manad::front
