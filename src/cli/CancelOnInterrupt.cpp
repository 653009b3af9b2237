#include "cli/CancelOnInterrupt.h"

#include "cli/ExitCodes.h"

#include <fmt/core.h>

#include <cstdlib>

#include <csignal>
#include <ctime>

namespace manad::cli {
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
                if (m_interrupted.exchange(true)) {
                    // A second signal does not wait for the register in progress; finished
                    // registers are already on disk.
                    fmt::print(stderr, "\nInterrompido.\n");
                    std::_Exit(kExitCancelled);
                }
                {
                    std::lock_guard lock(m_mutex);
                    if (m_cancel) m_cancel();
                }
                fmt::print(stderr,
                           "\nCancelando: a consulta em andamento é interrompida e o trabalho para "
                           "(Ctrl-C de novo interrompe já).\n");
            }
        }
    });
}

void CancelOnInterrupt::watch(std::function<void()> cancel) {
    std::lock_guard lock(m_mutex);
    m_cancel = std::move(cancel);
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

}  // namespace manad::cli
