/*
 * A private Firebird server for tests, run as a child process with a root folder of its own. The
 * constructor builds the folder, writes a configuration for a free loopback port, then runs the
 * test program again with environment variables set. In that child, the static initializer
 * runAccountToolIfAsked creates the security database with the account and exits before any test
 * runs. Only after that child succeeds is the server spawned, and the port is polled until it
 * accepts or 20 seconds pass. Every child gets SIGKILL if the test program dies; stop kills the
 * server and removes the folder, both on a failed construction and in the destructor.
 */
#include "PrivateServer.h"

#include "TestDatabase.h"
#include "data/firebird/ClientLibrary.h"
#include "data/firebird/Connection.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <fmt/format.h>
#include <netinet/in.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <thread>
#include <vector>

// Read by Environment to copy the variables of the current process.
extern char** environ;

namespace manad::test {

namespace fs = std::filesystem;

namespace {

constexpr const char* kServerProgram = "/usr/sbin/firebird";
constexpr const char* kFirebirdHome = "/usr/lib/x86_64-linux-gnu/firebird/3.0";
// Set in the environment of the child that writes the security database (see below).
constexpr const char* kAccountToolVariable = "MANAD_PRIVATE_SERVER_SECURITY_DB";
constexpr const char* kAccountUserVariable = "MANAD_PRIVATE_SERVER_USER";
constexpr const char* kAccountPasswordVariable = "MANAD_PRIVATE_SERVER_PASSWORD";

// The security database must be written by an embedded engine that reads the private
// root's configuration, and an engine reads its configuration once per process. So the
// test program runs itself again with FIREBIRD pointing at the root; this initializer
// notices, creates the security database with the account, and ends that child before any
// test starts.
int runAccountToolIfAsked() {
    // Without the variable this is an ordinary test process: it returns 0 and the tests run.
    const char* database = std::getenv(kAccountToolVariable);
    if (!database) return 0;
    const char* user = std::getenv(kAccountUserVariable);
    const char* password = std::getenv(kAccountPasswordVariable);
    try {
        fb::ConnectionSettings settings;
        settings.database = database;
        settings.user = "SYSDBA";
        fb::Connection connection = fb::Connection::create(fb::ClientLibrary::load(), settings);
        std::string quoted;
        // Doubles each single quote for the SQL string literal, e.g. o'k becomes 'o''k'.
        for (const char* p = password ? password : ""; *p; ++p) {
            quoted += *p;
            if (*p == '\'') quoted += '\'';
        }
        std::string name;
        // Doubles each double quote for the quoted identifier, so the name keeps its case and
        // characters as given.
        for (const char* p = user ? user : ""; *p; ++p) {
            name += *p;
            if (*p == '"') name += '"';
        }
        fb::Transaction t = connection.begin(fb::TransactionAccess::ReadWrite);
        connection.executeImmediate(
            t, "CREATE USER \"" + name + "\" PASSWORD '" + quoted + "' USING PLUGIN Srp");
        t.commit();
        connection.close();
    } catch (const std::exception& e) {
        std::fprintf(stderr, "private server account: %s\n", e.what());
        // Exiting here keeps the child from ever running tests; status 1 makes the parent throw
        // with account.log.
        std::exit(1);
    }
    std::exit(0);
}

// Its initialization runs the check when the test program starts, before any test.
[[maybe_unused]] const int accountTool = runAccountToolIfAsked();

// Binds to the loopback with port 0 (left zero by the braces) so the system picks a free port,
// reads it back with getsockname, and closes the socket for the server to take.
int freeLoopbackPort() {
    const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    if (fd < 0) throw std::runtime_error("socket() failed");
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof address;
    int port = 0;
    if (::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0 &&
        ::getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length) == 0)
        port = ntohs(address.sin_port);
    ::close(fd);
    if (port == 0) throw std::runtime_error("no free loopback port");
    return port;
}

// A successful connect means something listens on the port; the constructor uses it as the
// readiness probe.
bool accepts(int port) {
    const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    if (fd < 0) return false;
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(static_cast<uint16_t>(port));
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    const bool ok = ::connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0;
    ::close(fd);
    return ok;
}

std::string readText(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

// The current environment with some variables replaced, in the form execve takes.
class Environment {
public:
    // Drops an entry that starts with "NAME=" for any override, e.g. FIREBIRD=/x is dropped for
    // FIREBIRD while FIREBIRD_LOCK=/y is not, then appends the overrides.
    explicit Environment(const std::vector<std::pair<std::string, std::string>>& overrides) {
        for (char** e = environ; *e; ++e) {
            const std::string entry(*e);
            bool replaced = false;
            for (const auto& [name, value] : overrides)
                if (entry.compare(0, name.size() + 1, name + "=") == 0) replaced = true;
            if (!replaced) m_entries.push_back(entry);
        }
        for (const auto& [name, value] : overrides) m_entries.push_back(name + "=" + value);
        // Pointers are taken only after every string is in place, since growing m_entries could
        // move short strings' buffers.
        for (auto& entry : m_entries) m_pointers.push_back(entry.data());
        m_pointers.push_back(nullptr);
    }
    char** get() { return m_pointers.data(); }

private:
    std::vector<std::string> m_entries;
    std::vector<char*> m_pointers;
};

// Starts a program with its output in logFile; the child dies with the test program.
pid_t spawn(const std::string& program, std::vector<std::string> arguments, Environment& environment,
            const fs::path& logFile) {
    std::vector<char*> argv;
    // The program path becomes argv[0].
    arguments.insert(arguments.begin(), program);
    for (auto& a : arguments) argv.push_back(a.data());
    argv.push_back(nullptr);
    // Opened in the parent before fork so the child only redirects it; O_APPEND adds to a log the
    // same file already holds.
    const int log = ::open(logFile.c_str(), O_WRONLY | O_CREAT | O_APPEND, 0644);
    if (log < 0) throw std::runtime_error("cannot open " + logFile.string());
    char** envp = environment.get();
    const pid_t pid = ::fork();
    // In the child, PR_SET_PDEATHSIG sends SIGKILL when the test program dies; if execve fails,
    // _exit(127) gives the parent a nonzero status.
    if (pid == 0) {
        ::prctl(PR_SET_PDEATHSIG, SIGKILL);
        ::dup2(log, STDOUT_FILENO);
        ::dup2(log, STDERR_FILENO);
        ::execve(program.c_str(), argv.data(), envp);
        ::_exit(127);
    }
    ::close(log);
    if (pid < 0) throw std::runtime_error("fork() failed");
    return pid;
}

void copyFromHome(const fs::path& root, const char* name) {
    const fs::path source = fs::path(kFirebirdHome) / name;
    if (fs::exists(source)) fs::copy(source, root / name, fs::copy_options::recursive);
}

}  // namespace

bool PrivateServer::available() {
    return fs::exists(kServerProgram);
}

PrivateServer::PrivateServer(const std::string& user, const std::string& password) {
    static std::atomic<unsigned> counter{0};
    // The process id and counter keep roots apart across concurrent test programs and several
    // servers in one program.
    m_root = TestDatabase::workDir() / fmt::format("server-{}-{}", ::getpid(), counter++);
    try {
        fs::remove_all(m_root);
        fs::create_directories(m_root / "lock");
        fs::create_directories(dataDir());
        // The character sets are found relative to the root, and only through a real copy.
        copyFromHome(m_root, "intl");
        copyFromHome(m_root, "firebird.msg");
        copyFromHome(m_root, "plugins.conf");
        // Plugins are linked rather than copied.
        fs::create_directory_symlink(fs::path(kFirebirdHome) / "plugins", m_root / "plugins");
        m_port = freeLoopbackPort();
        const fs::path security = m_root / "security3.fdb";
        std::ofstream(m_root / "firebird.conf") << fmt::format(
            "RemoteServicePort = {}\nRemoteBindAddress = 127.0.0.1\nSecurityDatabase = {}\nUdfAccess = "
            "None\n",
            m_port, security.string());
        std::ofstream(m_root / "databases.conf") << fmt::format("security.db = {}\n", security.string());

        const std::vector<std::pair<std::string, std::string>> firebirdHome = {
            {"FIREBIRD", m_root.string()}, {"FIREBIRD_LOCK", (m_root / "lock").string()}};

        auto toolVariables = firebirdHome;
        toolVariables.emplace_back(kAccountToolVariable, security.string());
        toolVariables.emplace_back(kAccountUserVariable, user);
        toolVariables.emplace_back(kAccountPasswordVariable, password);
        Environment toolEnvironment(toolVariables);
        // /proc/self/exe reruns this test program, which with the variables set becomes the
        // account tool; waitpid blocks until it ends.
        const pid_t tool = spawn("/proc/self/exe", {}, toolEnvironment, m_root / "account.log");
        int status = 0;
        ::waitpid(tool, &status, 0);
        if (!WIFEXITED(status) || WEXITSTATUS(status) != 0)
            throw std::runtime_error("the security database could not be made: " +
                                     readText(m_root / "account.log"));

        Environment serverEnvironment(firebirdHome);
        m_pid = spawn(kServerProgram, {}, serverEnvironment, m_root / "server.log");
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        // Polls every 20 ms; a server that already exited is reaped here, so m_pid is set to -1 to
        // keep stop from signalling or waiting on it again.
        while (!accepts(m_port)) {
            int ended = 0;
            if (::waitpid(m_pid, &ended, WNOHANG) == m_pid) {
                m_pid = -1;
                throw std::runtime_error("the server ended at start: " + readText(m_root / "server.log"));
            }
            if (std::chrono::steady_clock::now() > deadline)
                throw std::runtime_error("the server did not listen in time: " +
                                         readText(m_root / "server.log"));
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
    } catch (...) {
        // Kills whatever was started and removes the partly built root before rethrowing.
        stop();
        throw;
    }
}

PrivateServer::~PrivateServer() {
    stop();
}

// Reaps the child after SIGKILL and sets m_pid to -1, so a second call, or the later stop, does
// nothing to the process.
void PrivateServer::kill() noexcept {
    if (m_pid > 0) {
        ::kill(m_pid, SIGKILL);
        int status = 0;
        ::waitpid(m_pid, &status, 0);
        m_pid = -1;
    }
}

void PrivateServer::stop() noexcept {
    kill();
    std::error_code ignored;
    // The error_code overload keeps this noexcept method from throwing when removal fails or the
    // root is absent.
    fs::remove_all(m_root, ignored);
}

std::string PrivateServer::host() const {
    return fmt::format("127.0.0.1/{}", m_port);
}

std::string PrivateServer::databaseAddress(const fs::path& file) const {
    return host() + ":" + file.string();
}

// Does nothing once the server has been killed or was never started (m_pid not above 0), as does
// resume.
void PrivateServer::stall() noexcept {
    if (m_pid > 0) ::kill(m_pid, SIGSTOP);
}

void PrivateServer::resume() noexcept {
    if (m_pid > 0) ::kill(m_pid, SIGCONT);
}

}  // namespace manad::test
