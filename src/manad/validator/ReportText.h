#pragma once
// The validator's two reports as text: the summary (what the file is, what it holds, the
// verdict) and the messages grouped by register. `manad validar` prints them, the PDF and
// the window's preview lay them out on pages.

#include "manad/validator/Report.h"

#include <string>
#include <string_view>

namespace manad::validator {

// The summary: file, layout, entity, CNPJ, period, size and digests, lines per block and per
// register, findings per kind and the verdict. fileName is UTF-8 as the user gave it.
std::string summaryText(const Report& report, std::string_view fileName);

// The messages grouped by register (in the order each register first has one; the whole
// file's last), each with its line, field, message and solution, then the count per kind and
// the totals; "Nenhum problema encontrado." when there is none.
std::string messagesText(const Report& report);

// Both, the summary first, as `manad validar` prints them. Texts read from the file have their
// control characters escaped (printable), so the result is safe on a terminal and on paper.
std::string reportText(const Report& report, std::string_view fileName);

}  // namespace manad::validator
