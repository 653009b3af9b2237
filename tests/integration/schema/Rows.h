#pragma once
// Reading a whole result into memory, for comparing with rows written by hand.

#include "data/api/Database.h"

#include <cstdint>
#include <string_view>
#include <vector>

namespace manad::test {

using Row = std::vector<db::Value>;

inline std::vector<Row> rowsOf(db::Database& database, std::string_view sql) {
    std::vector<Row> rows;
    auto result = database.query(sql);
    while (result->next()) {
        Row row;
        for (std::size_t i = 0; i < result->columnCount(); ++i) row.push_back(result->value(i));
        rows.push_back(std::move(row));
    }
    return rows;
}

// A NUMERIC(18,2) amount given in cents.
inline db::Value cents(std::int64_t value) {
    return db::Value(db::Decimal{value, 2});
}

}  // namespace manad::test
