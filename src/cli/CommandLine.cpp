#include "cli/CommandLine.h"

#include "cli/CancelOnInterrupt.h"
#include "cli/CompararCommand.h"
#include "cli/ExitCodes.h"
#include "cli/ExportarCommand.h"
#include "cli/FullCommands.h"
#include "cli/GerarCommand.h"
#include "cli/JuntarCommand.h"
#include "cli/OutputPaths.h"
#ifndef _WIN32
#include "cli/HandOver.h"
#endif
#ifdef MANAD_CLI_PDF
#include "cli/RelatorioCommand.h"
#endif
#include "cli/SaldosCommand.h"
#include "cli/ServirCommand.h"
#include "cli/UsageMessages.h"
#include "cli/UsuarioCommand.h"
#include "cli/ValidarCommand.h"
#include "common/Console.h"
#include "data/firebird/FileNames.h"
#include "manad/Text.h"

#include <fmt/core.h>
#include <CLI/CLI.hpp>

namespace manad::cli {

int runCommandLine(int argc, char** argv, const FullCommands* full) {
    // Before any thread exists, so every thread leaves the signals to the watcher.
    CancelOnInterrupt interrupt;
    // Database paths with accents: the client library converts them through LC_CTYPE.
    fb::useUtf8FileNames();
    common::useUtf8Console();

    CLI::App app{
        "manad - gerador do arquivo MANAD (Secretaria da Receita Previdenciária).\n"
        "Lê a base de dados do exercício indicada pelo TALU.INI e grava o arquivo MANAD."};
    // CLI11 takes "/x" for an option on Windows; ours are "-x" and "--xxx" everywhere, and
    // "/dados/MANAD.txt" is a file there too.
    app.allow_windows_style_options(false);
    usePortugueseMessages(app);
    bool showVersion = false;
    app.add_flag("--version", showVersion, "Mostra a versão e termina");
    app.require_subcommand(0, 1);
    app.footer(
        "Códigos de saída:\n"
        "  0  arquivo gerado com sucesso\n"
        "  1  arquivo gerado com inconsistências (veja o arquivo de erros)\n"
        "  2  nenhum dado encontrado para exportar\n"
        "  3  parâmetro recusado (nenhum arquivo foi alterado)\n"
        "  4  geração cancelada (Ctrl-C: a consulta em andamento é interrompida; um segundo Ctrl-C sai já);\n"
        "     o arquivo guarda os registros já gravados\n"
        "  5  erro de base de dados, de configuração ou de gravação\n"
        " 64  linha de comando inválida");

    GerarOptions gerar;
    CLI::App* gen = addGerarCommand(app, gerar);

    SaldosOptions saldos;
    CLI::App* sal = addSaldosCommand(app, saldos);
    ValidarOptions validar;
    CLI::App* val = addValidarCommand(app, validar);
    CompararOptions comparar;
    CLI::App* cmp = addCompararCommand(app, comparar);
    ExportarOptions exportar;
    CLI::App* exp = addExportarCommand(app, exportar);
    ServirOptions servir;
    CLI::App* srv = addServirCommand(app, servir);
    UsuarioOptions usuario;
    CLI::App* usu = addUsuarioCommand(app, usuario);
    JuntarOptions juntar;
    CLI::App* jun = addJuntarCommand(app, juntar);
#ifdef MANAD_CLI_PDF
    RelatorioOptions relatorio;
    CLI::App* rel = addRelatorioCommand(app, relatorio);
#endif
    usePortugueseHeadings(app);

    try {
        app.parse(argc, argv);
    } catch (const CLI::ParseError& e) {
        const int code = app.exit(e);
        return code == 0 ? 0 : kExitUsage;
    }
    if (showVersion) {
        fmt::print("manad {}\n", VersaoExe());
        return 0;
    }
#ifdef _WIN32
    // The Windows build has in its one program the subcommands it offers; the others refuse.
    static const FullCommands windows{&runExportarCommand, &runServirCommand, &runUsuarioCommand, {}};
    if (!full) full = &windows;
#else
    if (!full) {
        // Handed over before anything is read: `validar -` leaves standard input to the other program.
        bool needsFull = exp->parsed() || srv->parsed() || usu->parsed();
#ifdef MANAD_CLI_PDF
        needsFull = needsFull || rel->parsed() || (val->parsed() && !validar.pdfPath.empty());
#endif
        if (needsFull) return handOverToFullProgram(argv);
    }
#endif
    if (sal->parsed()) return runSaldosCommand(saldos, interrupt);
    if (val->parsed()) {
        // The summary must never replace the file it describes.
        if (const auto clash = sameOutputFile({{"ARQUIVO", "do arquivo validado", validar.arquivo},
                                               {"--json", "do resumo JSON", validar.jsonPath},
                                               {"--pdf", "do relatório PDF", validar.pdfPath}})) {
            fmt::print(stderr, "{}\n", *clash);
            return kExitRefused;
        }
        return runValidarCommand(validar, interrupt, full ? &full->pdf : nullptr);
    }
    if (cmp->parsed()) return runCompararCommand(comparar);
#ifdef MANAD_CLI_PDF
    if (rel->parsed()) return runRelatorioCommand(relatorio, full->pdf);
#endif
    if (jun->parsed()) return runJuntarCommand(juntar);
    if (exp->parsed()) return full->exportar(exportar);
    if (usu->parsed()) return full->usuario(usuario);
    if (srv->parsed()) return full->servir(servir, interrupt);
    if (!gen->parsed()) {
        fmt::print(stderr, "{}", app.help());
        return kExitUsage;
    }
    return runGerarCommand(gerar, interrupt);
}

}  // namespace manad::cli
