#pragma once
// The connection test and the main connection's steps before every connect.

#include "data/config/SuiteConfig.h"
#include "data/connection/ConnectionProfile.h"

#include <string>
#include <string_view>

namespace manad::connection {

// What the user is told, with an error icon, when the exercise's database cannot be
// opened; the program ends afterwards.
inline constexpr std::string_view kDatabaseNotFoundMessage =
    "Base de Dados do sistema não encontrada !!! O Sistema será finalizado.";
inline constexpr std::string_view kDatabaseNotFoundCaption = "Erro na Base de Dados";

// Whether the database file `fileName` in the folder of `pathCode` can be opened: the first
// capital "D" of the code becomes "B" (the folder as the database server sees it), the
// client library is the configured "DLL". Any failure of the test connection gives false;
// errors of the configuration (a folder that cannot be created, a year that is not a
// number) reach the caller.
bool TestaConexao(const config::SuiteConfig& config, std::string_view fileName, std::string_view pathCode,
                  const DatabaseAccount& account = {});

// The outcome of the main connection's before-connect steps.
struct BeforeConnect {
    std::string year;            // "ano" as read: the exercise shown in the status bar
    ConnectionProfile profile;   // what to connect with
    bool databaseFound = false;  // false: show kDatabaseNotFoundMessage and end the program
};

// Reads the year and the client library from the configuration, tests the exercise's
// database "TALU" + year + ".FDB" and sets the path from code "B". The connection settings
// are filled in also when the test fails, so the caller's connect attempt reports its own
// error. Throws the configuration's errors (see config::SuiteConfig::RetornaCaminho).
BeforeConnect ConexaoBeforeConnect(const config::SuiteConfig& config, const DatabaseAccount& account = {});

}  // namespace manad::connection
