#include "cli/SqlLog.h"

#include "manad/OutputFile.h"

#include <fcntl.h>
#include <unistd.h>

#include <stdexcept>

namespace manad::cli {

namespace {

constexpr std::string_view kEnd = ";\n\n";

std::runtime_error cannotWrite(const std::string& path) {
    return std::runtime_error("Não foi possível gravar o registro de SQL \"" + path + "\"");
}

}  // namespace

SqlLog::SqlLog(db::Database& database, const std::string& path) : m_db(database), m_path(path) {
    int fd = -1;
    try {
        fd = openReplacingLink(path, O_WRONLY | O_TRUNC);
    } catch (const std::exception&) {
        throw cannotWrite(path);
    }
    m_out = ::fdopen(fd, "wb");
    if (!m_out) {
        ::close(fd);
        throw cannotWrite(path);
    }
}

SqlLog::~SqlLog() {
    std::fclose(m_out);
}

std::unique_ptr<db::ResultSet> SqlLog::query(std::string_view sql, const std::vector<db::Value>& params) {
    // Written before it runs: a statement that fails or never ends is in the file too.
    if (!params.empty()) std::fprintf(m_out, "-- %zu parâmetro(s)\n", params.size());
    std::fwrite(sql.data(), 1, sql.size(), m_out);
    std::fwrite(kEnd.data(), 1, kEnd.size(), m_out);
    if (std::fflush(m_out) != 0 || std::ferror(m_out)) throw cannotWrite(m_path);
    return m_db.query(sql, params);
}

}  // namespace manad::cli
