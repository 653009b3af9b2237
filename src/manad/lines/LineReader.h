#pragma once
// Reads a MANAD file's lines with their offsets, holding one line of bounded size at a time.

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace manad::lines {

// Register codes are four characters; whatever precedes a line's first '|' is kept up to this
// length, so that another program's odd code is still shown as it is.
inline constexpr std::size_t kMaxCode = 16;

struct Line {
    std::uint64_t offset = 0;  // of its first byte in the file
    std::string_view text;     // without CR LF; cut at LineReader::kMaxLine
    bool cut = false;          // longer than kMaxLine
    bool cr = false;           // ended with CR LF (or CR at the end of the file), not LF alone
    std::uint64_t hash = 0;    // of the whole line without CR LF
};

class LineReader {
public:
    // No register of the layouts comes near this; a longer line is another program's or hostile,
    // and only its first bytes are compared (its hash still covers all of it).
    static constexpr std::size_t kMaxLine = 64 * 1024;

    // Throws std::runtime_error with a Portuguese message when the file cannot be opened.
    explicit LineReader(const std::filesystem::path& path);

    // Goes to the line that starts at `offset`. Throws std::runtime_error when the file fails.
    void seek(std::uint64_t offset);
    // The line that starts at `offset`, read on its own without moving the reader: for looking
    // lines up out of order. "" past the end. Throws std::runtime_error when the file fails.
    std::string lineAt(std::uint64_t offset) const;
    // The next line; false at the end. The text lives until the next call. Throws
    // std::runtime_error when the file cannot be read.
    bool next(Line& line);
    // Hands every piece of the file to `f` as it is read, so that a caller reading the file
    // from its start to its end can check its bytes in the same pass. Not meant with seek().
    void onRead(std::function<void(std::string_view)> f) { m_onRead = std::move(f); }

private:
#ifdef _WIN32
    long long readAt(char* buffer, std::size_t size, std::uint64_t offset) const;
#endif
    bool refill();

    struct Closer {
        void operator()(std::FILE* f) const noexcept { std::fclose(f); }
    };
    std::unique_ptr<std::FILE, Closer> m_file;
    std::string m_path;
    // Left uninitialised: only what a read put there is looked at, and zeroing a megabyte per
    // reader was most of the time of opening a small file.
    std::unique_ptr<char[]> m_buffer;
    std::size_t m_pos = 0;
    std::size_t m_end = 0;
    std::uint64_t m_bufferOffset = 0;  // file offset of m_buffer[0]
    std::string m_line;
    std::function<void(std::string_view)> m_onRead;
};

// The fields of a line: the register code first, then each field after a '|'.
std::vector<std::string_view> splitFields(std::string_view line);
// The same into `fields`, whose storage is reused from line to line.
void splitFields(std::string_view line, std::vector<std::string_view>& fields);

}  // namespace manad::lines
