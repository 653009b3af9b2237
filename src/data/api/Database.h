#pragma once
// The small interface through which the engine reads the suite's database.
// src/data/firebird implements it on Firebird; tests implement it in memory.

#include "data/api/DatabaseError.h"
#include "data/api/Value.h"

#include <cstddef>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace manad::db {

// Forward-only rows of one statement. Column names are those the statement
// returns (aliases, upper case unless quoted); lookups ignore letter case.
class ResultSet {
public:
    virtual ~ResultSet() = default;

    // Moves to the next row; false once the rows are exhausted. Throws DatabaseError.
    virtual bool next() = 0;

    virtual std::size_t columnCount() const = 0;
    virtual const std::string& columnName(std::size_t index) const = 0;

    // Index of a column by name, letter case ignored; throws DatabaseError when absent.
    virtual std::size_t columnIndex(std::string_view name) const = 0;

    // Value of a column of the current row (valid after next() returned true).
    virtual const Value& value(std::size_t index) const = 0;
};

// A connection as the engine sees it. Every query runs in a read-only,
// read-committed transaction of its own, closed with its ResultSet.
class Database {
public:
    virtual ~Database() = default;

    // Runs a SELECT (or a selectable procedure) with optional positional
    // parameters ("?"). Throws DatabaseError on any failure.
    virtual std::unique_ptr<ResultSet> query(std::string_view sql,
                                             const std::vector<Value>& params = {}) = 0;
};

}  // namespace manad::db
