#include "data/firebird/FirebirdDatabase.h"

#include <fmt/format.h>

#include <optional>

namespace manad::fb {

namespace {

// Members in the order they must be freed in reverse: the cursor goes first, then its
// statement, then the transaction.
class FirebirdResultSet final : public db::ResultSet {
public:
    FirebirdResultSet(Transaction transaction, Statement statement)
        : m_transaction(std::move(transaction)), m_statement(std::move(statement)) {}

    void open(const std::vector<db::Value>& params) {
        if (m_statement.hasCursor()) {
            m_cursor.emplace(m_statement.openCursor(m_transaction, params));
        } else {
            m_single = m_statement.execute(m_transaction, params);
            m_singlePending = !m_single.empty();
        }
    }

    bool next() override {
        if (m_cursor) {
            m_atRow = m_cursor->next();
            return m_atRow;
        }
        m_atRow = m_singlePending;
        m_singlePending = false;
        return m_atRow;
    }

    std::size_t columnCount() const override { return m_statement.columnCount(); }
    const std::string& columnName(std::size_t index) const override { return m_statement.columnName(index); }
    std::size_t columnIndex(std::string_view name) const override { return m_statement.columnIndex(name); }

    const db::Value& value(std::size_t index) const override {
        const auto& row = m_cursor ? m_cursor->row() : m_single;
        if (index >= row.size())
            throw db::DatabaseError(
                db::DatabaseError::Kind::Usage,
                fmt::format("Coluna {} fora do resultado ({} colunas).", index, row.size()));
        return row[index];
    }

private:
    Transaction m_transaction;
    Statement m_statement;
    std::optional<Cursor> m_cursor;
    std::vector<db::Value> m_single;
    bool m_singlePending = false;
    bool m_atRow = false;
};

}  // namespace

FirebirdDatabase::FirebirdDatabase(Connection connection) : m_connection(std::move(connection)) {}

std::unique_ptr<db::ResultSet> FirebirdDatabase::query(std::string_view sql,
                                                       const std::vector<db::Value>& params) {
    Transaction transaction = m_connection.begin(TransactionAccess::ReadOnly);
    Statement statement = m_connection.prepare(transaction, sql);
    auto rows = std::make_unique<FirebirdResultSet>(std::move(transaction), std::move(statement));
    rows->open(params);
    return rows;
}

std::vector<db::Value> FirebirdDatabase::execute(std::string_view sql, const std::vector<db::Value>& params) {
    Transaction transaction = m_connection.begin(TransactionAccess::ReadWrite);
    Statement statement = m_connection.prepare(transaction, sql);
    std::vector<db::Value> out = statement.execute(transaction, params);
    transaction.commit();
    return out;
}

}  // namespace manad::fb
