#include "cli/ExportarCommand.h"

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

}  // namespace manad::cli
