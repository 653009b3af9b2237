// The subcommands the Windows build leaves out: the web service and its users need OpenSSL and
// libsodium, the spreadsheets libxlsxwriter, none of which is built for Windows. They stay on
// the command line so that a user who reads the Linux documentation is told why, not "unknown
// subcommand".
#include "cli/ExitCodes.h"
#include "cli/ExportarCommand.h"
#include "cli/ServirCommand.h"
#include "cli/UsuarioCommand.h"

#include <fmt/core.h>

namespace manad::cli {
namespace {

CLI::App* unavailable(CLI::App& app, const char* name, const char* description) {
    CLI::App* cmd = app.add_subcommand(name, std::string(description) + " (não disponível nesta versão)");
    cmd->allow_extras();
    return cmd;
}

int refuse(const char* name) {
    fmt::print(stderr, "manad {}: não disponível nesta versão para Windows.\n", name);
    return kExitRefused;
}

}  // namespace

CLI::App* addExportarCommand(CLI::App& app, ExportarOptions&) {
    return unavailable(
        app, "exportar",
        "Exporta um arquivo MANAD para planilha: uma folha por registro, com os nomes dos campos.");
}
int runExportarCommand(const ExportarOptions&) {
    return refuse("exportar");
}

CLI::App* addServirCommand(CLI::App& app, ServirOptions&) {
    return unavailable(app, "servir", "Atende o módulo pelo navegador, na rede do escritório.");
}
int runServirCommand(const ServirOptions&, CancelOnInterrupt&) {
    return refuse("servir");
}

CLI::App* addUsuarioCommand(CLI::App& app, UsuarioOptions&) {
    return unavailable(app, "usuario", "Usuários do serviço web (manad servir).");
}
int runUsuarioCommand(const UsuarioOptions&) {
    return refuse("usuario");
}

}  // namespace manad::cli
