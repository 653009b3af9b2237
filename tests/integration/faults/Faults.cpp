/*
 * Supports the fault tests: paths into the prepared faults installation, a content checksum of a
 * Firebird database's user tables, CR LF line splitting, and RunningCommand. RunningCommand starts
 * a program under /bin/sh with stdout and stderr joined in one pipe. It keeps both the read end
 * and a write end of that pipe. A test can then read output as it arrives with waitForLine, block
 * the child at its next write with holdAtNextOutput, send a signal, and collect the exit code and
 * output with finish. The destructor kills and reaps a child that still runs and closes both ends.
 */
#include "Faults.h"

#include "support/firebird/TestDatabase.h"

#include "data/firebird/Connection.h"
#include "data/firebird/FirebirdDatabase.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <fstream>
#include <iterator>
#include <system_error>
#include <type_traits>
#include <variant>

namespace manad::test {

namespace fs = std::filesystem;

fs::path faultsFolder() {
    return fs::path(MANAD_BINARY_DIR) / "test-work" / "faults";
}

namespace {

// FNV-1a: enough to tell two dumps apart, and a short text in a failure message.
struct Fnv {
    // The 64-bit FNV-1a offset basis. add XORs in each byte, then multiplies by the FNV prime, so
    // byte order changes the hash.
    std::uint64_t hash = 1469598103934665603ULL;
    void add(const void* data, std::size_t size) {
        for (std::size_t i = 0; i < size; ++i) {
            hash ^= static_cast<const unsigned char*>(data)[i];
            hash *= 1099511628211ULL;
        }
    }
    void add(const std::string& text) {
        add(text.data(), text.size());
        // A NUL after each text separates neighbours, so "AB" then "C" hashes differently from "A"
        // then "BC".
        add("\0", 1);
    }
};

void addValue(Fnv& fnv, const db::Value& value) {
    // The variant index goes in first, so alternatives whose bytes happen to be equal still hash
    // differently.
    const unsigned char kind = static_cast<unsigned char>(value.storage().index());
    fnv.add(&kind, 1);
    std::visit(
        [&fnv](const auto& v) {
            using T = std::decay_t<decltype(v)>;
            if constexpr (std::is_same_v<T, db::Text>) {
                fnv.add(v.bytes);
            } else if constexpr (std::is_same_v<T, db::Decimal>) {
                fnv.add(&v.units, sizeof v.units);
                fnv.add(&v.scale, sizeof v.scale);
            } else if constexpr (std::is_same_v<T, db::Timestamp>) {
                fnv.add(&v.date.days, sizeof v.date.days);
                fnv.add(&v.fractions, sizeof v.fractions);
            } else if constexpr (std::is_same_v<T, db::Date>) {
                fnv.add(&v.days, sizeof v.days);
            } else if constexpr (!std::is_same_v<T, db::Null>) {
                fnv.add(&v, sizeof v);
            }
        },
        value.storage());
}

}  // namespace

std::string userTablesChecksum(const fs::path& database) {
    fb::ConnectionSettings settings;
    settings.database = database.string();
    settings.user = TestDatabase::kUser;
    fb::FirebirdDatabase db(fb::Connection::attach(TestDatabase::library(), settings));
    std::vector<std::string> tables;
    {
        // A system flag of 0 and no view BLR keep only user tables. ORDER BY 1 fixes the order in
        // which tables are folded into the hash; the inner scope ends this cursor before the
        // per-table queries start.
        auto rows = db.query(
            "SELECT TRIM(RDB$RELATION_NAME) FROM RDB$RELATIONS "
            "WHERE COALESCE(RDB$SYSTEM_FLAG, 0) = 0 AND RDB$VIEW_BLR IS NULL ORDER BY 1");
        while (rows->next()) tables.push_back(std::get<db::Text>(rows->value(0).storage()).bytes);
    }
    std::string summary;
    Fnv fnv;
    for (const std::string& table : tables) {
        // The quotes keep the stored name exactly. With no ORDER BY, rows are hashed in the order
        // the engine returns them.
        auto rows = db.query("SELECT * FROM \"" + table + "\"");
        std::size_t count = 0;
        while (rows->next()) {
            ++count;
            for (std::size_t c = 0; c < rows->columnCount(); ++c) addValue(fnv, rows->value(c));
        }
        fnv.add(table);
        summary += table + ":" + std::to_string(count) + " ";
    }
    // Gives, for example, "CADCLI:1 TABEMPRESA:2 " followed by the hash: readable row counts in a
    // failure message, and the hash for the contents.
    return summary + std::to_string(fnv.hash);
}

std::string fileBytes(const fs::path& path) {
    std::ifstream f(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(f), std::istreambuf_iterator<char>());
}

std::vector<std::string> linesOf(const std::string& bytes) {
    std::vector<std::string> lines;
    std::size_t start = 0;
    while (start < bytes.size()) {
        const std::size_t end = bytes.find("\r\n", start);
        const std::size_t next = end == std::string::npos ? bytes.size() : end + 2;
        // The substring keeps the CR LF, so "a\r\nb" gives "a\r\n" and "b".
        lines.push_back(bytes.substr(start, next - start));
        start = next;
    }
    return lines;
}

std::vector<std::string> goodLines() {
    return linesOf(fileBytes(faultsFolder() / "bom.txt"));
}

std::string manadGenerate() {
    return shellQuoted((fs::path(MANAD_BINARY_DIR) / "src" / "manad").string()) + " generate -i 3550308";
}

RunningCommand::RunningCommand(const std::string& command) {
    int fds[2];
    if (::pipe(fds) != 0) throw std::system_error(errno, std::generic_category(), "pipe");
    m_pid = ::fork();
    if (m_pid < 0) throw std::system_error(errno, std::generic_category(), "fork");
    // In the child, both stdout and stderr point at the pipe's write end, and both original ends
    // are closed. "exec" makes sh replace itself with the command, so m_pid is the command's own
    // pid and signals reach it; _exit(127) runs only if execl fails.
    if (m_pid == 0) {
        ::dup2(fds[1], STDOUT_FILENO);
        ::dup2(fds[1], STDERR_FILENO);
        ::close(fds[0]);
        ::close(fds[1]);
        const std::string line = "exec " + command;
        ::execl("/bin/sh", "sh", "-c", line.c_str(), static_cast<char*>(nullptr));
        ::_exit(127);
    }
    m_read = fds[0];
    // The parent keeps its own write end open instead of closing it. holdAtNextOutput writes
    // through it, and while it is open read() never sees end of file, which is why waitForLine
    // polls waitpid.
    m_fill = fds[1];
}

RunningCommand::~RunningCommand() {
    // waitpid after SIGKILL reaps the child so none is left behind. m_pid is -1 once waitForLine
    // or finish has reaped it, which skips both calls.
    if (m_pid > 0) {
        ::kill(m_pid, SIGKILL);
        int status = 0;
        ::waitpid(m_pid, &status, 0);
    }
    if (m_read >= 0) ::close(m_read);
    if (m_fill >= 0) ::close(m_fill);
}

bool RunningCommand::scanFor(const std::string& prefix) {
    // Progress goes to the same pipe ending in CR, not LF: a CR ends a line too.
    for (std::size_t end; (end = m_output.find_first_of("\r\n", m_scanned)) != std::string::npos;) {
        const std::size_t start = m_scanned;
        m_scanned = end + 1;
        if (m_output.compare(start, prefix.size(), prefix) == 0) return true;
    }
    return false;
}

bool RunningCommand::waitForLine(const std::string& prefix) {
    // Only the test's own end keeps the pipe open past the child's exit: leave it open
    // here and stop when the child has gone and the pipe is empty.
    for (;;) {
        if (scanFor(prefix)) return true;
        char buffer[4096];
        // The read end is nonblocking only for this one read. A blocking read would hang, since
        // the test's own write end keeps the pipe from reaching end of file.
        const int flags = ::fcntl(m_read, F_GETFL);
        ::fcntl(m_read, F_SETFL, flags | O_NONBLOCK);
        const ssize_t n = ::read(m_read, buffer, sizeof buffer);
        ::fcntl(m_read, F_SETFL, flags);
        if (n > 0) {
            m_output.append(buffer, static_cast<std::size_t>(n));
            continue;
        }
        int status = 0;
        // With WNOHANG, waitpid returns the pid only once the child has exited; otherwise the loop
        // sleeps 2 ms and polls again.
        if (::waitpid(m_pid, &status, WNOHANG) == m_pid) {
            // Gone: what it wrote is all in the pipe already.
            m_pid = -1;
            ::close(m_fill);
            // With the test's write end closed, holdAtNextOutput does nothing from now on, and the
            // blocking reads that follow stop at end of file.
            m_fill = -1;
            for (ssize_t k; (k = ::read(m_read, buffer, sizeof buffer)) > 0;)
                m_output.append(buffer, static_cast<std::size_t>(k));
            // -1 when the child ended by a signal rather than by exiting.
            m_exit = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
            return scanFor(prefix);
        }
        ::usleep(2000);
    }
}

void RunningCommand::holdAtNextOutput() {
    if (m_fill < 0) return;
    const int flags = ::fcntl(m_fill, F_GETFL);
    ::fcntl(m_fill, F_SETFL, flags | O_NONBLOCK);
    // NUL bytes: the programs never write one, so finish() can drop them again.
    const std::string zeros(4096, '\0');
    // Nonblocking writes of 4096 bytes go on until the pipe is full and a write fails. Single
    // bytes then take up whatever room is left, so the child's next write of even one byte blocks.
    while (::write(m_fill, zeros.data(), zeros.size()) > 0) {
    }
    // A page may still have room for a short line: fill it byte by byte.
    while (::write(m_fill, zeros.data(), 1) > 0) {
    }
    ::fcntl(m_fill, F_SETFL, flags);
}

void RunningCommand::signal(int number) const {
    if (m_pid > 0) ::kill(m_pid, number);
}

CommandResult RunningCommand::finish() {
    if (m_fill >= 0) {
        ::close(m_fill);
        m_fill = -1;
    }
    char buffer[4096];
    // With m_fill closed first, this blocking read ends at end of file once the child has exited.
    // Until then it drains the filler, which lets a held child resume.
    for (ssize_t n; (n = ::read(m_read, buffer, sizeof buffer)) > 0;)
        m_output.append(buffer, static_cast<std::size_t>(n));
    if (m_pid > 0) {
        int status = 0;
        ::waitpid(m_pid, &status, 0);
        m_exit = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
        m_pid = -1;
    }
    std::string output;
    // Dropping every NUL removes the filler holdAtNextOutput wrote.
    for (const char c : m_output)
        if (c != '\0') output += c;
    return {m_exit, output};
}

}  // namespace manad::test
