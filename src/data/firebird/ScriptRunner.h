#pragma once
// Runs a Firebird SQL script (schema, scenarios) on a connection without isql.

#include "data/firebird/Connection.h"

#include <filesystem>
#include <string_view>

namespace manad::fb {

// Executes the script's statements (see splitScript) in read-write transactions. As isql
// with AUTODDL on, every definition statement is committed at once so that the following
// statements see it; COMMIT and ROLLBACK end the work so far, and what is left is committed
// at the end. isql settings are skipped; CONNECT and CREATE DATABASE are refused. Text is
// sent as the script's bytes. Throws db::DatabaseError whose message starts with
// "linha N: " (the failing statement's line); uncommitted work is rolled back then.
void runScript(Connection& connection, std::string_view script);

// runScript on a file's contents. Throws db::DatabaseError (kind Usage) when the file
// cannot be read, with its path in the message.
void runScriptFile(Connection& connection, const std::filesystem::path& file);

}  // namespace manad::fb
