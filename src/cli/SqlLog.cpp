#include "cli/SqlLog.h"

#include <stdexcept>

namespace manad::cli {

namespace {

constexpr std::string_view kEnd = ";\n\n";

std::runtime_error cannotWrite(const std::string& path) {
    return std::runtime_error("Não foi possível gravar o registro de SQL \"" + path + "\"");
}

}  // namespace

SqlLog::SqlLog(db::Database& database, const std::string& path)
    : m_db(database), m_path(path), m_out(path, std::ios::binary | std::ios::trunc) {
    if (!m_out) throw cannotWrite(path);
}

std::unique_ptr<db::ResultSet> SqlLog::query(std::string_view sql, const std::vector<db::Value>& params) {
    // Written before it runs: a statement that fails or never ends is in the file too.
    if (!params.empty()) m_out << "-- " << params.size() << " parâmetro(s)\n";
    m_out << sql << kEnd;
    m_out.flush();
    if (!m_out) throw cannotWrite(m_path);
    return m_db.query(sql, params);
}

}  // namespace manad::cli
