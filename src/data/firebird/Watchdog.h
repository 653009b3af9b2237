#pragma once
// Internal: ends client calls that wait on a server which stopped answering, and lets another
// thread interrupt the call in progress. The client library has no receive timeout of its own:
// a stopped server keeps its sockets open, so a fetch would wait forever.

#include "data/firebird/ClientLibrary.h"
#include "data/firebird/Handle.h"

#include <firebird/Interface.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <memory>
#include <mutex>
#include <thread>

namespace manad::fb::detail {

class Watchdog {
public:
    // Holds a reference of its own to the attachment, so a call from another thread never
    // meets a freed handle. receiveTimeout zero: a call may wait as long as the server takes.
    Watchdog(std::shared_ptr<ClientLibrary> library, Firebird::IAttachment* attachment,
             std::chrono::seconds receiveTimeout);
    Watchdog(const Watchdog&) = delete;
    Watchdog& operator=(const Watchdog&) = delete;
    // Stops watching and drops its reference; never throws.
    ~Watchdog();

    // Bracket a call that waits on the server (see Waiting). Never throw.
    void enter() noexcept;
    void leave() noexcept;

    // From any thread: asks the server to cancel the call in progress (fb_cancel_raise); when
    // the server does not answer within a short grace the link is cut (fb_cancel_abort), so a
    // stopped server cannot hold the caller. Does nothing between calls. Never throws.
    void interrupt() noexcept;

    // Whether the receive timeout cut the link.
    bool timedOut() const { return m_timedOut.load(); }

private:
    void cancel(int option) noexcept;
    void ensureThread();
    void watch();

    std::shared_ptr<ClientLibrary> m_library;
    Handle<Firebird::IAttachment> m_attachment;  // a reference of its own
    std::chrono::milliseconds m_receiveTimeout;
    std::atomic<std::int64_t> m_waitingSince{0};  // steady-clock milliseconds; 0 between calls
    std::atomic<int> m_depth{0};
    std::atomic<std::int64_t> m_interruptedAt{0};
    std::atomic<bool> m_timedOut{false};
    std::atomic<bool> m_aborted{false};

    std::mutex m_mutex;  // the thread's start and stop
    std::condition_variable m_wake;
    bool m_stop = false;
    std::thread m_thread;
};

// Marks one call that waits on the server for the attachment's watchdog (none: nothing).
class Waiting {
public:
    explicit Waiting(Watchdog* watchdog) noexcept : m_watchdog(watchdog) {
        if (m_watchdog) m_watchdog->enter();
    }
    Waiting(const Waiting&) = delete;
    Waiting& operator=(const Waiting&) = delete;
    ~Waiting() {
        if (m_watchdog) m_watchdog->leave();
    }

private:
    Watchdog* m_watchdog;
};

}  // namespace manad::fb::detail
