#pragma once
// `manad relatorio`: the inconsistency report of a run as a PDF, the one the window's
// "Relatório de Inconsistência" prints, from the log file the run wrote.

#include "cli/PdfWriters.h"

#include <CLI/CLI.hpp>

#include <string>

namespace manad::cli {

struct RelatorioOptions {
    std::string arquivo;  // the run's log (.erros.txt, UTF-8 as runs write it, or Windows-1252)
    std::string pdfPath;
    std::string configDir;
    std::string banco;
    // The letterhead's texts: with any of them the database is not opened (it may be in use
    // by another program, as the web service's is).
    std::string nome, endereco, cnpj, exercicio;
    bool letterheadGiven = false;  // any of them given, even empty
};

// Declares the subcommand and its options on `app`; the options land in `options`.
CLI::App* addRelatorioCommand(CLI::App& app, RelatorioOptions& options);

// Writes the report. Returns 0 written, 3 refused (the PDF would replace the log), 5 when the
// log, the database or the PDF cannot be read or written. Never throws.
int runRelatorioCommand(const RelatorioOptions& options, const PdfWriters& pdf);

}  // namespace manad::cli
