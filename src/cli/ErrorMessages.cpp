#include "cli/ErrorMessages.h"

#include "manad/SettingsFile.h"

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

void printSettingsWarnings(const std::vector<std::string>& warnings) {
    for (const auto& w : warnings) fmt::print(stderr, "{}: {}\n", kSettingsFileName, w);
}

}  // namespace manad::cli
