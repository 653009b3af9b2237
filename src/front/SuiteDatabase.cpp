#include "front/SuiteDatabase.h"

#include "data/connection/BeforeConnect.h"
#include "data/connection/ConnectionProfile.h"
#include "data/firebird/FirebirdDatabase.h"
#include "manad/Fields.h"

namespace manad::front {

connection::BeforeConnect prepareSuiteConnection(const config::SuiteConfig& config,
                                                 const std::string& databaseOverride) {
    connection::BeforeConnect before = connection::ConexaoBeforeConnect(config);
    if (!databaseOverride.empty()) {
        before.profile.database = databaseOverride;
        before.databaseFound = true;
    }
    return before;
}

std::unique_ptr<db::Database> openSuiteDatabase(const config::SuiteConfig& config,
                                                const std::string& databaseOverride) {
    const connection::BeforeConnect before = prepareSuiteConnection(config, databaseOverride);
    if (!before.databaseFound) throw DatabaseNotFound(std::string(connection::kDatabaseNotFoundMessage));
    return std::make_unique<fb::FirebirdDatabase>(connection::connect(before.profile));
}

Installation readInstallation(db::Database& database) {
    auto rows = database.query("SELECT * FROM CADCLI");
    Installation inst;
    if (rows->next()) {
        inst.mexer = valueText(rows->value(rows->columnIndex("MEXER")));
        inst.name = valueText(rows->value(rows->columnIndex("CLNT1")));
    }
    return inst;
}

}  // namespace manad::front
