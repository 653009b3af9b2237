#pragma once
// File names travel through the program as UTF-8 text. On Linux that is the file system's own
// form; Windows keeps names in UTF-16, and a std::filesystem::path made from a std::string
// there reads it in the process's code page, which is not UTF-8 on every machine.

#include <filesystem>
#include <string>
#include <string_view>

namespace manad::common {

// The path a UTF-8 file name denotes, on every platform. Never throws but bad_alloc.
inline std::filesystem::path pathFromUtf8(std::string_view utf8) {
    return std::filesystem::path(
        std::u8string_view(reinterpret_cast<const char8_t*>(utf8.data()), utf8.size()));
}

// A path's name as UTF-8 text. Never throws but bad_alloc.
inline std::string utf8Of(const std::filesystem::path& path) {
    const std::u8string text = path.u8string();
    return std::string(reinterpret_cast<const char*>(text.data()), text.size());
}

}  // namespace manad::common
