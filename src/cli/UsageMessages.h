#pragma once
// The command line's own messages in Portuguese: usage errors and the help's labels.

#include <CLI/CLI.hpp>

#include <string>

namespace manad::cli {

// What a usage error tells the user: a Portuguese sentence with the names and values at fault
// in parentheses (CLI11's own text where it is not one of the common errors) and the way to
// the help. Never throws but bad_alloc.
std::string usageErrorMessage(const CLI::Error& error);

// Gives app Portuguese usage errors and help labels. Call it before adding subcommands,
// which copy these settings from their parent when they are made.
void usePortugueseMessages(CLI::App& app);

// Gives the subcommands of app, once they are all added, the Portuguese headings CLI11 does
// not take from the parent: "Subcomandos" for their group, "Opções" for their help flag.
void usePortugueseHeadings(CLI::App& app);

}  // namespace manad::cli
