#pragma once
// The rows of the reference list, as the window shows them and the command line names them.

#include <array>
#include <string>
#include <string_view>

namespace manad::front {

// "00 - ANUAL", the separator row (36 hyphens), "01 - Janeiro" .. "12 - Dezembro" (UTF-8).
const std::array<std::string, 14>& referenceRows();

// The row a reference code stands for, exactly "00" to "12"; any other text ("--", "00x",
// "1", "13") gives the separator row, which the run refuses. Never throws but bad_alloc.
std::string referenceRow(const std::string& given);

}  // namespace manad::front
