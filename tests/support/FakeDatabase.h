#pragma once
// An in-memory Database for engine tests: SQL text -> rows; it keeps every SQL text it
// receives so tests can assert the exact statements sent.

#include "data/api/Database.h"
#include "manad/Run.h"

#include <strings.h>

#include <map>
#include <string>
#include <vector>

namespace manad::test {

struct FakeTable {
    std::vector<std::string> columns;
    std::vector<std::vector<db::Value>> rows;
    long failAfterRows = -1;  // next() raises a server error after this many rows (-1: never)
};

class FakeResultSet : public db::ResultSet {
public:
    explicit FakeResultSet(FakeTable table) : m_table(std::move(table)) {}
    bool next() override {
        if (m_table.failAfterRows >= 0 && m_row + 1 >= m_table.failAfterRows) {
            throw db::DatabaseError(db::DatabaseError::Kind::Server, "conexão perdida", 335544721);
        }
        return ++m_row < static_cast<long>(m_table.rows.size());
    }
    std::size_t columnCount() const override { return m_table.columns.size(); }
    const std::string& columnName(std::size_t i) const override { return m_table.columns.at(i); }
    std::size_t columnIndex(std::string_view name) const override {
        for (std::size_t i = 0; i < m_table.columns.size(); ++i) {
            const std::string& c = m_table.columns[i];
            if (c.size() == name.size() && strncasecmp(c.data(), name.data(), c.size()) == 0) return i;
        }
        throw db::DatabaseError(db::DatabaseError::Kind::Usage, "coluna desconhecida: " + std::string(name));
    }
    const db::Value& value(std::size_t i) const override { return m_table.rows.at(m_row).at(i); }

private:
    FakeTable m_table;
    long m_row = -1;
};

class FakeDatabase : public db::Database {
public:
    // Every entity code is in TABEMPRESA unless a test says otherwise (unknownEntities).
    FakeDatabase() { on(std::string(kSqlEntidadeCadastrada), {{"QTD"}, {{1}}}); }
    void unknownEntities() { on(std::string(kSqlEntidadeCadastrada), {{"QTD"}, {{0}}}); }

    // Rows returned for exactly this SQL text (Windows-1252 bytes, as the engine sends it).
    void on(const std::string& sql, FakeTable table) { m_tables[sql] = std::move(table); }
    // This SQL text raises a server error, with this SQLSTATE when one is given.
    void failOn(const std::string& sql, std::string sqlState = {}) {
        m_failing.push_back(sql);
        m_failingState[sql] = std::move(sqlState);
    }

    std::unique_ptr<db::ResultSet> query(std::string_view sql, const std::vector<db::Value>&) override {
        m_queries.emplace_back(sql);
        for (const auto& f : m_failing) {
            if (f == sql)
                throw db::DatabaseError(db::DatabaseError::Kind::Server, "falha simulada", 335544569,
                                        m_failingState[f]);
        }
        auto it = m_tables.find(std::string(sql));
        return std::make_unique<FakeResultSet>(it == m_tables.end() ? FakeTable{} : it->second);
    }

    const std::vector<std::string>& queries() const { return m_queries; }
    void clearQueries() { m_queries.clear(); }

private:
    std::map<std::string, FakeTable> m_tables;
    std::vector<std::string> m_failing;
    std::map<std::string, std::string> m_failingState;
    std::vector<std::string> m_queries;
};

}  // namespace manad::test
