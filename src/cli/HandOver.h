#pragma once
// `manad` links neither Qt nor the web service's and spreadsheets' libraries: loading them
// would cost every run of the command time and memory. A command line that needs them is
// handed over whole to manad-completo, the same command with them linked in
// (cli/FullCommands.h): the same arguments, standard input, output and exit code, this
// process replaced rather than waited for.

namespace manad::cli {

// Replaces this process by manad-completo with argv. Returns only when that fails, with the
// exit code, after printing why in Portuguese.
int handOverToFullProgram(char** argv);

}  // namespace manad::cli
