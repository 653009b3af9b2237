#pragma once
// A fresh embedded Firebird database per test: the suite's schema (every schema/*.sql in
// name order) plus the test's own scenario. The file is deleted when the object goes.

#include "data/api/Database.h"
#include "data/firebird/ClientLibrary.h"
#include "data/firebird/FirebirdDatabase.h"

#include <filesystem>
#include <memory>
#include <string_view>
#include <vector>

namespace manad::test {

class TestDatabase {
public:
    // Creates the database under MANAD_TEST_WORK_DIR and runs `scenario`, a script in UTF-8
    // (converted to Windows-1252 first, so accented literals arrive as the suite stores them).
    // Throws db::DatabaseError (with the failing line) or std::invalid_argument.
    explicit TestDatabase(std::string_view scenario = {});
    TestDatabase(const TestDatabase&) = delete;
    TestDatabase& operator=(const TestDatabase&) = delete;
    // Closes the connection and deletes the file; never throws.
    ~TestDatabase();

    // Runs more scenario script (UTF-8, as the constructor). Throws as the constructor.
    void run(std::string_view scenario);

    // Runs one statement (UTF-8 text) with parameters in a committed transaction.
    std::vector<db::Value> execute(std::string_view sql, const std::vector<db::Value>& params = {});

    // What the engine reads through: no connection character set, as the suite's main connection.
    db::Database& database() { return *m_database; }
    fb::FirebirdDatabase& firebird() { return *m_database; }

    // The database file; a path without host, as the embedded engine opens it.
    const std::filesystem::path& path() const { return m_path; }

    // The client library the fixtures use (loaded once per program).
    static std::shared_ptr<fb::ClientLibrary> library();

    // The folder where test databases and other scratch files go; created on demand.
    static std::filesystem::path workDir();

    // The account the suite connects with; the embedded engine does not check it.
    static constexpr const char* kUser = "ACIOMUG2";

private:
    std::filesystem::path m_path;
    std::unique_ptr<fb::FirebirdDatabase> m_database;
};

}  // namespace manad::test
