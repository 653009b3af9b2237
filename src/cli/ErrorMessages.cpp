#include "cli/ErrorMessages.h"

#include <fmt/core.h>

namespace manad::cli {

void printError(std::FILE* out, const ErrorMessage& message) {
    std::string text = message.text;
    for (char& c : text) {
        if (c == '\r') c = '\n';
    }
    fmt::print(out, "{}: {}\n", message.title, text);
    std::fflush(out);
}

}  // namespace manad::cli
