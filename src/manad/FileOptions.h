#pragma once
// The three files a run can write, as the window's "Arquivo" group shows them. The engine's
// validator names a file's layout by the same words.

#include <array>
#include <string_view>

namespace manad {

// Index = file option (0, 1, 2); UTF-8, with the window's own spacing (the leading blank
// included).
inline constexpr std::array<std::string_view, 3> kFileOptionLabels = {
    " (IN SRP 12/2006) - Sistema Orçamentário e Financeiro dos Órgãos Públicos",
    " (IN SRP 12/2006) - Lançamentos Contábeis - Empresa em Geral",
    " (COFIS  34/2012) -Sistema Orçamentário e Financeiro dos Órgãos Públicos",
};

}  // namespace manad
