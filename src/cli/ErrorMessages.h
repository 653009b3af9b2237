#pragma once
// Errors told to the terminal user the way the suite tells them.

#include "front/ErrorMessages.h"
#include "manad/Settings.h"

#include <cstdio>
#include <exception>
#include <string>
#include <vector>

namespace manad::cli {

using front::suiteErrorMessage;

// Prints "caption: text" on out, one terminal line per line of the message.
void printError(std::FILE* out, const ErrorMessage& message);

// Prints each warning about MANAD.INI on standard error as "MANAD.INI: warning".
void printSettingsWarnings(const std::vector<std::string>& warnings);

}  // namespace manad::cli
