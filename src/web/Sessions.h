#pragma once
// The web service's logged-in sessions and its guard against password guessing. In memory:
// a restart logs everyone out, which is what a restart of the service should do.

#include <chrono>
#include <cstddef>
#include <map>
#include <mutex>
#include <optional>
#include <string>

namespace manad::web {

struct Session {
    std::string user;
    std::string csrf;  // sent back on every request that changes something
    std::chrono::steady_clock::time_point lastSeen;
};

class Sessions {
public:
    explicit Sessions(std::chrono::minutes idle = std::chrono::minutes(30));

    // A new session for `user`: its token (the cookie's value) and its CSRF token, each 32 random
    // bytes in hexadecimal. Never throws but bad_alloc.
    std::string open(const std::string& user);

    // The live session of `token`, its idle time renewed; nullopt when unknown or expired.
    std::optional<Session> find(const std::string& token);

    void close(const std::string& token);

private:
    std::chrono::minutes m_idle;
    std::mutex m_mutex;
    std::map<std::string, Session> m_sessions;
};

// At most kFailures failed logins per address in a minute; past it the address waits.
class LoginLimiter {
public:
    static constexpr std::size_t kFailures = 5;

    // Seconds the address must still wait before trying again; 0 when it may try now.
    int retryAfter(const std::string& address);
    void failed(const std::string& address);
    void succeeded(const std::string& address);

private:
    struct Window {
        std::chrono::steady_clock::time_point start;
        std::size_t failures = 0;
    };
    std::mutex m_mutex;
    std::map<std::string, Window> m_windows;
};

// 32 random bytes as 64 hexadecimal digits (libsodium's generator). Never throws but bad_alloc.
std::string randomToken();

}  // namespace manad::web
