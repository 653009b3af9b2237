#pragma once
// What the error translation needs to know about an error, and what it makes of it.

#include <string>

namespace manad::errors {

// The kinds of error the translation tells apart.
enum class ErrorKind {
    Server,             // the database server reported it, with its numeric error code
    DataAccessLibrary,  // the database access library itself (e.g. the client library)
    Dataset,            // a dataset or query: missing field, wrong type, key violation, ...
    Conversion,         // a text that is not a valid number or date
    AccessViolation,    // an invalid memory access
    Other,              // anything else (file errors, folder creation, ...)
};

// One error as the translation sees it.
struct ErrorDescription {
    ErrorKind kind = ErrorKind::Other;
    long serverCode = 0;         // the server's numeric error code (Server kind); 0 when none
    std::string message;         // the error's own message, UTF-8
    bool underDebugger = false;  // the process runs under a debugger (AccessViolation kind)
};

// Icon of the message box.
enum class MessageIcon { Information, Warning, Error };

// What the user is shown: a modal message box, then, when reconnect is set, the database
// module's connection is closed and opened again.
struct UserMessage {
    std::string caption;  // UTF-8
    std::string text;     // UTF-8; line breaks are "\r" characters
    MessageIcon icon = MessageIcon::Information;
    bool reconnect = false;

    friend bool operator==(const UserMessage&, const UserMessage&) = default;
};

// Values the messages quote.
struct MessageSettings {
    // Where users report a corrupt database.
    std::string supportEmail = "suporte@quorvane.com.br";
};

}  // namespace manad::errors
