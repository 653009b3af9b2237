#pragma once
// Windows-1252 bytes, the engine's and the database's text, and UTF-8, the text of source
// literals, XML files and the terminal. One table and one UTF-8 reader for every layer.

#include <string>
#include <string_view>

namespace manad::common {

// What utf8ToCp1252 does with input it cannot convert.
enum class Cp1252Policy {
    // A byte that is not part of valid UTF-8 is kept as it is, so text that is already
    // Windows-1252 survives a second conversion; a character with no byte becomes '?'.
    Lenient,
    // Both a malformed byte and a character with no byte become '?'.
    Replace,
    // Both throw std::invalid_argument; so do the five C1 controls that stand in for the
    // bytes the code page leaves undefined, since no real text holds them.
    Strict,
};

// The Unicode character of one Windows-1252 byte. The five undefined bytes (81 8D 8F 90 9D)
// give the C1 control of the same number, as Windows does, so no byte is lost. Never throws.
char32_t cp1252CodePoint(char byte);

// Appends the UTF-8 form of one Windows-1252 byte. Never throws.
void appendCp1252AsUtf8(std::string& out, char byte);

// Windows-1252 bytes to UTF-8; every byte maps to one character. Never throws.
std::string cp1252ToUtf8(std::string_view bytes);

// Windows-1252 bytes to UTF-8 that a terminal, a spreadsheet or an XML file shows as it is:
// control characters (C0, DEL and the C1 controls of the five undefined bytes) written as
// \xNN, so a hostile field cannot drive a terminal or break a document. Never throws but
// bad_alloc.
std::string cp1252ToPrintableUtf8(std::string_view bytes);

// UTF-8 to Windows-1252 bytes; input it cannot convert is handled as the policy says
// (only Strict throws, std::invalid_argument).
std::string utf8ToCp1252(std::string_view utf8, Cp1252Policy policy);

}  // namespace manad::common
