// Server errors that the suite's table has no row for but that a user meets when the
// database path points at the wrong thing: told in Portuguese, the server's text after.

#include "common/Text.h"
#include "data/errors/MessageCutting.h"

namespace manad::errors::detail {

namespace {

// The server's lines, one after the other, to go between parentheses.
std::string oneLine(std::string_view message) {
    std::string out;
    for (char c : common::trimmed(message)) {
        if (c == '\r') continue;
        out += c == '\n' ? std::string("; ") : std::string(1, c);
    }
    return out;
}

}  // namespace

std::optional<UserMessage> databaseFileError(long code, std::string_view message) {
    const char* text = nullptr;
    switch (code) {
        case 335544344:  // I/O error during "open" (or "read") operation for file
            text =
                "Não foi possível abrir ou ler o arquivo da base de dados. Verifique o caminho e as "
                "permissões do arquivo";
            break;
        case 335544323:  // file ... is not a valid database
            text = "O arquivo informado não é uma base de dados do Firebird";
            break;
        case 335544379:  // unsupported on-disk structure for file
            text = "A base de dados foi criada por outra versão do Firebird";
            break;
        default:
            return std::nullopt;
    }
    UserMessage shown = attention(std::string(text) + " (" + oneLine(message) + ")");
    shown.icon = MessageIcon::Error;
    return shown;
}

}  // namespace manad::errors::detail
