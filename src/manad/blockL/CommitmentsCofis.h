#pragma once
// What the COFIS 34/2012 layout's commitments (L050) compute from a row.

#include <string_view>

namespace manad {

// The commitment kind letter of a TPEM: its first character when that is exactly "O",
// "G" or "E", otherwise "O" (an empty kind included). Never throws.
std::string_view letraTipoEmpenho(std::string_view tpem);

}  // namespace manad
