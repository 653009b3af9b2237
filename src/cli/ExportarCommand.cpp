#include "cli/ExportarCommand.h"

#include "cli/ExitCodes.h"
#include "export/Export.h"
#include "manad/lines/FileIndex.h"

#include <fmt/core.h>

namespace manad::cli {

CLI::App* addExportarCommand(CLI::App& app, ExportarOptions& o) {
    CLI::App* cmd = app.add_subcommand(
        "exportar",
        "Exporta um arquivo MANAD para planilha: uma folha por registro, com os nomes dos campos.");
    cmd->add_option("arquivo", o.arquivo, "Arquivo MANAD (deste ou de outro programa)")->required();
    cmd->add_option("-s,--saida", o.saida,
                    "Planilha .xlsx a gravar; com --formato csv, a pasta dos arquivos CSV")
        ->required();
    cmd->add_option("--registros", o.registros, "Só estes registros, separados por vírgula (ex.: L050,L150)")
        ->delimiter(',');
    cmd->add_option("--formato", o.formato,
                    "xlsx (padrão) ou csv: um arquivo por registro, para o Excel em português")
        ->check(CLI::IsMember({"xlsx", "csv"}));
    cmd->footer(
        "Valores como números com duas casas, datas como datas, códigos como texto (com os zeros\n"
        "à esquerda). No CSV: separador ';', vírgula decimal, Windows-1252.\n\n"
        "Códigos de saída:\n"
        "  0  planilha gravada\n"
        "  2  o arquivo não é um arquivo MANAD ou não pôde ser lido\n"
        "  3  recusado: um registro pedido não está no arquivo, ou a saída é o próprio arquivo\n"
        "  5  a saída não pôde ser gravada");
    return cmd;
}

int runExportarCommand(const ExportarOptions& o) {
    exporter::ExportOptions options;
    options.registers = o.registros;
    try {
        const exporter::ExportResult r = o.formato == "csv"
                                             ? exporter::exportCsv(o.arquivo, o.saida, options)
                                             : exporter::exportXlsx(o.arquivo, o.saida, options);
        fmt::print("{}: {} registro(s), {} linha(s)\n", o.saida, r.sheets, r.rows);
        return kExitSuccess;
    } catch (const lines::NotManadFile& e) {
        fmt::print(stderr, "Erro: {}\n", e.what());
        return 2;
    } catch (const exporter::ExportRefused& e) {
        fmt::print(stderr, "Recusado: {}\n", e.what());
        return kExitRefused;
    } catch (const std::exception& e) {
        fmt::print(stderr, "Erro: {}\n", e.what());
        return kExitError;
    }
}

}  // namespace manad::cli
