#pragma once
// Conversions between the engine's Windows-1252 bytes and UTF-8 at its edges.

#include "common/Cp1252.h"

#include <string>
#include <string_view>

namespace manad {

// UTF-8 to Windows-1252 bytes. Characters without a Windows-1252 form become '?';
// bytes that are not valid UTF-8 pass through unchanged, so text that is already
// Windows-1252 survives a second conversion. Never throws.
inline std::string toCp1252(std::string_view utf8) {
    return common::utf8ToCp1252(utf8, common::Cp1252Policy::Lenient);
}

// Windows-1252 bytes to UTF-8; every byte maps to one character. Never throws.
inline std::string fromCp1252(std::string_view bytes) {
    return common::cp1252ToUtf8(bytes);
}

}  // namespace manad
