#include "data/firebird/FirebirdDatabase.h"

#include <fmt/format.h>

#include <optional>

namespace manad::fb {

namespace {

// Members in the order they must be freed in reverse: the cursor goes first, then its
// statement, then the transaction.
class FirebirdResultSet final : public db::ResultSet {
public:
    FirebirdResultSet(std::shared_ptr<Transaction> transaction, Statement statement)
        : m_transaction(std::move(transaction)), m_statement(std::move(statement)) {}

    void open(const std::vector<db::Value>& params) {
        if (m_statement.hasCursor()) {
            m_cursor.emplace(m_statement.openCursor(*m_transaction, params));
        } else {
            m_single = m_statement.execute(*m_transaction, params);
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

    void takeRow(std::vector<db::Value>& row) override {
        if (m_cursor)
            m_cursor->takeRow(row);
        else
            db::ResultSet::takeRow(row);
    }

private:
    std::shared_ptr<Transaction> m_transaction;  // shared by the queries of a snapshot
    Statement m_statement;
    std::optional<Cursor> m_cursor;
    std::vector<db::Value> m_single;
    bool m_singlePending = false;
    bool m_atRow = false;
};

std::unique_ptr<db::ResultSet> runQuery(Connection& connection, std::shared_ptr<Transaction> transaction,
                                        std::string_view sql, const std::vector<db::Value>& params) {
    Statement statement = connection.prepare(*transaction, sql);
    auto rows = std::make_unique<FirebirdResultSet>(std::move(transaction), std::move(statement));
    rows->open(params);
    return rows;
}

// Every query in one read-only snapshot transaction of the connection, which ends with the
// last of the snapshot and its rows.
class FirebirdSnapshot final : public db::Database {
public:
    FirebirdSnapshot(Connection connection, std::shared_ptr<Transaction> transaction)
        : m_connection(std::move(connection)), m_transaction(std::move(transaction)) {}

    std::unique_ptr<db::ResultSet> query(std::string_view sql,
                                         const std::vector<db::Value>& params) override {
        return runQuery(m_connection, m_transaction, sql, params);
    }
    std::unique_ptr<db::Database> snapshot() override {
        return std::make_unique<db::detail::DirectView>(*this);
    }
    void interrupt() noexcept override { m_connection.interrupt(); }
    std::uint64_t replacedCharacters() const override { return m_connection.replacedCharacters(); }

private:
    Connection m_connection;  // the same attachment, kept as long as the snapshot
    std::shared_ptr<Transaction> m_transaction;
};

}  // namespace

FirebirdDatabase::FirebirdDatabase(Connection connection) : m_connection(std::move(connection)) {}

std::unique_ptr<db::ResultSet> FirebirdDatabase::query(std::string_view sql,
                                                       const std::vector<db::Value>& params) {
    return runQuery(m_connection,
                    std::make_shared<Transaction>(m_connection.begin(TransactionAccess::ReadOnly)), sql,
                    params);
}

std::unique_ptr<db::Database> FirebirdDatabase::snapshot() {
    return std::make_unique<FirebirdSnapshot>(
        m_connection.share(),
        std::make_shared<Transaction>(m_connection.begin(TransactionAccess::ReadOnly, Isolation::Snapshot)));
}

void FirebirdDatabase::interrupt() noexcept {
    m_connection.interrupt();
}

std::uint64_t FirebirdDatabase::replacedCharacters() const {
    return m_connection.replacedCharacters();
}

std::vector<db::Value> FirebirdDatabase::execute(std::string_view sql, const std::vector<db::Value>& params) {
    Transaction transaction = m_connection.begin(TransactionAccess::ReadWrite);
    Statement statement = m_connection.prepare(transaction, sql);
    std::vector<db::Value> out = statement.execute(transaction, params);
    transaction.commit();
    return out;
}

}  // namespace manad::fb
