#pragma once
// `manad exportar`: a MANAD file as a spreadsheet, one sheet per register.

#include <CLI/CLI.hpp>

#include <string>
#include <vector>

namespace manad::cli {

struct ExportarOptions {
    std::string arquivo;
    std::string saida;
    std::vector<std::string> registros;
    std::string formato = "xlsx";
};

// Declares the subcommand and its options on `app`; the options land in `options`.
CLI::App* addExportarCommand(CLI::App& app, ExportarOptions& options);

// Writes the workbook or the CSV files. Returns 0 written, 2 the input is not a MANAD file or
// cannot be read, 3 refused (a register not in the file, the output is the input), 5 the output
// cannot be written. Never throws but bad_alloc.
int runExportarCommand(const ExportarOptions& options);

}  // namespace manad::cli
