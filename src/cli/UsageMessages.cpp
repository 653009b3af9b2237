#include "cli/UsageMessages.h"

#include <string_view>

namespace manad::cli {

namespace {

// By the error's class: its name is not always the class (a subcommand names its own errors).
std::string_view reasonOf(const CLI::Error& e) {
    if (dynamic_cast<const CLI::ValidationError*>(&e)) return "valor fora dos permitidos";
    if (dynamic_cast<const CLI::ConversionError*>(&e)) return "valor que não é do tipo esperado";
    if (dynamic_cast<const CLI::RequiredError*>(&e)) return "falta um parâmetro obrigatório";
    if (dynamic_cast<const CLI::ArgumentMismatch*>(&e)) return "quantidade de valores errada para a opção";
    if (dynamic_cast<const CLI::ExtrasError*>(&e)) return "argumentos não esperados";
    if (dynamic_cast<const CLI::RequiresError*>(&e) || dynamic_cast<const CLI::ExcludesError*>(&e))
        return "combinação de opções não permitida";
    if (dynamic_cast<const CLI::FileError*>(&e)) return "arquivo não encontrado";
    return "parâmetro não reconhecido";
}

}  // namespace

std::string usageErrorMessage(const CLI::Error& error) {
    return "Linha de comando inválida: " + std::string(reasonOf(error)) + " (" + error.what() +
           ").\nUse --help para ver as opções.\n";
}

void usePortugueseMessages(CLI::App& app) {
    app.failure_message([](const CLI::App*, const CLI::Error& error) { return usageErrorMessage(error); });
    app.option_defaults()->group("Opções");
    app.set_help_flag("-h,--help", "Mostra esta ajuda e termina");
    auto formatter = app.get_formatter();
    formatter->label("Usage", "Uso");
    formatter->label("OPTIONS", "OPÇÕES");
    formatter->label("REQUIRED", "OBRIGATÓRIO");
    formatter->label("Positionals", "Posicionais");
}

}  // namespace manad::cli
