#pragma once
// Ctrl-C (SIGINT, and SIGTERM; on Windows the console's Ctrl-C and Ctrl-Break) asks the work in progress to
// cancel instead of killing the process, so a file keeps every register written so far and a statement
// waiting on the server ends at once.

#include <atomic>
#include <functional>
#include <mutex>
#include <thread>

namespace manad::cli {

class CancelOnInterrupt {
public:
    // Blocks the signals in this thread (create it before any other thread, the database
    // client's included, so they all inherit the mask) and watches them on a thread of its own.
    CancelOnInterrupt();
    // Stops watching and restores the signal mask. Never throws.
    ~CancelOnInterrupt();
    CancelOnInterrupt(const CancelOnInterrupt&) = delete;
    CancelOnInterrupt& operator=(const CancelOnInterrupt&) = delete;

    // Watches `cancel` for a scope: watch(cancel), and watch({}) at its end.
    class Watch {
    public:
        Watch(CancelOnInterrupt& owner, std::function<void()> cancel) : m_owner(owner) {
            m_owner.watch(std::move(cancel));
        }
        ~Watch() { m_owner.watch({}); }
        Watch(const Watch&) = delete;
        Watch& operator=(const Watch&) = delete;

    private:
        CancelOnInterrupt& m_owner;
    };

    // What a first signal does from now on (a run's or a database's interrupt(); empty:
    // nothing), called on the watcher thread. Once this returns, the previous one is no
    // longer running, so what it refers to may go. Never throws but bad_alloc.
    void watch(std::function<void()> cancel);

    // Whether a signal arrived.
    bool interrupted() const { return m_interrupted.load(); }

    // A signal (Windows: a console event) arrived: the first cancels what is watched, the
    // second ends the process with kExitCancelled. Called on the watcher's thread.
    void interrupt();

private:
    std::mutex m_mutex;  // held while m_cancel runs
    std::function<void()> m_cancel;
    std::atomic<bool> m_done{false};
    std::atomic<bool> m_interrupted{false};
    std::thread m_watcher;
};

}  // namespace manad::cli
