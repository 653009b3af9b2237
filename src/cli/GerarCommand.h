#pragma once
// `manad gerar`: generates a MANAD file on the same engine as the window, then validates it.

#include "cli/CancelOnInterrupt.h"

#include <CLI/CLI.hpp>

#include <string>

namespace manad::cli {

struct GerarOptions {
    int option = 0;
    std::string referencia = "00";
    std::string ibge;
    std::string empresa;
    std::string nome;
    std::string saida;
    std::string configDir;
    std::string banco;
    std::string usuario;
    std::string logPath;
    std::string jsonPath;
    std::string sqlLogPath;
    std::string blocoK;         // the payroll system's MANAD file whose block K goes into ours
    bool forcarBlocoK = false;  // merge it even when its block K has errors
};

// Declares the subcommand (alias "generate") and its options on `app`; the options land in
// `options`.
CLI::App* addGerarCommand(CLI::App& app, GerarOptions& options);

// Runs one generation and prints its status rows, the log's path and the summary; a first
// Ctrl-C interrupts the statement in progress. Returns the exit code (ExitCodes.h); never
// throws (errors are printed with the suite's messages).
int runGerarCommand(const GerarOptions& options, CancelOnInterrupt& interrupt);

}  // namespace manad::cli
