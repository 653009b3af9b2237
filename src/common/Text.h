#pragma once
// Rules on byte text (Windows-1252, one byte a character) that every layer shares: trimming,
// ASCII letter case and digit checks.

#include <string>
#include <string_view>

namespace manad::common {

// The text without the blanks and control characters (bytes up to ' ') at both ends, as the
// suite's own trimming does. Never throws but bad_alloc.
std::string trimmed(std::string_view text);

// The text with the ASCII letters a..z in capitals; other bytes, accented letters included,
// unchanged. Never throws but bad_alloc.
std::string inCapitals(std::string_view text);

// The text with the ASCII letters A..Z in small letters; other bytes unchanged. Never throws
// but bad_alloc.
std::string inSmallLetters(std::string_view text);

// Whether every byte is '0'..'9'; true for the empty text, so callers that need a digit check
// the length themselves. Never throws.
bool allDigits(std::string_view text) noexcept;

}  // namespace manad::common
