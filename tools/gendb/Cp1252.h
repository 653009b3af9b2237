#pragma once
// Source texts are UTF-8; the database stores Windows-1252 bytes.

#include "common/Cp1252.h"

#include <string>
#include <string_view>

namespace manad::gendb {

// The Windows-1252 bytes of a UTF-8 text. Characters outside Windows-1252 (and malformed
// UTF-8) become "?". Never throws.
inline std::string toCp1252(std::string_view utf8) {
    return common::utf8ToCp1252(utf8, common::Cp1252Policy::Replace);
}

}  // namespace manad::gendb
