#pragma once
// The renumbering of revenue codes in the COFIS 34/2012 layout's revenue balance (L200).

#include <string>
#include <string_view>

namespace manad {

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
