#pragma once
// A file written beside its final name and renamed over it once complete: a failure never
// leaves half a file, and a symbolic link at the final name is replaced, never followed.

#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

namespace manad::lines {

class AtomicFile {
public:
    // Creates the temporary file, with `mode` less the user's umask (0600 keeps a secret the
    // owner's). Throws std::runtime_error with a Portuguese message when it cannot.
    explicit AtomicFile(std::filesystem::path path, unsigned mode = 0666);
    // Removes the temporary file unless committed.
    ~AtomicFile();
    AtomicFile(const AtomicFile&) = delete;
    AtomicFile& operator=(const AtomicFile&) = delete;

    // Appends bytes; a line adds CR LF. Throw std::runtime_error when the disk refuses.
    void write(std::string_view bytes);
    void line(std::string_view text);
    std::uint64_t lines() const { return m_lines; }

    // For a library that writes the file by its name: the temporary file's path, after closing
    // our handle on it.
    const std::string& handOver();

    // Flushes, syncs and renames over the final name. Throws std::runtime_error.
    void commit();

private:
    [[noreturn]] static void fail(const char* what, const std::string& path);

    struct Closer {
        void operator()(std::FILE* f) const noexcept { std::fclose(f); }
    };
    std::filesystem::path m_path;
    // The temporary file: its path, and its name as UTF-8 for messages and handOver(). On
    // Windows a path made back from a std::string reads it in the process's code page.
    std::filesystem::path m_tempPath;
    std::string m_temp;
    std::unique_ptr<std::FILE, Closer> m_file;
    std::uint64_t m_lines = 0;
    bool m_committed = false;
};

}  // namespace manad::lines
