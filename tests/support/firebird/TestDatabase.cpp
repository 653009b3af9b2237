#include "TestDatabase.h"

#include "data/api/DatabaseError.h"
#include "data/firebird/Connection.h"
#include "data/firebird/ScriptRunner.h"
#include "support/Windows1252.h"

#include <fcntl.h>
#include <fmt/format.h>
#include <sys/file.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <mutex>

namespace manad::test {

namespace fs = std::filesystem;

namespace {

fb::ConnectionSettings settingsFor(const fs::path& file) {
    fb::ConnectionSettings s;
    s.database = file.string();
    s.user = TestDatabase::kUser;
    return s;
}

std::vector<fs::path> schemaFiles() {
    std::vector<fs::path> files;
    const fs::path dir = MANAD_SCHEMA_DIR;
    if (fs::is_directory(dir))
        for (const auto& entry : fs::directory_iterator(dir))
            if (entry.is_regular_file() && entry.path().extension() == ".sql") files.push_back(entry.path());
    std::sort(files.begin(), files.end());
    return files;
}

std::string readFile(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

// Names the schema's current text, so an edited schema gets a template of its own.
std::string schemaKey(const std::vector<fs::path>& files) {
    std::uint64_t hash = 14695981039346656037ull;
    auto mix = [&](std::string_view bytes) {
        for (unsigned char c : bytes) hash = (hash ^ c) * 1099511628211ull;
        hash = (hash ^ 0xFF) * 1099511628211ull;
    };
    for (const auto& f : files) {
        mix(f.filename().string());
        mix(readFile(f));
    }
    return fmt::format("{:016x}", hash);
}

// Holds an exclusive lock on a file: the test programs ctest runs side by side build the
// schema template once between them.
class FileLock {
public:
    explicit FileLock(const fs::path& file) : m_fd(::open(file.c_str(), O_RDWR | O_CREAT, 0644)) {
        if (m_fd >= 0) ::flock(m_fd, LOCK_EX);
    }
    FileLock(const FileLock&) = delete;
    FileLock& operator=(const FileLock&) = delete;
    ~FileLock() {
        if (m_fd >= 0) ::close(m_fd);  // closing releases the lock
    }

private:
    int m_fd;
};

// The schema built once into a closed database file that each test copies: copying takes
// milliseconds where running the DDL takes much longer.
fs::path schemaTemplate() {
    static std::mutex guard;
    std::lock_guard<std::mutex> hold(guard);
    const auto files = schemaFiles();
    const fs::path dir = TestDatabase::workDir();
    const fs::path target = dir / fmt::format("schema-{}.fdb", schemaKey(files));
    if (fs::exists(target)) return target;

    FileLock lock(dir / "schema.lock");
    if (fs::exists(target)) return target;
    const fs::path building = dir / fmt::format("schema-building-{}.fdb", ::getpid());
    fs::remove(building);
    try {
        fb::CreateOptions options;
        options.forcedWrites = false;
        fb::Connection connection =
            fb::Connection::create(TestDatabase::library(), settingsFor(building), options);
        for (const auto& f : files) fb::runScriptFile(connection, f);
        connection.close();
    } catch (...) {
        std::error_code ignored;
        fs::remove(building, ignored);
        throw;
    }
    fs::rename(building, target);
    // Templates of earlier schema texts are of no use any more; a program still copying one
    // keeps reading it through its open file.
    for (const auto& entry : fs::directory_iterator(dir)) {
        const std::string name = entry.path().filename().string();
        if (name.rfind("schema-", 0) == 0 && name.find("building") == std::string::npos &&
            entry.path() != target && entry.path().extension() == ".fdb") {
            std::error_code ignored;
            fs::remove(entry.path(), ignored);
        }
    }
    return target;
}

fs::path freshFileName() {
    static std::atomic<unsigned> counter{0};
    return TestDatabase::workDir() / fmt::format("test-{}-{}.fdb", ::getpid(), counter++);
}

}  // namespace

fs::path TestDatabase::workDir() {
    const char* override = std::getenv("MANAD_TEST_WORK_DIR");
    const fs::path dir = override && *override ? fs::path(override) : fs::path(MANAD_TEST_WORK_DIR);
    fs::create_directories(dir);
    return dir;
}

std::shared_ptr<fb::ClientLibrary> TestDatabase::library() {
    static const std::shared_ptr<fb::ClientLibrary> loaded = [] {
        // The embedded engine keeps its lock files in /tmp/firebird unless told otherwise,
        // which only root may write to on a shared machine.
        if (::geteuid() != 0 && !std::getenv("FIREBIRD_LOCK")) {
            const fs::path lockDir = workDir() / "fb-lock";
            fs::create_directories(lockDir);
            ::setenv("FIREBIRD_LOCK", lockDir.c_str(), 0);
        }
        return fb::ClientLibrary::load();
    }();
    return loaded;
}

TestDatabase::TestDatabase(std::string_view scenario) {
    const fs::path source = schemaTemplate();
    m_path = freshFileName();
    fs::remove(m_path);
    fs::copy_file(source, m_path);
    try {
        m_database =
            std::make_unique<fb::FirebirdDatabase>(fb::Connection::attach(library(), settingsFor(m_path)));
        if (!scenario.empty()) run(scenario);
    } catch (...) {
        m_database.reset();
        std::error_code ignored;
        fs::remove(m_path, ignored);
        throw;
    }
}

TestDatabase::~TestDatabase() {
    m_database.reset();
    std::error_code ignored;
    fs::remove(m_path, ignored);
}

void TestDatabase::run(std::string_view scenario) {
    fb::runScript(m_database->connection(), toWindows1252(scenario));
}

std::vector<db::Value> TestDatabase::execute(std::string_view sql, const std::vector<db::Value>& params) {
    return m_database->execute(toWindows1252(sql), params);
}

}  // namespace manad::test
