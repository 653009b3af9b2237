#pragma once
// Creates the exercise database from the schema scripts and fills it through prepared
// INSERT statements, committing in large batches.

#include "RowSink.h"

#include "data/firebird/Connection.h"

#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace manad::gendb {

class FirebirdLoader final : public RowSink {
public:
    // Creates `database` (which must not exist) and runs every *.sql of `schemaDir` in name
    // order. Throws db::DatabaseError, or std::runtime_error when the folder has no script.
    FirebirdLoader(const std::filesystem::path& database, const std::filesystem::path& schemaDir);
    ~FirebirdLoader() override;

    // Queues one row; every few thousand rows go to the database in one transaction.
    // Throws db::DatabaseError.
    void insert(const Table& table, const std::vector<db::Value>& row) override;

    // Commits what is pending, computes the statistics of every index and detaches.
    // Throws db::DatabaseError.
    void finish();

    // Rows inserted per table, by table name.
    const std::map<std::string, long>& rowCounts() const { return m_counts; }

private:
    fb::Statement& statementFor(const Table& table);
    void computeIndexStatistics();

    fb::Connection m_connection;
    std::optional<fb::Transaction> m_transaction;
    std::map<std::string, fb::Statement> m_statements;
    std::map<std::string, long> m_counts;
    long m_pending = 0;
};

}  // namespace manad::gendb
