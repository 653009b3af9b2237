#pragma once
// Windows-1252 bytes to UTF-8 and back, for the XML files (XML text is Unicode).

#include <string>
#include <string_view>

namespace manad::calc {

// Every byte maps to a character; the five bytes Windows-1252 leaves undefined map to the
// C1 control of the same number, so no byte is lost.
std::string cp1252ToUtf8(std::string_view bytes);

// Appends the UTF-8 form of one Windows-1252 byte.
void appendCp1252AsUtf8(std::string& out, char byte);

// The inverse; a character outside Windows-1252 (or malformed UTF-8) becomes '?'.
std::string utf8ToCp1252(std::string_view utf8);

}  // namespace manad::calc
