#pragma once
// UTF-8 test text to the Windows-1252 bytes the database stores.

#include <string>
#include <string_view>

namespace manad::test {

// Converts UTF-8 to Windows-1252; throws std::invalid_argument for malformed UTF-8 or a
// character that Windows-1252 cannot hold.
std::string toWindows1252(std::string_view utf8);

}  // namespace manad::test
