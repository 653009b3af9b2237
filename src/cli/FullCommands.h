#pragma once
// The work of the subcommands that need libraries of their own: the web service and its users
// (HTTP, TLS, libsodium), the spreadsheets (libxlsxwriter) and the PDF reports (Qt Gui). Only
// manad-completo (cli/full/) links them. `manad` declares every subcommand, so its help is
// the whole command's, and hands a command line that needs one of these over to manad-completo
// whole (cli/HandOver.h): a generation or a validation never pays for loading them.

#include "cli/CancelOnInterrupt.h"
#include "cli/ExportarCommand.h"
#include "cli/PdfWriters.h"
#include "cli/ServirCommand.h"
#include "cli/UsuarioCommand.h"

namespace manad::cli {

struct FullCommands {
    int (*exportar)(const ExportarOptions& options);
    int (*servir)(const ServirOptions& options, CancelOnInterrupt& interrupt);
    int (*usuario)(const UsuarioOptions& options);
    PdfWriters pdf;  // none in a build without Qt
};

}  // namespace manad::cli
