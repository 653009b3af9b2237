#pragma once
// The entity search of the page: the installation's entities and the name of a typed code,
// read from its database on each request through the window's own statements.

#include <filesystem>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>

namespace manad::web {

// The installation's database could not be read (the message is Portuguese and names no path:
// the page shows it to whoever asked).
class EntityLookupError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// {"empresas": [{"empresa": "1", "nome": "..."}, ...]} by name, UTF-8.
std::string entitiesJson(const std::filesystem::path& configFolder);

// {"empresa": "1", "nome": "..."} of the entity whose code is typed; nullopt when the text
// is not a code or no entity has it.
std::optional<std::string> entityJson(const std::filesystem::path& configFolder, std::string_view code);

}  // namespace manad::web
