#pragma once
// Internal: the Windows-1252 edge of a connection whose text travels as UTF-8 (a database
// in a Unicode character set). The rest of the program keeps Windows-1252 bytes.

#include "data/api/Value.h"
#include "data/firebird/SharedState.h"

#include <atomic>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace manad::fb::detail {

// A value read from a UTF-8 text column (or text blob) as Windows-1252: a character the code
// page lacks becomes '?' and is counted in `replaced`; a CHAR column keeps its declared number
// of characters, as it has in a Windows-1252 database. Other values are left alone. Never
// throws but bad_alloc.
void toWindows1252(const Column& column, db::Value& value, std::atomic<std::uint64_t>& replaced);

// Windows-1252 bytes as UTF-8 (statement text, text parameters). Never throws but bad_alloc.
std::string toUtf8(std::string_view windows1252);
std::vector<db::Value> toUtf8(const std::vector<db::Value>& params);

}  // namespace manad::fb::detail
