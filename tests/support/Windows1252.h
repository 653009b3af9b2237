#pragma once
// UTF-8 test text to the Windows-1252 bytes the database stores.

#include "common/Cp1252.h"

#include <string>
#include <string_view>

namespace manad::test {

// Converts UTF-8 to Windows-1252; throws std::invalid_argument for malformed UTF-8 or a
// character that Windows-1252 cannot hold.
inline std::string toWindows1252(std::string_view utf8) {
    return common::utf8ToCp1252(utf8, common::Cp1252Policy::Strict);
}

}  // namespace manad::test
