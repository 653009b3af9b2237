// manad-completo: the manad command with the subcommands' work that needs libraries of its own
// (cli/FullCommands.h). `manad` hands every command line that needs it over to this program;
// users never call it by name.
#include "cli/CommandLine.h"
#ifdef MANAD_CLI_PDF
#include "cli/full/ReportPdf.h"
#endif

int main(int argc, char** argv) {
    using namespace manad::cli;
#ifdef MANAD_CLI_PDF
    const PdfWriters pdf = qtPdfWriters();
#else
    const PdfWriters pdf{};
#endif
    const FullCommands full{&runExportarCommand, &runServirCommand, &runUsuarioCommand, pdf};
    return runCommandLine(argc, argv, &full);
}
