#include "front/Entities.h"

#include "manad/Fields.h"
#include "manad/InputRules.h"

namespace manad::front {

std::vector<EntityRow> listEntities(db::Database& database) {
    std::vector<EntityRow> entities;
    auto rows = database.query(kSqlEntitySearch);
    const std::size_t empresa = rows->columnIndex("EMPRESA");
    const std::size_t nome = rows->columnIndex("NOME");
    while (rows->next()) entities.push_back({valueText(rows->value(empresa)), valueText(rows->value(nome))});
    return entities;
}

std::optional<EntityRow> findEntity(db::Database& database, std::string_view typedCode) {
    const std::optional<std::int64_t> code = entityCodeValue(typedCode);
    if (!code) return std::nullopt;
    auto rows = database.query("select empresa, nome, codaudesp from TABEMPRESA where empresa = ?",
                               {db::Value(*code)});
    if (!rows->next()) return std::nullopt;
    return EntityRow{valueText(rows->value(rows->columnIndex("EMPRESA"))),
                     valueText(rows->value(rows->columnIndex("NOME")))};
}

}  // namespace manad::front
