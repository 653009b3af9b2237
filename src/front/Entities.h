#pragma once
// The accounting entities of TABEMPRESA: the list the entity search offers and the name shown
// beside a typed code. The window and the web page read them through these statements, so a
// code finds the same entity wherever it is typed.

#include "data/api/Database.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace manad::front {

// The entity search's statement, line breaks and blanks as the suite writes it.
inline constexpr const char* kSqlEntitySearch =
    "select EMPRESA, NOME, CODAUDESP \r\n"
    "from TABEMPRESA \r\n"
    "order by NOME";

// One entity as the search shows it: its code and name as the suite's datasets give them
// (Windows-1252).
struct EntityRow {
    std::string empresa;
    std::string nome;
};

// Every entity, by name. Throws db::DatabaseError.
std::vector<EntityRow> listEntities(db::Database& database);

// The entity whose code is typed (the run's own rule of what an entity code is, bound as a
// parameter); nullopt when the text is not a code or no entity has it. Throws db::DatabaseError.
std::optional<EntityRow> findEntity(db::Database& database, std::string_view typedCode);

}  // namespace manad::front
