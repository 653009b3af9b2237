#pragma once
// A Database that writes every SQL text it is given to a file before passing it on, so that
// an administrator (or the benchmark) can run exactly what a run sent.

#include "data/api/Database.h"

#include <cstdio>
#include <string>

namespace manad::cli {

class SqlLog final : public db::Database {
public:
    // Creates (or replaces) the file at `path`; a link there is replaced, not written
    // through. Throws std::runtime_error when it cannot.
    SqlLog(db::Database& database, const std::string& path);
    ~SqlLog() override;
    SqlLog(const SqlLog&) = delete;
    SqlLog& operator=(const SqlLog&) = delete;

    // Writes the text as it goes to the server (Windows-1252), then ";" and a blank line,
    // parameters, if any, in a comment line before it; then runs it. Throws what the
    // database throws, std::runtime_error when the file cannot be written.
    std::unique_ptr<db::ResultSet> query(std::string_view sql,
                                         const std::vector<db::Value>& params = {}) override;

private:
    db::Database& m_db;
    std::string m_path;
    std::FILE* m_out = nullptr;
};

}  // namespace manad::cli
