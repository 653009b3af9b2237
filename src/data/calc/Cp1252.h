#pragma once
// Windows-1252 bytes to UTF-8 and back, for the XML files (XML text is Unicode).

#include "common/Cp1252.h"

#include <string>
#include <string_view>

namespace manad::calc {

// Every byte maps to a character; the five bytes Windows-1252 leaves undefined map to the
// C1 control of the same number, so no byte is lost. Never throws.
using common::cp1252ToUtf8;

// Appends the UTF-8 form of one Windows-1252 byte. Never throws.
using common::appendCp1252AsUtf8;

// The inverse; a character outside Windows-1252 (or malformed UTF-8) becomes '?'. Never throws.
inline std::string utf8ToCp1252(std::string_view utf8) {
    return common::utf8ToCp1252(utf8, common::Cp1252Policy::Replace);
}

}  // namespace manad::calc
