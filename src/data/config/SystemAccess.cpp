#include "data/config/SystemAccess.h"

#include "common/Text.h"

#include <cstdlib>
#include <filesystem>
#include <system_error>

#ifdef _WIN32
#include <windows.h>
#endif

namespace fs = std::filesystem;

namespace manad::config {

std::string LocalSystem::environmentVariable(std::string_view name) const {
    const char* value = std::getenv(std::string(name).c_str());
    return value ? std::string(value) : std::string();
}

std::optional<std::string> LocalSystem::findFile(const std::string& folder, std::string_view fileName) const {
    std::error_code ec;
    const std::string exact = folder + std::string(fileName);
    if (fs::is_regular_file(exact, ec)) return exact;

    // Windows ignores letter case in file names; the suite's files are named both ways.
    const std::string wanted = common::inSmallLetters(fileName);
    fs::directory_iterator it(folder.empty() ? fs::path(".") : fs::path(folder), ec);
    for (; !ec && it != fs::directory_iterator(); it.increment(ec)) {
        const std::string name = it->path().filename().string();
        if (common::inSmallLetters(name) == wanted && it->is_regular_file(ec)) return folder + name;
    }
    return std::nullopt;
}

bool LocalSystem::folderExists(const std::string& folder) const {
    std::error_code ec;
    return !folder.empty() && fs::is_directory(folder, ec);
}

bool LocalSystem::createFolders(const std::string& folder) {
    if (folder.empty()) return false;
    std::error_code ec;
    fs::create_directories(folder, ec);
    return fs::is_directory(folder, ec);
}

bool LocalSystem::copyFileNoOverwrite(const std::string& from, const std::string& to) {
    std::error_code ec;
    return fs::copy_file(from, to, fs::copy_options::none, ec) && !ec;
}

std::string LocalSystem::executablePath() const {
#ifdef _WIN32
    // Long paths need more than MAX_PATH; the name is cut, not failed, when the buffer is short.
    std::wstring buffer(MAX_PATH, L'\0');
    for (;;) {
        const DWORD n = GetModuleFileNameW(nullptr, buffer.data(), static_cast<DWORD>(buffer.size()));
        if (n == 0) return {};
        if (n < buffer.size()) {
            buffer.resize(n);
            return fs::path(buffer).string();
        }
        buffer.resize(buffer.size() * 2);
    }
#else
    std::error_code ec;
    fs::path path = fs::read_symlink("/proc/self/exe", ec);
    return ec ? std::string() : path.string();
#endif
}

}  // namespace manad::config
