#include "web/Entities.h"

#include "common/JsonText.h"
#include "data/config/SuiteConfig.h"
#include "front/Entities.h"
#include "front/SuiteDatabase.h"
#include "manad/Encoding.h"

#include <fmt/core.h>

#include <iostream>
#include <memory>
#include <vector>

namespace manad::web {

namespace {

constexpr const char* kUnreadable = "Não foi possível ler as entidades da base de dados do sistema.";

// Opens the exercise's database as a run does; a failure is told in the service's log in full
// and to the page without the server's paths.
template <typename Read>
auto withDatabase(const std::filesystem::path& configFolder, Read read) {
    try {
        config::SuiteConfigOptions options;
        options.programFolder = configFolder.string();
        const config::SuiteConfig suite(options);
        std::vector<std::string> warnings;
        const auto timeouts = front::readNetworkTimeouts(suite, &warnings);
        const auto database = front::openSuiteDatabase(suite, "", timeouts);
        return read(*database);
    } catch (const std::exception& e) {
        std::cerr << "manad servir: pesquisa de entidades: " << e.what() << '\n';
        throw EntityLookupError(kUnreadable);
    }
}

// Both texts UTF-8.
std::string entityObject(std::string_view code, std::string_view name) {
    return fmt::format("{{\"empresa\": {}, \"nome\": {}}}", common::jsonQuoted(code),
                       common::jsonQuoted(name));
}

}  // namespace

std::string entitiesJson(const std::filesystem::path& configFolder) {
    const std::vector<front::EntityRow> rows =
        withDatabase(configFolder, [](db::Database& database) { return front::listEntities(database); });
    std::string list;
    for (const auto& row : rows)
        list += (list.empty() ? "" : ", ") + entityObject(fromCp1252(row.empresa), fromCp1252(row.nome));
    return "{\"empresas\": [" + list + "]}\n";
}

std::optional<std::string> entityJson(const std::filesystem::path& configFolder, std::string_view code) {
    const std::optional<front::EntityRow> entity = withDatabase(
        configFolder, [code](db::Database& database) { return front::findEntity(database, code); });
    if (!entity) return std::nullopt;
    return entityObject(fromCp1252(entity->empresa), fromCp1252(entity->nome)) + "\n";
}

}  // namespace manad::web
