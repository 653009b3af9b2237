#pragma once
// JSON string literals, for the reports scripts read.

#include <string>
#include <string_view>

namespace manad::common {

// `utf8` as a JSON string literal, quotes included: '"', '\\' and control characters escaped.
// Never throws but bad_alloc.
std::string jsonQuoted(std::string_view utf8);

}  // namespace manad::common
