#pragma once
// Revenue (L200) and expense (L250) balances of the COFIS 34/2012 layout.

#include <string>
#include <string_view>

namespace manad {

class Run;

// Each writes its register for the run's period; a database, conversion or file error
// propagates to the run after the lines of the rows before it.
void GERA_L200_COFIS(Run& run);
void GERA_L250_COFIS(Run& run);

// Keeps the revenue codes of one L200 register distinct: a code equal to the previous
// row's loses its last two characters to a repeat count of at least two digits ("01",
// "02", ... "100"); any other code resets the count.
class RenumeracaoReceita {
public:
    // The code to write for this row's dot-free code. Never throws.
    std::string proximo(std::string_view code);

private:
    std::string m_anterior;
    int m_repeticoes = 0;
};

}  // namespace manad
