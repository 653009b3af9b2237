#pragma once
// What the budget classification tables of block L compute from a row.

#include <string>
#include <string_view>

namespace manad {

// The kind code of an L650 line: "01" a project, "02" an activity, from the text of the
// first allocation's DESDIS.TIPO (a number: 1 a project, any other an activity; a word:
// starting with P a project, with A an activity) or, when that tells nothing (NULL, blank,
// any other text), from the code PROJATIV (a project's starts with 1). Never throws.
std::string tipoProjetoAtividade(std::string_view tipo, std::string_view projativ);

}  // namespace manad
