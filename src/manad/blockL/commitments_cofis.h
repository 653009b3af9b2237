#pragma once
// Commitments (L050), settlements (L100), payments (L150) and payments by account (L180)
// of the COFIS 34/2012 layout.

#include <string_view>

namespace manad {

class Run;

// Each writes its register for the run's period; a database, conversion or file error
// propagates to the run after the lines of the rows before it.
void GERA_L050_COFIS(Run& run);
void GERA_L100_COFIS(Run& run);
void GERA_L150_COFIS(Run& run);
void GERA_L180_COFIS(Run& run);

// The commitment kind letter of a TPEM: its first character when that is exactly "O",
// "G" or "E", otherwise "O" (an empty kind included). Never throws.
std::string_view letraTipoEmpenho(std::string_view tpem);

}  // namespace manad
