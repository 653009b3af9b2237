#include "cli/UsageMessages.h"

#include <string_view>

namespace manad::cli {

namespace {

std::string_view reasonOf(const std::string& kind) {
    if (kind == "ValidationError") return "valor fora dos permitidos";
    if (kind == "ConversionError") return "valor que não é do tipo esperado";
    if (kind == "RequiredError") return "falta um parâmetro obrigatório";
    if (kind == "ArgumentMismatch") return "quantidade de valores errada para a opção";
    if (kind == "ExtrasError") return "argumentos não esperados";
    if (kind == "RequiresError" || kind == "ExcludesError") return "combinação de opções não permitida";
    if (kind == "FileError") return "arquivo não encontrado";
    return "parâmetro não reconhecido";
}

}  // namespace

std::string usageErrorMessage(const CLI::Error& error) {
    return "Linha de comando inválida: " + std::string(reasonOf(error.get_name())) + " (" + error.what() +
           ").\nUse --help para ver as opções.\n";
}

void usePortugueseMessages(CLI::App& app) {
    app.failure_message([](const CLI::App*, const CLI::Error& error) { return usageErrorMessage(error); });
    app.set_help_flag("-h,--help", "Mostra esta ajuda e termina");
    app.option_defaults()->group("Opções");
    auto formatter = app.get_formatter();
    formatter->label("Usage", "Uso");
    formatter->label("OPTIONS", "OPÇÕES");
    formatter->label("REQUIRED", "OBRIGATÓRIO");
    formatter->label("Positionals", "Posicionais");
}

}  // namespace manad::cli
