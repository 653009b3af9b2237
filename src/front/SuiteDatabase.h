#pragma once
// Opens the exercise's database the way the suite does and reads the installation record.

#include "data/api/Database.h"
#include "data/config/SuiteConfig.h"
#include "data/connection/BeforeConnect.h"
#include "data/connection/ConnectionProfile.h"

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace manad::front {

// The exercise's database cannot be opened (the suite's own message, or the one of a
// database that another process holds).
class DatabaseNotFound : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// The main connection's steps before a connect (year, client library, database test and
// path); databaseOverride, when not empty, replaces the path and counts as found; the
// timeouts apply to a database reached through a server. Throws the configuration's errors.
connection::BeforeConnect prepareSuiteConnection(const config::SuiteConfig& config,
                                                 const std::string& databaseOverride,
                                                 const connection::NetworkTimeouts& timeouts = {});

// Connects through TALU.INI: year "ano", client library "DLL", database path code "B" +
// "TALU" + year + ".FDB". databaseOverride, when not empty, is used as the path instead.
// The timeouts apply to a database reached through a server.
// Connects once, without the window's test connection: without databaseOverride a failed
// connect throws DatabaseNotFound with the message the failed test gives (in use by another
// process, or not found); with it, the connect's own db::DatabaseError. The configuration's
// errors reach the caller. databasePath, when given, receives the path opened.
std::unique_ptr<db::Database> openSuiteDatabase(const config::SuiteConfig& config,
                                                const std::string& databaseOverride,
                                                const connection::NetworkTimeouts& timeouts = {},
                                                std::string* databasePath = nullptr);

// The timeouts of MANAD.INI beside TALU.INI ([BANCO] TEMPO_CONEXAO, TEMPO_RESPOSTA); a value
// that does not fit keeps its default and is described in warnings (Portuguese, UTF-8), which
// the front shows as it shows installationSettings' own. Throws the configuration's errors.
connection::NetworkTimeouts readNetworkTimeouts(const config::SuiteConfig& config,
                                                std::vector<std::string>* warnings);

// The installation record (CADCLI): the exercise year MEXER and the name CLNT1.
struct Installation {
    std::string mexer;  // as text, Windows-1252
    std::string name;   // Windows-1252
};

// Reads "SELECT * FROM CADCLI". Throws db::DatabaseError; an empty table reads empty values.
Installation readInstallation(db::Database& database);

// What the reports' letterhead prints of the installation record: name CLNT1, address ENDERE,
// CNPJ CGC (Windows-1252).
struct Letterhead {
    std::string name;
    std::string address;
    std::string cnpj;
};

// Reads the same statement as readInstallation. Throws db::DatabaseError (a missing column
// too); an empty table reads empty values.
Letterhead readLetterhead(db::Database& database);

}  // namespace manad::front
