#pragma once
// The connection test and the main connection's steps before every connect.

#include "data/config/SuiteConfig.h"
#include "data/connection/ConnectionProfile.h"

#include <exception>
#include <string>
#include <string_view>

namespace manad::connection {

// What the user is told, with an error icon, when the exercise's database cannot be
// opened; the program ends afterwards.
inline constexpr std::string_view kDatabaseNotFoundMessage =
    "Base de Dados do sistema não encontrada !!! O Sistema será finalizado.";
inline constexpr std::string_view kDatabaseNotFoundCaption = "Erro na Base de Dados";
// The same, when the database exists but another process of this machine holds it (an
// embedded database opens in one process at a time).
inline constexpr std::string_view kDatabaseInUseMessage =
    "Base de Dados do sistema em uso por outro programa neste computador !!! Feche o outro programa e "
    "tente novamente. O Sistema será finalizado.";

// What the connection test found.
enum class DatabaseTest {
    Found,     // opened and closed
    NotFound,  // any failure but the one below
    InUse,     // another process of this machine has the embedded database open
};

// Whether a database error says that another process holds the embedded database file.
bool databaseInUseByAnotherProcess(const std::exception& error);

// TestaConexao's test, telling a database in use apart from one that cannot be opened.
DatabaseTest testDatabase(const config::SuiteConfig& config, std::string_view fileName,
                          std::string_view pathCode, const DatabaseAccount& account = {});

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
    bool databaseFound = false;  // false: show databaseMessage() and end the program
    bool databaseInUse = false;  // not found because another process holds it
    // The message for a database not found: kDatabaseInUseMessage or kDatabaseNotFoundMessage.
    std::string_view databaseMessage() const {
        return databaseInUse ? kDatabaseInUseMessage : kDatabaseNotFoundMessage;
    }
};

// The main connection's year and settings from the configuration, as ConexaoBeforeConnect
// sets them, without its connection test (databaseFound stays false): for a program that
// connects at once and tells a failure of that connect instead of a failed test.
BeforeConnect mainConnectionOf(const config::SuiteConfig& config, const DatabaseAccount& account = {});

// Reads the year and the client library from the configuration, tests the exercise's
// database "TALU" + year + ".FDB" and sets the path from code "B". The connection settings
// are filled in also when the test fails, so the caller's connect attempt reports its own
// error. Throws the configuration's errors (see config::SuiteConfig::RetornaCaminho).
BeforeConnect ConexaoBeforeConnect(const config::SuiteConfig& config, const DatabaseAccount& account = {});

}  // namespace manad::connection
