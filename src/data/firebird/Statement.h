#pragma once
// A prepared statement and the cursor over its rows. Prepared once, it runs many times
// with positional parameters ("?") bound from db::Value.

#include "data/api/Value.h"

#include <cstddef>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace manad::fb {

class Transaction;

namespace detail {
struct StatementState;
struct CursorState;
}  // namespace detail

// Forward-only rows of one execution. Keeps its statement and transaction alive and is
// closed before either is freed.
class Cursor {
public:
    Cursor(Cursor&&) noexcept;
    Cursor& operator=(Cursor&&) noexcept;
    // Closes quietly.
    ~Cursor();

    // Fetches the next row; false at the end. Throws db::DatabaseError (kind Usage when the
    // transaction has ended).
    bool next();

    // The current row's values, one per column (valid after next() returned true).
    const std::vector<db::Value>& row() const;
    // Moves the current row's values into out; the cursor's row is unspecified until next().
    void takeRow(std::vector<db::Value>& out);

    // Closes now, reporting failure. Throws db::DatabaseError.
    void close();

private:
    friend class Statement;
    explicit Cursor(std::unique_ptr<detail::CursorState> state);
    std::unique_ptr<detail::CursorState> m_state;
};

class Statement {
public:
    Statement(Statement&&) noexcept;
    Statement& operator=(Statement&&) noexcept;
    // Frees the statement quietly.
    ~Statement();

    // True for statements that return rows through a cursor (SELECT, selectable procedures).
    bool hasCursor() const;

    // True for data-definition statements (CREATE, ALTER, DROP, ...), which take effect
    // only once their transaction commits.
    bool isDefinition() const;

    std::size_t parameterCount() const;
    std::size_t columnCount() const;
    // The column's name as the statement returns it (its alias). Throws db::DatabaseError of
    // kind Usage for an index past the last column.
    const std::string& columnName(std::size_t index) const;
    // Index of a column by name, letter case ignored, first match when names repeat.
    // Throws db::DatabaseError of kind Usage when no column has that name.
    std::size_t columnIndex(std::string_view name) const;

    // Runs a statement that returns rows. Throws db::DatabaseError (kind Usage when the
    // parameter count or a value's type does not fit; one cursor at a time per statement).
    Cursor openCursor(Transaction& transaction, const std::vector<db::Value>& params = {});

    // Runs a statement once and returns its output row (EXECUTE PROCEDURE, RETURNING, a
    // singleton SELECT), or nothing. Throws db::DatabaseError.
    std::vector<db::Value> execute(Transaction& transaction, const std::vector<db::Value>& params = {});

private:
    friend class Connection;
    explicit Statement(std::shared_ptr<detail::StatementState> state);
    std::shared_ptr<detail::StatementState> m_state;
};

}  // namespace manad::fb
