#pragma once
// `manad juntar`: our MANAD file with the payroll system's block K in place of our empty one.

#include <CLI/CLI.hpp>

#include <string>

namespace manad::cli {

struct JuntarOptions {
    std::string nosso;
    std::string folha;
    std::string saida;
    bool forcar = false;
};

// Declares the subcommand and its options on `app`; the options land in `options`.
CLI::App* addJuntarCommand(CLI::App& app, JuntarOptions& options);

// Merges and validates the result. Returns 0 merged and clean, 1 merged with warnings, 2 merged
// with errors, 3 refused (nothing written), 5 a file could not be read or written. Never
// throws but bad_alloc.
int runJuntarCommand(const JuntarOptions& options);

}  // namespace manad::cli
