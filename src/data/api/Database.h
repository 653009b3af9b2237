#pragma once
// The small interface through which the engine reads the suite's database.
// src/data/firebird implements it on Firebird; tests implement it in memory.

#include "data/api/DatabaseError.h"
#include "data/api/Value.h"

#include <cstddef>
#include <cstdint>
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

    // Moves the current row's values into row (sized to columnCount()); the current row's
    // values are then unspecified until next(). A reader that keeps rows takes them without
    // copying their text.
    virtual void takeRow(std::vector<Value>& row) {
        row.resize(columnCount());
        for (std::size_t i = 0; i < row.size(); ++i) row[i] = value(i);
    }
};

// A connection as the engine sees it. Every query runs in a read-only,
// read-committed transaction of its own, closed with its ResultSet; a snapshot runs
// them all in one transaction instead.
class Database {
public:
    virtual ~Database() = default;

    // Runs a SELECT (or a selectable procedure) with optional positional
    // parameters ("?"). Throws DatabaseError on any failure.
    virtual std::unique_ptr<ResultSet> query(std::string_view sql, const std::vector<Value>& params = {}) = 0;

    // One moment of this database: every query made through the returned object sees the
    // database as it was when snapshot() was called (one read-only snapshot transaction),
    // so rows committed meanwhile by others never show in some results and not in others.
    // It must not outlive this object. A lost connection is not made again inside it: its
    // queries then fail. Throws DatabaseError. A database without transactions (a test's
    // rows in memory) gives a view that queries it directly.
    virtual std::unique_ptr<Database> snapshot();

    // From any thread: interrupts the statement waiting on the server, if any, which then
    // throws DatabaseError. Does nothing between statements. Never throws.
    virtual void interrupt() noexcept {}

    // How many characters read so far had no Windows-1252 form and were read as '?' (a
    // database in a Unicode character set). Never throws.
    virtual std::uint64_t replacedCharacters() const { return 0; }
};

namespace detail {

// The snapshot of a database that has no transactions: it forwards every call.
class DirectView final : public Database {
public:
    explicit DirectView(Database& database) : m_database(database) {}
    std::unique_ptr<ResultSet> query(std::string_view sql, const std::vector<Value>& params = {}) override {
        return m_database.query(sql, params);
    }
    std::unique_ptr<Database> snapshot() override { return std::make_unique<DirectView>(m_database); }
    void interrupt() noexcept override { m_database.interrupt(); }
    std::uint64_t replacedCharacters() const override { return m_database.replacedCharacters(); }

private:
    Database& m_database;
};

}  // namespace detail

inline std::unique_ptr<Database> Database::snapshot() {
    return std::make_unique<detail::DirectView>(*this);
}

}  // namespace manad::db
