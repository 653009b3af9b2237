/*
 * Keeps logged-in sessions in a mutex-guarded map keyed by a random token, and counts failed
 * logins per address. Idle sessions are dropped when a new one opens or when their own token is
 * looked up. Each address's failures are counted inside a 60-second window that starts at its
 * first failure, and a success clears that address's count.
 */
#include "web/Sessions.h"

#include <sodium.h>

namespace manad::web {
namespace {

using Clock = std::chrono::steady_clock;
// The limiter's window, used both to count failures and to forget an address.
constexpr auto kWindow = std::chrono::seconds(60);

}  // namespace

std::string randomToken() {
    unsigned char bytes[32];
    randombytes_buf(bytes, sizeof bytes);
    char hex[sizeof bytes * 2 + 1];
    sodium_bin2hex(hex, sizeof hex, bytes, sizeof bytes);
    // The buffer holds 64 hexadecimal digits plus the NUL that sodium_bin2hex writes.
    return hex;
}

Sessions::Sessions(std::chrono::minutes idle) : m_idle(idle) {}

std::string Sessions::open(const std::string& user) {
    std::string token = randomToken();
    const std::lock_guard lock(m_mutex);
    // Expired sessions go when a new one comes, so the table holds only the living.
    const auto now = Clock::now();
    for (auto it = m_sessions.begin(); it != m_sessions.end();) {
        // erase returns the following iterator, so the walk goes on without touching an erased
        // node.
        it = now - it->second.lastSeen > m_idle ? m_sessions.erase(it) : std::next(it);
    }
    // The CSRF token is drawn apart from the cookie's token, so neither can be derived from the
    // other.
    m_sessions[token] = {user, randomToken(), now};
    return token;
}

std::optional<Session> Sessions::find(const std::string& token) {
    const std::lock_guard lock(m_mutex);
    auto it = m_sessions.find(token);
    if (it == m_sessions.end()) return std::nullopt;
    const auto now = Clock::now();
    // A session found expired is erased here too, so lookups also prune the table.
    if (now - it->second.lastSeen > m_idle) {
        m_sessions.erase(it);
        return std::nullopt;
    }
    it->second.lastSeen = now;
    return it->second;
}

void Sessions::close(const std::string& token) {
    const std::lock_guard lock(m_mutex);
    m_sessions.erase(token);
}

int LoginLimiter::retryAfter(const std::string& address) {
    const std::lock_guard lock(m_mutex);
    auto it = m_windows.find(address);
    if (it == m_windows.end()) return 0;
    const auto elapsed = Clock::now() - it->second.start;
    if (elapsed >= kWindow) {
        m_windows.erase(it);
        return 0;
    }
    if (it->second.failures < kFailures) return 0;
    // Rounds up: with 59.4 s elapsed, 0.6 s remain, the cast truncates that to 0, and the +1 makes
    // it 1.
    return static_cast<int>(std::chrono::duration_cast<std::chrono::seconds>(kWindow - elapsed).count()) + 1;
}

void LoginLimiter::failed(const std::string& address) {
    const std::lock_guard lock(m_mutex);
    Window& w = m_windows[address];
    // A fresh entry (0 failures) or a stale window restarts at now, so a failure after the window
    // counts as the first.
    if (w.failures == 0 || Clock::now() - w.start >= kWindow) w = {Clock::now(), 0};
    ++w.failures;
}

void LoginLimiter::succeeded(const std::string& address) {
    const std::lock_guard lock(m_mutex);
    m_windows.erase(address);
}

}  // namespace manad::web
