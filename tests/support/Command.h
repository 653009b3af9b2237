#pragma once
// Running one of our programs from a test, as a user would from a shell.

#include <string>

namespace manad::test {

struct CommandResult {
    int exitCode = -1;   // -1 when the program did not exit normally or could not start
    std::string output;  // standard output and standard error together
};

// The text as one single-quoted shell word.
std::string shellQuoted(const std::string& text);

// Runs a shell command line, collecting its output; never throws.
CommandResult runCommand(const std::string& command);

}  // namespace manad::test
