#pragma once
// The settings the suite's connections are made with.

#include "data/firebird/ClientLibrary.h"
#include "data/firebird/Connection.h"

#include <memory>
#include <string>

namespace manad::connection {

// The suite's database account. Both are settings whose defaults are the suite's own
// values; they go to the client library only, never to a log, a message or the screen.
struct DatabaseAccount {
    std::string user = "ACIOMUG2";
    std::string password = "mobu";
};

// One connection's settings. Every connection of the suite speaks SQL dialect 3, and its
// transactions are read committed and wait on locks (fb::Connection::begin); text columns
// are not trimmed and blobs are read whole (fb::Cursor).
struct ConnectionProfile {
    std::string database;       // file path (embedded) or host:path / host/port:path (server)
    std::string clientLibrary;  // as configured ("DLL"); see fb::ClientLibrary::platformFileName
    DatabaseAccount account;
    std::string charSet;  // empty: none, the bytes as stored
    unsigned dialect = 3;
};

// The main connection's settings: no character set, so text arrives as the stored bytes.
ConnectionProfile mainConnectionProfile(std::string database, std::string clientLibrary,
                                        DatabaseAccount account = {});

// The data module's connection: the main connection's database, character set WIN1252 and
// the platform's default client library.
ConnectionProfile dataModuleProfile(const ConnectionProfile& main);

// The connection test's settings: the tested path, no character set.
ConnectionProfile testProfile(std::string database, std::string clientLibrary, DatabaseAccount account = {});

// What fb::Connection::attach takes for a profile.
fb::ConnectionSettings connectionSettings(const ConnectionProfile& profile);

// Loads the profile's client library and attaches. Throws db::DatabaseError (kind
// ClientLibrary when the library cannot be loaded).
fb::Connection connect(const ConnectionProfile& profile);

}  // namespace manad::connection
