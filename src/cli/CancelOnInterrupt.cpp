#include "cli/CancelOnInterrupt.h"

#include "cli/ExitCodes.h"

#include <fmt/core.h>

#include <cstdio>
#include <cstdlib>

#ifdef _WIN32
#include <windows.h>
#else
#include <csignal>
#include <ctime>
#endif

namespace manad::cli {

// What a first interrupt does, and a second: the same on every platform.
void CancelOnInterrupt::interrupt() {
    if (m_interrupted.exchange(true)) {
        // A second signal does not wait for the register in progress; finished
        // registers are already on disk.
        fmt::print(stderr, "\nInterrompido.\n");
        std::fflush(stderr);  // buffered on the Windows console, and _Exit flushes nothing
        std::_Exit(kExitCancelled);
    }
    {
        std::lock_guard lock(m_mutex);
        if (m_cancel) m_cancel();
    }
    fmt::print(stderr,
               "\nCancelando: a consulta em andamento é interrompida e o trabalho para "
               "(Ctrl-C de novo interrompe já).\n");
    std::fflush(stderr);
}

void CancelOnInterrupt::watch(std::function<void()> cancel) {
    std::lock_guard lock(m_mutex);
    m_cancel = std::move(cancel);
}

#ifdef _WIN32
namespace {

// The console calls its handlers on a thread it makes for each event, which may call into
// the run like the Linux watcher thread does. One watcher per process, as on Linux.
std::atomic<CancelOnInterrupt*> g_watcher{nullptr};

BOOL WINAPI onConsoleEvent(DWORD event) {
    CancelOnInterrupt* watcher = g_watcher.load();
    if (!watcher) return FALSE;
    switch (event) {
        case CTRL_C_EVENT:
        case CTRL_BREAK_EVENT:
            watcher->interrupt();
            return TRUE;
        default:
            // Closing the window, logging off, shutting down: Windows ends the process when
            // the handler returns, so the statement is cancelled now; the registers already
            // written are on disk.
            watcher->interrupt();
            return FALSE;
    }
}

}  // namespace

CancelOnInterrupt::CancelOnInterrupt() {
    g_watcher.store(this);
    SetConsoleCtrlHandler(onConsoleEvent, TRUE);
}

CancelOnInterrupt::~CancelOnInterrupt() {
    SetConsoleCtrlHandler(onConsoleEvent, FALSE);
    g_watcher.store(nullptr);
    // A handler already running holds m_mutex while it cancels: wait for it.
    std::lock_guard lock(m_mutex);
}
#else
namespace {

sigset_t interruptSignals() {
    sigset_t set;
    sigemptyset(&set);
    sigaddset(&set, SIGINT);
    sigaddset(&set, SIGTERM);
    return set;
}

}  // namespace

CancelOnInterrupt::CancelOnInterrupt() {
    // Signals are taken by sigtimedwait on the watcher thread, never by a handler: the
    // watcher can then call into the run like any other thread.
    const sigset_t set = interruptSignals();
    pthread_sigmask(SIG_BLOCK, &set, nullptr);
    m_watcher = std::thread([this, set] {
        const timespec tick{0, 200'000'000};
        while (!m_done.load()) {
            if (sigtimedwait(&set, nullptr, &tick) > 0) {
                // The destructor's wake-up call, not the user's.
                if (m_done.load()) break;
                interrupt();
            }
        }
    });
}

CancelOnInterrupt::~CancelOnInterrupt() {
    m_done.store(true);
    if (m_watcher.joinable()) {
        // Wakes the watcher now rather than at its next tick, which would hold every run's exit
        // up to 200 ms. The signal goes to that thread alone, which blocks it and takes it in
        // sigtimedwait; if it has already left the loop, the signal dies with the thread.
        pthread_kill(m_watcher.native_handle(), SIGTERM);
        m_watcher.join();
    }
    const sigset_t set = interruptSignals();
    pthread_sigmask(SIG_UNBLOCK, &set, nullptr);
}

#endif

}  // namespace manad::cli
