#pragma once
// Database values as the dialogs show them: the column's display text, from the database's
// Windows-1252 bytes to Unicode.

#include "data/api/Database.h"

#include <QString>

#include <string_view>

namespace manad::app {

// The display text of a value (NULL empty, numbers in decimal, text converted). Never throws
// but bad_alloc.
QString displayText(const db::Value& value);

// The display text of the named column of the current row; throws db::DatabaseError when the
// row has no such column.
QString displayText(const db::ResultSet& row, std::string_view column);

}  // namespace manad::app
