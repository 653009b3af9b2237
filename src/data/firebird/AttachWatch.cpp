#include "data/firebird/AttachWatch.h"

#ifdef _WIN32
#include <winsock2.h>
#include <ws2tcpip.h>
#else
#include <dirent.h>
#include <sys/socket.h>
#include <sys/stat.h>
#endif

#include <cstdlib>

namespace manad::fb::detail {

namespace {

#ifdef _WIN32
// Windows has no list of a process's sockets, but a socket is a kernel handle, and handle
// values are small multiples of 4: every value up to this is asked whether it is a socket.
constexpr std::uintptr_t kLastHandle = 1u << 16;

std::set<std::uintptr_t> openDescriptors() {
    std::set<std::uintptr_t> handles;
    for (std::uintptr_t h = 4; h <= kLastHandle; h += 4) {
        int type = 0;
        int length = sizeof type;
        if (::getsockopt(static_cast<SOCKET>(h), SOL_SOCKET, SO_TYPE, reinterpret_cast<char*>(&type),
                         &length) == 0)
            handles.insert(h);
    }
    return handles;
}

bool isConnectedTcp(std::uintptr_t handle) {
    sockaddr_storage peer{};
    int length = sizeof peer;
    if (::getpeername(static_cast<SOCKET>(handle), reinterpret_cast<sockaddr*>(&peer), &length) != 0)
        return false;
    return peer.ss_family == AF_INET || peer.ss_family == AF_INET6;
}

void cut(std::uintptr_t handle) {
    ::shutdown(static_cast<SOCKET>(handle), SD_BOTH);
}
#else

std::set<std::uintptr_t> openDescriptors() {
    std::set<std::uintptr_t> fds;
    if (DIR* dir = ::opendir("/proc/self/fd")) {
        while (const dirent* entry = ::readdir(dir)) {
            if (entry->d_name[0] != '.') fds.insert(std::atoi(entry->d_name));
        }
        ::closedir(dir);
    }
    return fds;
}

bool isConnectedTcp(std::uintptr_t descriptor) {
    const int fd = static_cast<int>(descriptor);
    struct stat st {};
    if (::fstat(fd, &st) != 0 || !S_ISSOCK(st.st_mode)) return false;
    sockaddr_storage peer{};
    socklen_t length = sizeof peer;
    if (::getpeername(fd, reinterpret_cast<sockaddr*>(&peer), &length) != 0) return false;
    return peer.ss_family == AF_INET || peer.ss_family == AF_INET6;
}

void cut(std::uintptr_t fd) {
    ::shutdown(static_cast<int>(fd), SHUT_RDWR);
}
#endif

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
        for (const std::uintptr_t fd : openDescriptors())
            if (!m_before.count(fd) && isConnectedTcp(fd)) cut(fd);
    } catch (...) {
        // No memory to list them: the attach keeps waiting, as without the watch.
    }
}

}  // namespace manad::fb::detail
