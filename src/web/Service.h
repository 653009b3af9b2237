#pragma once
// `manad servir`: the module in a web browser on the office network, safe by default. Bound to
// the loopback unless told otherwise; off the loopback only with TLS and users. Sessions by
// cookie (HttpOnly, SameSite=Strict, Secure under TLS), a CSRF token on every request that
// changes something, failed logins limited per address, uploads limited in size, and no
// request that names a path of the server.

#include "web/RunDesk.h"
#include "web/Sessions.h"
#include "web/UserStore.h"

#include <chrono>
#include <cstddef>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>

namespace httplib {
class Server;
}

namespace manad::web {

struct ServiceOptions {
    std::filesystem::path configFolder;  // TALU.INI, MANAD.INI and MANAD.USUARIOS
    std::string address = "127.0.0.1";
    int port = 8080;
    std::filesystem::path certificate;  // TLS certificate and key (PEM); empty: plain HTTP
    std::filesystem::path key;
    std::size_t maxUpload = 64u << 20;  // a whole-year file is about 42 MB
    std::filesystem::path runsFolder;   // the runs' files; empty: "MANAD-WEB" in configFolder
    std::chrono::hours keepRuns{24};    // a run's files are removed after this
    std::filesystem::path program;      // the `manad` that prints the PDF reports; empty: this one
    std::chrono::milliseconds reportLimit{std::chrono::minutes(2)};  // a PDF report's printing time
};

// Why the service must not start as configured, in Portuguese; nullopt when it may. Off the
// loopback it needs TLS (certificate and key) and at least one user.
std::optional<std::string> startRefusal(const ServiceOptions& options, std::size_t users);

class Service {
public:
    // Throws std::runtime_error when the TLS certificate or key cannot be loaded.
    explicit Service(ServiceOptions options);
    ~Service();
    Service(const Service&) = delete;
    Service& operator=(const Service&) = delete;

    // Binds to the options' address and port (0: any free port) and returns the port; -1 when
    // the address cannot be bound.
    int bind();
    // Serves until stop(); false when serving fails.
    bool serve();
    void stop();

private:
    void routes();

    ServiceOptions m_options;
    UserStore m_users;
    Sessions m_sessions;
    LoginLimiter m_limiter;
    std::unique_ptr<RunDesk> m_runs;
    std::unique_ptr<httplib::Server> m_server;
};

}  // namespace manad::web
