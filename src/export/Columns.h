#pragma once
// What each column of a register's sheet holds: its heading and whether its values are amounts,
// dates or text, from the layout's register tables.

#include "manad/lines/FileIndex.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace manad::exporter {

enum class Column { Text, Amount, Date };

struct Sheet {
    std::vector<std::string> headings;  // UTF-8; "registro" first, then each field's name
    std::vector<Column> columns;        // the same length
    std::size_t expectedFields = 0;     // the layout's field count, code included; 0: unknown register
};

// The columns of `code` in `file`'s layout for a line of `fields` fields (the code included):
// headings from the layout's field names ("campo N" where it has none), kinds from its field
// kinds; a register the layout does not know is all text. Never throws but bad_alloc.
Sheet sheetOf(const lines::FileIndex& file, std::string_view code, std::size_t fields);

// "1234,56", "-0,05" or "1234.56" as a number; nullopt for anything else.
std::optional<double> amountValue(std::string_view text);

struct Day {
    int year = 0, month = 0, day = 0;
};
// A ddmmyyyy date that is a real day; nullopt for anything else.
std::optional<Day> dateValue(std::string_view text);

}  // namespace manad::exporter
