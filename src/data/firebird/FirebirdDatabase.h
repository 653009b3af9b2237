#pragma once
// db::Database on a Firebird connection: what the engine reads through.

#include "data/api/Database.h"
#include "data/firebird/Connection.h"

#include <memory>
#include <string_view>
#include <vector>

namespace manad::fb {

class FirebirdDatabase final : public db::Database {
public:
    // Takes over an open connection.
    explicit FirebirdDatabase(Connection connection);

    // Runs the statement in a read-only, read-committed transaction of its own that lives
    // as long as the returned rows. A statement without a cursor (EXECUTE PROCEDURE) gives
    // its output row, if any. Throws db::DatabaseError; a write is refused by the server.
    std::unique_ptr<db::ResultSet> query(std::string_view sql,
                                         const std::vector<db::Value>& params = {}) override;

    // A read-only snapshot (concurrency) transaction for every query made through the result.
    // Throws db::DatabaseError.
    std::unique_ptr<db::Database> snapshot() override;

    // Interrupts the statement waiting on the server (see Connection::interrupt).
    void interrupt() noexcept override;

    std::uint64_t replacedCharacters() const override;

    // Runs one statement in a read-write transaction committed at once and returns its
    // output row (empty when none). Throws db::DatabaseError; nothing is kept on failure.
    std::vector<db::Value> execute(std::string_view sql, const std::vector<db::Value>& params = {});

    // The connection underneath, for batch work in transactions of the caller's own.
    Connection& connection() { return m_connection; }
    const Connection& connection() const { return m_connection; }

private:
    Connection m_connection;
};

}  // namespace manad::fb
