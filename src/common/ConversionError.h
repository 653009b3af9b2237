#pragma once
// Failures to read a text as a number or a date. Any layer may throw it; the error
// translation shows it with the "invalid date or number" message.

#include <stdexcept>
#include <string>

namespace manad::common {

// A text that should hold a number or a date does not; the message (Portuguese, UTF-8)
// names the offending value.
class ConversionError : public std::runtime_error {
public:
    explicit ConversionError(const std::string& message) : std::runtime_error(message) {}
};

}  // namespace manad::common
