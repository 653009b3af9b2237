#pragma once
// Internal: ends an attach that waits on a server which stopped answering after taking the
// connection. The client's connect timeout covers only the wait for the server's first
// answer, and the receive watchdog starts with the attachment: in between (the attach's own
// exchanges) a stopped server would hold the caller forever.

#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <set>
#include <thread>

namespace manad::fb::detail {

class AttachWatch {
public:
    // Starts watching the calling thread's attach: when `limit` passes before the object
    // goes, the TCP sockets opened since it was made are shut down, so the client's wait
    // ends with a network error. A zero limit watches nothing. Never throws but bad_alloc
    // and std::system_error (no thread).
    explicit AttachWatch(std::chrono::seconds limit);
    AttachWatch(const AttachWatch&) = delete;
    AttachWatch& operator=(const AttachWatch&) = delete;
    // Stops watching; never throws.
    ~AttachWatch();

    // Whether the limit passed and sockets were shut down.
    bool expired() const { return m_expired; }

private:
    void cutNewSockets() noexcept;

    std::set<std::uintptr_t> m_before;  // descriptors (Windows: socket handles) open when the attach began
    std::mutex m_mutex;
    std::condition_variable m_wake;
    bool m_done = false;
    bool m_expired = false;
    std::thread m_thread;
};

}  // namespace manad::fb::detail
