#pragma once
// `manad servir`: the module in a web browser (docs/web.md).

#include "cli/CancelOnInterrupt.h"

#include <CLI/CLI.hpp>

#include <string>

namespace manad::cli {

struct ServirOptions {
    std::string configDir = ".";
    std::string endereco = "127.0.0.1";
    int porta = 8080;
};

// Declares the subcommand and its options on `app`; the options land in `options`.
CLI::App* addServirCommand(CLI::App& app, ServirOptions& options);

// Serves until Ctrl-C (or SIGTERM). Returns 0 after a clean stop, 3 when the configuration
// refuses to start (off the loopback without TLS or users), 5 when the address cannot be bound
// or the certificate cannot be loaded. Never throws but bad_alloc.
int runServirCommand(const ServirOptions& options, CancelOnInterrupt& interrupt);

}  // namespace manad::cli
