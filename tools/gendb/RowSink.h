#pragma once
// Where generated rows go: the database loader, or memory in tests.

#include "data/api/Value.h"

#include <string>
#include <vector>

namespace manad::gendb {

// A table as the generator fills it: its name and the columns each row gives, in order.
struct Table {
    std::string name;
    std::vector<std::string> columns;
};

class RowSink {
public:
    virtual ~RowSink() = default;

    // Adds one row, its values in the order of the table's columns. Throws db::DatabaseError
    // when the database refuses it.
    virtual void insert(const Table& table, const std::vector<db::Value>& row) = 0;
};

}  // namespace manad::gendb
