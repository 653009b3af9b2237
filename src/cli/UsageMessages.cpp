#include "cli/UsageMessages.h"

#include <regex>

#include <algorithm>
#include <string>
#include <string_view>
#include <utility>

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

// CLI11's own words for the errors users make most, said in Portuguese: what is left in
// parentheses is then only names and values. Any other text stays as CLI11 wrote it.
std::string detailOf(std::string text) {
    static const std::pair<std::regex, const char*> rules[] = {
        {std::regex("^A subcommand is required$"), "informe um subcomando"},
        {std::regex("^(.+) is required$"), "$1"},
        {std::regex("^Requires at least ([0-9]+) subcommands$"), "informe ao menos $1 subcomando(s)"},
        {std::regex("^The following arguments? (?:was|were) not expected: (.+)$"), "$1"},
        {std::regex("^(.+: )?Value (.*) not in range (.+) to (.+)$"), "$1$2 não está entre $3 e $4"},
        {std::regex("^(.+: )?(.*) not in \\{(.*)\\}$"), "$1$2 não é um de: $3"},
        {std::regex("^Could not convert: (.+)$"), "$1"},
    };
    for (const auto& [pattern, portuguese] : rules) {
        if (std::regex_match(text, pattern)) return std::regex_replace(text, pattern, portuguese);
    }
    return text;
}

}  // namespace

std::string usageErrorMessage(const CLI::Error& error) {
    return "Linha de comando inválida: " + std::string(reasonOf(error)) + " (" + detailOf(error.what()) +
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
    formatter->label("SUBCOMMAND", "SUBCOMANDO");
    formatter->label("SUBCOMMANDS", "SUBCOMANDOS");
    formatter->label("TEXT", "TEXTO");
    formatter->label("INT", "INTEIRO");
    formatter->label("UINT", "INTEIRO");
    formatter->label("FLOAT", "NÚMERO");
    formatter->label("FILE", "ARQUIVO");
    formatter->label("DIR", "PASTA");
    formatter->label("PATH", "CAMINHO");
    formatter->label("Env", "Variável");
    formatter->label("Needs", "Requer");
    formatter->label("Excludes", "Exclui");
}

void usePortugueseHeadings(CLI::App& app) {
    // A checked option's type name carries its check ("TEXT:{,,.}"): the label of the whole.
    const std::pair<std::string_view, std::string_view> words[] = {
        {"TEXT", "TEXTO"},   {"UINT", "INTEIRO"},      {"INT", "INTEIRO"},
        {"FLOAT", "NÚMERO"}, {"POSITIVE", "POSITIVO"}, {"NONNEGATIVE", "NÃO NEGATIVO"},
        {"FILE", "ARQUIVO"}, {"DIR", "PASTA"}};
    for (const CLI::Option* option : app.get_options()) {
        const std::string name = option->get_type_name();
        if (name.find(':') == std::string::npos) continue;
        // Each word between the colons, as the validators name them.
        std::string label;
        std::size_t start = 0;
        while (start <= name.size()) {
            const std::size_t end = std::min(name.find(':', start), name.size());
            std::string word = name.substr(start, end - start);
            for (const auto& [english, portuguese] : words) {
                if (word == english) word = portuguese;
            }
            label += (start ? ":" : "") + word;
            start = end + 1;
        }
        app.get_formatter()->label(name, label);
    }
    for (CLI::App* sub : app.get_subcommands({})) {
        sub->group("Subcomandos");
        // A subcommand's own help flag is made before the defaults reach it.
        if (CLI::Option* help = sub->get_help_ptr()) help->group("Opções");
        usePortugueseHeadings(*sub);
    }
}

}  // namespace manad::cli
