#pragma once
// The one exception type of the database layer.

#include <stdexcept>
#include <string>

namespace manad::db {

// What went wrong talking to the database. iscCode is the server's numeric error
// code (0 when the failure is our own, e.g. a column name not in the result);
// sqlState the five-character SQLSTATE when the server gave one.
class DatabaseError : public std::runtime_error {
public:
    enum class Kind {
        Server,         // the server or client library reported an error (iscCode set)
        ClientLibrary,  // the client library could not be loaded or is of the wrong kind
        Usage,          // our own misuse: unknown column, value of the wrong type, ...
    };

    DatabaseError(Kind kind, std::string message, long iscCode = 0, std::string sqlState = {})
        : std::runtime_error(message), m_kind(kind), m_iscCode(iscCode), m_sqlState(std::move(sqlState)) {}

    Kind kind() const { return m_kind; }
    long iscCode() const { return m_iscCode; }
    const std::string& sqlState() const { return m_sqlState; }

private:
    Kind m_kind;
    long m_iscCode;
    std::string m_sqlState;
};

}  // namespace manad::db
