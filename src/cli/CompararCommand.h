#pragma once
// `manad comparar`: what changed between two MANAD files, register by register.

#include <CLI/CLI.hpp>

#include <string>

namespace manad::cli {

struct CompararOptions {
    std::string antigo;
    std::string novo;
    std::string jsonPath;
    std::size_t limite = 1000;
};

// Declares the subcommand and its options on `app`; the options land in `options`.
CLI::App* addCompararCommand(CLI::App& app, CompararOptions& options);

// Compares the files and prints the report. Returns 0 equal, 1 different, 2 when a file is not a
// MANAD file or cannot be read or the JSON cannot be written. Never throws but bad_alloc.
int runCompararCommand(const CompararOptions& options);

}  // namespace manad::cli
