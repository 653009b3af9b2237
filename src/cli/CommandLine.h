#pragma once
// The manad command line: every subcommand, wired on one CLI11 app. Two programs run it:
// `manad`, and manad-completo, which has the subcommands' work that needs libraries of their
// own (cli/FullCommands.h).

#include "cli/FullCommands.h"

namespace manad::cli {

// Runs the command line argv (UTF-8) and returns the exit code. full: those subcommands'
// work, or null in `manad`, which hands a command line that needs it over to manad-completo.
int runCommandLine(int argc, char** argv, const FullCommands* full);

}  // namespace manad::cli
