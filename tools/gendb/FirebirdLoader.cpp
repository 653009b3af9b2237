#include "FirebirdLoader.h"

#include "data/firebird/ScriptRunner.h"

#include <algorithm>
#include <stdexcept>

namespace manad::gendb {

namespace fs = std::filesystem;

namespace {

// Large enough that commits cost nothing next to the inserts, small enough that the
// engine's undo log of one transaction stays modest.
constexpr long kRowsPerTransaction = 50000;

fb::Connection createDatabase(const fs::path& database) {
    fb::ConnectionSettings settings;
    settings.database = database.string();
    settings.user = "ACIOMUG2";  // the embedded engine does not check the account
    fb::CreateOptions options;
    options.forcedWrites = false;  // a generated database can be generated again
    return fb::Connection::create(fb::ClientLibrary::load(), settings, options);
}

}  // namespace

FirebirdLoader::FirebirdLoader(const fs::path& database, const fs::path& schemaDir)
    : m_connection(createDatabase(database)) {
    std::vector<fs::path> scripts;
    for (const auto& entry : fs::directory_iterator(schemaDir))
        if (entry.is_regular_file() && entry.path().extension() == ".sql") scripts.push_back(entry.path());
    if (scripts.empty()) throw std::runtime_error("no schema script in " + schemaDir.string());
    std::sort(scripts.begin(), scripts.end());
    for (const auto& script : scripts) fb::runScriptFile(m_connection, script);
}

FirebirdLoader::~FirebirdLoader() = default;

fb::Statement& FirebirdLoader::statementFor(const Table& table) {
    auto it = m_statements.find(table.name);
    if (it != m_statements.end()) return it->second;
    std::string columns;
    std::string marks;
    for (const auto& c : table.columns) {
        columns += (columns.empty() ? "" : ", ") + c;
        marks += marks.empty() ? "?" : ", ?";
    }
    const std::string sql = "INSERT INTO " + table.name + " (" + columns + ") VALUES (" + marks + ")";
    return m_statements.emplace(table.name, m_connection.prepare(*m_transaction, sql)).first->second;
}

void FirebirdLoader::insert(const Table& table, const std::vector<db::Value>& row) {
    if (!m_transaction) m_transaction.emplace(m_connection.begin(fb::TransactionAccess::ReadWrite));
    statementFor(table).execute(*m_transaction, row);
    ++m_counts[table.name];
    if (++m_pending >= kRowsPerTransaction) {
        m_transaction->commit();
        m_transaction.reset();
        m_pending = 0;
    }
}

void FirebirdLoader::finish() {
    if (m_transaction) {
        m_transaction->commit();
        m_transaction.reset();
    }
    m_statements.clear();
    computeIndexStatistics();
    m_connection.close();
}

void FirebirdLoader::computeIndexStatistics() {
    // The indexes were created on empty tables, so their selectivity says every key is
    // unique: plans chosen on that are not the plans of a maintained database, whose
    // statistics are kept current.
    std::vector<std::string> names;
    {
        fb::Transaction read = m_connection.begin(fb::TransactionAccess::ReadOnly);
        fb::Statement list = m_connection.prepare(
            read, "SELECT TRIM(RDB$INDEX_NAME) FROM RDB$INDICES WHERE COALESCE(RDB$SYSTEM_FLAG, 0) = 0");
        fb::Cursor rows = list.openCursor(read);
        while (rows.next()) names.push_back(std::get<db::Text>(rows.row().at(0).storage()).bytes);
        rows.close();
        read.commit();
    }
    fb::Transaction write = m_connection.begin(fb::TransactionAccess::ReadWrite);
    for (const std::string& name : names)
        m_connection.executeImmediate(write, "SET STATISTICS INDEX " + name);
    write.commit();
}

}  // namespace manad::gendb
