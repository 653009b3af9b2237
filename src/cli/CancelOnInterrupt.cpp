#include "cli/CancelOnInterrupt.h"

#include <fmt/core.h>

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
                m_interrupted.store(true);
                if (Run* run = m_run.load()) run->requestCancel();
                fmt::print(stderr, "\nCancelando: o registro em andamento termina e a geração para.\n");
            }
        }
    });
}

CancelOnInterrupt::~CancelOnInterrupt() {
    m_done.store(true);
    if (m_watcher.joinable()) m_watcher.join();
    const sigset_t set = interruptSignals();
    pthread_sigmask(SIG_UNBLOCK, &set, nullptr);
}

}  // namespace manad::cli
