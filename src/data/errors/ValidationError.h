#pragma once
// Input the user gave that a run cannot accept (an entity code that is not a whole
// number, an empty output path, ...). Its message is already the user's text.

#include <stdexcept>
#include <string>

namespace manad::errors {

// Bad user input; the message (Portuguese, UTF-8) is shown as it is.
class ValidationError : public std::runtime_error {
public:
    explicit ValidationError(const std::string& message) : std::runtime_error(message) {}
};

}  // namespace manad::errors
