#pragma once
// Errors told to the terminal user the way the suite tells them.

#include "manad/Settings.h"

#include <cstdio>
#include <exception>

namespace manad::cli {

// The suite's Portuguese message for an error (the run's translator, too). An error the
// suite would not show (an access violation outside a debugger) still gets a message,
// since the command has ended on it. Never throws.
ErrorMessage suiteErrorMessage(const std::exception_ptr& error);

// Prints "caption: text" on out, one terminal line per line of the message.
void printError(std::FILE* out, const ErrorMessage& message);

}  // namespace manad::cli
