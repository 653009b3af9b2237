#pragma once
// The validator's findings as lines of the run's inconsistency log.

#include "manad/validator/Report.h"

#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace manad::validator {

// Where a finding is: "Arquivo MANAD, linha 12, registro L050, campo 13". UTF-8.
std::string placeOf(const Finding& finding);

// The errors as problem and solution texts, in the order found; a check with more findings
// than the report kept ends with one pair that counts the rest. Never throws but bad_alloc.
std::vector<std::pair<std::string, std::string>> errorPairs(const Report& report);

// The warnings as the log's final section (header, one line per warning, closing line), or
// nothing when there is no warning. Never throws but bad_alloc.
std::vector<std::string> warningSection(const Report& report);

// UTF-8 text for a terminal: control characters (C0, DEL and C1) written as \xNN or \u00NN,
// so that a register code or value read from a file cannot clear the screen, move the cursor
// or set the window's title when a report is printed.
std::string printable(std::string_view utf8);

}  // namespace manad::validator
