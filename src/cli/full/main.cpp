// manad-completo: the manad command with the subcommands' work that needs libraries of its own
// (cli/FullCommands.h). `manad` hands every command line that needs it over to this program;
// users never call it by name.
#include "cli/CommandLine.h"
#ifdef MANAD_CLI_PDF
#include "cli/full/ReportPdf.h"
#endif

#ifdef __linux__
#include <sys/prctl.h>
#endif

int main(int argc, char** argv) {
    using namespace manad::cli;
#ifdef __linux__
    // To ps, top, pidof and `pkill -x manad` this stays the manad the user, a script or the
    // service unit started: the command line was handed over, not a program of another name run.
    ::prctl(PR_SET_NAME, "manad", 0, 0, 0);
#endif
#ifdef MANAD_CLI_PDF
    const PdfWriters pdf = qtPdfWriters();
#else
    const PdfWriters pdf{};
#endif
    const FullCommands full{&runExportarCommand, &runServirCommand, &runUsuarioCommand, pdf};
    return runCommandLine(argc, argv, &full);
}
