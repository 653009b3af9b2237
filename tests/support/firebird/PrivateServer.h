#pragma once
// A Firebird server of the test's own: /usr/sbin/firebird started with a root folder of
// its own (configuration, security database with the suite's account, character sets) on
// a free loopback port, and killed when the object goes.

#include <sys/types.h>

#include <filesystem>
#include <string>

namespace manad::test {

class PrivateServer {
public:
    // Whether the server program is installed; tests skip without it.
    static bool available();

    // Builds the root folder, adds the account user/password to its security database and
    // starts the server; returns once it accepts connections. Throws std::runtime_error
    // (with the server's log) when any step fails; whatever was started is stopped again.
    PrivateServer(const std::string& user, const std::string& password);
    PrivateServer(const PrivateServer&) = delete;
    PrivateServer& operator=(const PrivateServer&) = delete;
    // Kills the server (it ignores SIGTERM) and removes its root folder; never throws.
    ~PrivateServer();

    // Kills the server at once, as a crash would; the root folder stays until the object
    // goes. Never throws.
    void kill() noexcept;

    int port() const { return m_port; }
    // "127.0.0.1/<port>", the host part of a connection string for this server.
    std::string host() const;
    // host() + ":" + path: how a client names a database file of this server.
    std::string databaseAddress(const std::filesystem::path& file) const;
    // Stops the server without ending it (SIGSTOP): its sockets stay open and nothing
    // answers, as with a server that hangs. resume() lets it go on (SIGCONT); never throw.
    void stall() noexcept;
    void resume() noexcept;

    // A folder for database files the server is to open.
    std::filesystem::path dataDir() const { return m_root / "data"; }

private:
    void stop() noexcept;

    std::filesystem::path m_root;
    int m_port = 0;
    pid_t m_pid = -1;
};

}  // namespace manad::test
