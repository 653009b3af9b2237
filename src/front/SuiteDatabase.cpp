#include "front/SuiteDatabase.h"

#include "data/config/IniFile.h"
#include "data/connection/BeforeConnect.h"
#include "data/connection/ConnectionProfile.h"
#include "data/firebird/FirebirdDatabase.h"
#include "manad/Encoding.h"
#include "manad/Fields.h"
#include "manad/SettingsFile.h"

#include <fmt/core.h>

namespace manad::front {

connection::BeforeConnect prepareSuiteConnection(const config::SuiteConfig& config,
                                                 const std::string& databaseOverride,
                                                 const connection::NetworkTimeouts& timeouts) {
    connection::BeforeConnect before = connection::ConexaoBeforeConnect(config);
    before.profile.timeouts = timeouts;
    if (!databaseOverride.empty()) {
        before.profile.database = databaseOverride;
        before.databaseFound = true;
    }
    return before;
}

namespace {

// The whole record, as the suite's installation dataset reads it.
constexpr const char* kSqlInstallation = "SELECT * FROM CADCLI";

}  // namespace

std::unique_ptr<db::Database> openSuiteDatabase(const config::SuiteConfig& config,
                                                const std::string& databaseOverride,
                                                const connection::NetworkTimeouts& timeouts,
                                                std::string* databasePath) {
    // One attach: the window's test connection before its own would cost a second one, which
    // on an embedded database is a large part of a small run and on a server a round trip
    // more (or, with -b, a wait on a server the configuration names and the run never uses).
    // A failed connect is told as the failed test was.
    connection::BeforeConnect before = connection::mainConnectionOf(config);
    before.profile.timeouts = timeouts;
    if (!databaseOverride.empty()) before.profile.database = databaseOverride;
    if (databasePath) *databasePath = before.profile.database;
    if (!databaseOverride.empty())
        return std::make_unique<fb::FirebirdDatabase>(connection::connect(before.profile));
    try {
        return std::make_unique<fb::FirebirdDatabase>(connection::connect(before.profile));
    } catch (const std::exception& e) {
        before.databaseInUse = connection::databaseInUseByAnotherProcess(e);
    } catch (...) {
    }
    throw DatabaseNotFound(std::string(before.databaseMessage()));
}

connection::NetworkTimeouts readNetworkTimeouts(const config::SuiteConfig& config,
                                                std::vector<std::string>* warnings) {
    const config::IniFile file(config.RetornaPastaIni(kSettingsFileName) + std::string(kSettingsFileName));
    return connection::networkTimeoutsFrom(
        [&file](std::string_view section, std::string_view key) { return file.readText(section, key); },
        warnings);
}

Installation readInstallation(db::Database& database) {
    auto rows = database.query(kSqlInstallation);
    Installation inst;
    if (rows->next()) {
        inst.mexer = valueText(rows->value(rows->columnIndex("MEXER")));
        inst.name = valueText(rows->value(rows->columnIndex("CLNT1")));
    }
    return inst;
}

Letterhead readLetterhead(db::Database& database) {
    auto rows = database.query(kSqlInstallation);
    Letterhead letterhead;
    if (rows->next()) {
        letterhead.name = valueText(rows->value(rows->columnIndex("CLNT1")));
        letterhead.address = valueText(rows->value(rows->columnIndex("ENDERE")));
        letterhead.cnpj = valueText(rows->value(rows->columnIndex("CGC")));
    }
    return letterhead;
}

}  // namespace manad::front
