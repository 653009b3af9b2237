#pragma once
// Text rules the suite's configuration relies on (byte text, ASCII letter case).

#include <string>
#include <string_view>

namespace manad::config {

// Removes blanks and control characters at both ends, as the suite's own trimming does.
std::string trimmed(std::string_view text);

// Text with the ASCII letters in capitals; other bytes unchanged.
std::string inCapitals(std::string_view text);

// Text with the ASCII letters in small letters; other bytes unchanged.
std::string inSmallLetters(std::string_view text);

}  // namespace manad::config
