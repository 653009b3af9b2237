#pragma once
// A piece of work timed in a child process of its own, so that its peak memory is its own and
// not the benchmark's or an earlier measure's.

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <functional>
#include <stdexcept>

namespace bench {

struct Measure {
    double seconds = 0;
    long maxRssKb = 0;
    double cpuSeconds = 0;  // user and system time of the child
};

// Runs `work` in a child process: its wall time and peak memory. Throws when the child does
// not end normally.
inline Measure inChild(const std::function<void()>& work) {
    std::fflush(stdout);  // or the child would print again what the parent has not written yet
    const auto start = std::chrono::steady_clock::now();
    const pid_t pid = fork();
    if (pid == 0) {
        work();
        std::fflush(stdout);
        _exit(0);
    }
    int status = 0;
    rusage usage{};
    wait4(pid, &status, 0, &usage);
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) throw std::runtime_error("a measure failed");
    const auto seconds = [](const timeval& t) { return static_cast<double>(t.tv_sec) + t.tv_usec / 1e6; };
    return {std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count(), usage.ru_maxrss,
            seconds(usage.ru_utime) + seconds(usage.ru_stime)};
}

// The best time of three runs, with the largest peak memory of them.
inline Measure best(const std::function<void()>& work) {
    Measure m{1e9, 0};
    for (int round = 0; round < 3; ++round) {
        const Measure r = inChild(work);
        if (r.seconds < m.seconds) {
            m.seconds = r.seconds;
            m.cpuSeconds = r.cpuSeconds;
        }
        m.maxRssKb = std::max(m.maxRssKb, r.maxRssKb);
    }
    return m;
}

}  // namespace bench
