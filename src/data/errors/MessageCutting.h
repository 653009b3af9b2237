#pragma once
// Position arithmetic on message texts, 1-based as the messages' layouts are described,
// and never reading past the text: a piece that runs off the end stops at the end.

#include "data/errors/ErrorDescription.h"

#include <optional>
#include <string>
#include <string_view>

namespace manad::errors::detail {

// 1-based position of the first occurrence of what in text; 0 when absent.
std::size_t pos(std::string_view what, std::string_view text);

// count characters of text from the 1-based index (an index below 1 counts as 1); empty
// when count is not positive or index lies beyond the text.
std::string copy(std::string_view text, long long index, long long count);

// The text from a 1-based index up to (not including) the next stop character or its end.
std::string copyUntil(std::string_view text, long long index, char stop);

bool contains(std::string_view text, std::string_view what);

// Text table (dataset and data-access library errors); nullopt for an empty message.
std::optional<UserMessage> textTable(std::string_view message);

// Generic checks (any other error); always a message.
UserMessage genericChecks(std::string_view message);

// Server errors of a database path that names no usable database (no such file, not a
// database, another on-disk version): a Portuguese sentence with the server's text in
// parentheses; nullopt for other codes.
std::optional<UserMessage> databaseFileError(long code, std::string_view message);

// "Atenção", information icon.
UserMessage attention(std::string text);

// "ERRO DE ESTRUTURA", information icon: the database lacks what the program reads.
UserMessage structureError(std::string text);

// "FALHA DE CONEXÃO. TENTE NOVAMENTE!!" + message, then the reconnection.
UserMessage connectionFailure(std::string_view message);

}  // namespace manad::errors::detail
