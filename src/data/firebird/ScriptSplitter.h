#pragma once
// Cuts a Firebird SQL script into its statements the way isql reads it.

#include <string>
#include <string_view>
#include <vector>

namespace manad::fb {

struct ScriptStatement {
    enum class Kind {
        Sql,       // sent to the server
        Commit,    // COMMIT [WORK]
        Rollback,  // ROLLBACK [WORK]
        Setting,   // an isql setting with no meaning here (SET SQL DIALECT, SET NAMES, ...)
        Refused,   // CONNECT / CREATE DATABASE: the runner works on the connection it is given
    };
    Kind kind = Kind::Sql;
    std::string text;  // without its terminator
    int line = 0;      // line of the statement's first word, counted from 1
    friend bool operator==(const ScriptStatement&, const ScriptStatement&) = default;
};

// Splits a script at its terminator (";" until SET TERM changes it; SET TERM itself is
// consumed). Terminators inside quotes and comments do not count; a last statement without
// terminator is kept. Never throws.
std::vector<ScriptStatement> splitScript(std::string_view script);

}  // namespace manad::fb
