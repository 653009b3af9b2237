#pragma once
// Source texts are UTF-8; the database stores Windows-1252 bytes.

#include <string>
#include <string_view>

namespace manad::gendb {

// The Windows-1252 bytes of a UTF-8 text. Characters outside Windows-1252 become "?".
std::string toCp1252(std::string_view utf8);

}  // namespace manad::gendb
