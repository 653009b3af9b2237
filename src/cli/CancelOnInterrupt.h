#pragma once
// Ctrl-C (SIGINT, and SIGTERM) asks a run to cancel instead of killing the process, so
// the file keeps every register written so far.

#include "manad/Run.h"

#include <atomic>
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

    // The run a signal cancels from now on (nullptr: none). It must outlive its watch.
    void watch(Run* run) { m_run.store(run); }

    // Whether a signal arrived.
    bool interrupted() const { return m_interrupted.load(); }

private:
    std::atomic<Run*> m_run{nullptr};
    std::atomic<bool> m_done{false};
    std::atomic<bool> m_interrupted{false};
    std::thread m_watcher;
};

}  // namespace manad::cli
