#pragma once
// The settings the suite's connections are made with.

#include "data/firebird/ClientLibrary.h"
#include "data/firebird/Connection.h"

#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace manad::connection {

// The suite's database account. Both are settings whose defaults are the suite's own
// values; they go to the client library only, never to a log, a message or the screen.
struct DatabaseAccount {
    std::string user = "ACIOMUG2";
    std::string password = "mobu";
};

// How long a connection through a server waits (see fb::ConnectionSettings). Settings of
// MANAD.INI, section [BANCO]: TEMPO_CONEXAO and TEMPO_RESPOSTA, in seconds.
struct NetworkTimeouts {
    std::chrono::seconds connect{30};   // the server takes the connection
    std::chrono::seconds receive{600};  // one statement's answer; 0: no limit
};

// The timeouts from a key lookup (section, key → value, "" when missing): a missing or
// unreadable value (not a whole number of seconds from 0 to 86400) keeps its default and is
// described in warnings (Portuguese). Never throws but bad_alloc.
NetworkTimeouts networkTimeoutsFrom(
    const std::function<std::string(std::string_view, std::string_view)>& read,
    std::vector<std::string>* warnings = nullptr);

// One connection's settings. Every connection of the suite speaks SQL dialect 3, and its
// transactions are read committed and wait on locks (fb::Connection::begin); text columns
// are not trimmed and blobs are read whole (fb::Cursor).
struct ConnectionProfile {
    std::string database;       // file path (embedded) or host:path / host/port:path (server)
    std::string clientLibrary;  // as configured ("DLL"); see fb::ClientLibrary::platformFileName
    DatabaseAccount account;
    std::string charSet;  // empty: none, the bytes as stored
    unsigned dialect = 3;
    NetworkTimeouts timeouts;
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

// Loads the profile's client library and attaches. A profile without a character set or
// with WIN1252 reads the database's default one first: a database in UTF8 (or UNICODE_FSS)
// is attached again with UTF8 and a Windows-1252 edge (fb::ConnectionSettings::windows1252Edge),
// any other keeps the profile's character set. Throws db::DatabaseError (kind ClientLibrary when the
// library cannot be loaded).
fb::Connection connect(const ConnectionProfile& profile);

// Whether a database's default character set (RDB$CHARACTER_SET_NAME, blanks allowed) is
// a Unicode one. Never throws.
bool isUnicodeCharSet(std::string_view name) noexcept;

}  // namespace manad::connection
