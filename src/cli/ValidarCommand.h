#pragma once
// `manad validar`: checks a MANAD file, ours or another program's.

#include "cli/CancelOnInterrupt.h"
#include "cli/PdfWriters.h"

#include <CLI/CLI.hpp>

#include <string>

namespace manad::cli {

struct ValidarOptions {
    std::string arquivo;  // "-": the standard input
    std::string nome;     // the file's name in the reports, when not arquivo
    std::string jsonPath;
    std::string pdfPath;    // the two reports as PDF, when given
    std::string separador;  // decimal separator; empty takes the file's own
};

// Declares the subcommand and its options on `app`; the options land in `options`.
CLI::App* addValidarCommand(CLI::App& app, ValidarOptions& options);

// Validates the file and prints the findings grouped by register with a count per kind.
// Returns 0 clean, 1 warnings only, 2 errors, 4 stopped by Ctrl-C or SIGTERM (nothing
// printed but the notice), 5 when the file cannot be read or the PDF written. Never throws.
// pdf: the writer of --pdf (the command line hands a --pdf over when it has none).
int runValidarCommand(const ValidarOptions& options, CancelOnInterrupt& interrupt, const PdfWriters* pdf);

}  // namespace manad::cli
