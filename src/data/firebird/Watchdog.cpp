#include "data/firebird/Watchdog.h"

#include "data/firebird/Status.h"

namespace manad::fb::detail {

namespace {

// How long a cancelled call may take to end before the link is cut: a server that works
// answers a cancel within a moment; one that is stopped never does.
constexpr std::chrono::milliseconds kCancelGrace{2000};
constexpr std::chrono::milliseconds kTick{100};

std::int64_t nowMs() {
    return std::chrono::duration_cast<std::chrono::milliseconds>(
               std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

}  // namespace

Watchdog::Watchdog(std::shared_ptr<ClientLibrary> library, Firebird::IAttachment* attachment,
                   std::chrono::seconds receiveTimeout)
    : m_library(std::move(library)), m_receiveTimeout(receiveTimeout) {
    attachment->addRef();
    m_attachment.reset(attachment);
    if (m_receiveTimeout.count() > 0) ensureThread();
}

Watchdog::~Watchdog() {
    {
        std::lock_guard lock(m_mutex);
        m_stop = true;
    }
    m_wake.notify_all();
    if (m_thread.joinable()) m_thread.join();
}

void Watchdog::enter() noexcept {
    if (m_depth.fetch_add(1) == 0) m_waitingSince.store(nowMs());
}

void Watchdog::leave() noexcept {
    if (m_depth.fetch_sub(1) == 1) {
        m_waitingSince.store(0);
        m_interruptedAt.store(0);
    }
}

void Watchdog::cancel(int option) noexcept {
    try {
        Status status(*m_library);
        m_attachment->cancelOperation(status.get(), option);
        // "Nothing to cancel" and a link already gone are both fine here.
    } catch (...) {
    }
}

void Watchdog::interrupt() noexcept {
    if (m_waitingSince.load() == 0) return;
    // The grace runs from the first interrupt of a wait: repeating it does not extend it.
    std::int64_t none = 0;
    m_interruptedAt.compare_exchange_strong(none, nowMs());
    cancel(fb_cancel_raise);
    try {
        ensureThread();
    } catch (...) {
        // Without the thread the cancel above is all there is.
    }
    m_wake.notify_all();
}

void Watchdog::ensureThread() {
    std::lock_guard lock(m_mutex);
    if (m_thread.joinable() || m_stop) return;
    m_thread = std::thread([this] { watch(); });
}

void Watchdog::watch() {
    std::unique_lock lock(m_mutex);
    while (!m_stop) {
        m_wake.wait_for(lock, kTick);
        if (m_stop || m_aborted.load()) continue;
        const std::int64_t since = m_waitingSince.load();
        if (since == 0) continue;
        const std::int64_t now = nowMs();
        const std::int64_t interrupted = m_interruptedAt.load();
        const bool stuckAfterCancel = interrupted != 0 && now - interrupted >= kCancelGrace.count();
        const bool stalled = m_receiveTimeout.count() > 0 && now - since >= m_receiveTimeout.count();
        if (!stuckAfterCancel && !stalled) continue;
        if (stalled && !stuckAfterCancel) m_timedOut.store(true);
        m_aborted.store(true);
        // Cutting the link makes the waiting call fail at once with a network error; the
        // attachment is unusable afterwards.
        lock.unlock();
        cancel(fb_cancel_abort);
        lock.lock();
    }
}

}  // namespace manad::fb::detail
