#include "data/firebird/AttachWatch.h"

#include <dirent.h>
#include <sys/socket.h>
#include <sys/stat.h>

#include <cstdlib>

namespace manad::fb::detail {

namespace {

std::set<int> openDescriptors() {
    std::set<int> fds;
    if (DIR* dir = ::opendir("/proc/self/fd")) {
        while (const dirent* entry = ::readdir(dir)) {
            if (entry->d_name[0] != '.') fds.insert(std::atoi(entry->d_name));
        }
        ::closedir(dir);
    }
    return fds;
}

bool isConnectedTcp(int fd) {
    struct stat st {};
    if (::fstat(fd, &st) != 0 || !S_ISSOCK(st.st_mode)) return false;
    sockaddr_storage peer{};
    socklen_t length = sizeof peer;
    if (::getpeername(fd, reinterpret_cast<sockaddr*>(&peer), &length) != 0) return false;
    return peer.ss_family == AF_INET || peer.ss_family == AF_INET6;
}

}  // namespace

AttachWatch::AttachWatch(std::chrono::seconds limit) {
    if (limit.count() <= 0) return;
    m_before = openDescriptors();
    m_thread = std::thread([this, limit] {
        std::unique_lock lock(m_mutex);
        if (m_wake.wait_for(lock, limit, [this] { return m_done; })) return;
        m_expired = true;
        cutNewSockets();
    });
}

AttachWatch::~AttachWatch() {
    {
        std::lock_guard lock(m_mutex);
        m_done = true;
    }
    m_wake.notify_all();
    if (m_thread.joinable()) m_thread.join();
}

void AttachWatch::cutNewSockets() noexcept {
    // Only sockets opened while the attach ran, and only TCP ones: the attach's link to the
    // server (another thread opening a TCP link to a server at the same moment is the one
    // case this could touch, and it would get a network error to retry).
    try {
        for (const int fd : openDescriptors())
            if (!m_before.count(fd) && isConnectedTcp(fd)) ::shutdown(fd, SHUT_RDWR);
    } catch (...) {
        // No memory to list them: the attach keeps waiting, as without the watch.
    }
}

}  // namespace manad::fb::detail
