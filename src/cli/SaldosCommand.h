#pragma once
// `manad saldos`: the monthly balance calculator from the command line.

#include "cli/CancelOnInterrupt.h"

#include <CLI/CLI.hpp>

#include <string>

namespace manad::cli {

// Exit code of a calculation whose opening and closing entries could not be generated:
// the files were written, but hold only the journal's own lines.
inline constexpr int kExitEntriesMissing = 6;

struct SaldosOptions {
    std::string empresa;
    std::string inicio;
    std::string fim;
    bool encerramento = false;
    std::string pasta;
    std::string configDir;
    std::string banco;
};

// Declares the subcommand and its options on `app`; the options land in `options`.
CLI::App* addSaldosCommand(CLI::App& app, SaldosOptions& options);

// Runs the calculator and prints its wait box and results; a first Ctrl-C interrupts the
// statement in progress and ends the calculation as cancelled. Returns the exit code; never
// throws (errors are printed with the suite's messages).
int runSaldosCommand(const SaldosOptions& options, CancelOnInterrupt& interrupt);

}  // namespace manad::cli
