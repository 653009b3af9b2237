#include "manad/lines/LineReader.h"

#include "common/SystemError.h"

#include <fmt/core.h>

#include <cerrno>
#include <cstring>
#include <stdexcept>

#ifdef _WIN32
#include <io.h>
#include <sys/stat.h>
#include <windows.h>
#else
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace manad::lines {
namespace {

constexpr std::size_t kChunk = 1 << 20;
constexpr std::uint64_t kFnvOffset = 14695981039346656037ull;
constexpr std::uint64_t kFnvPrime = 1099511628211ull;

std::uint64_t hashOf(std::uint64_t h, std::string_view bytes) {
    for (unsigned char c : bytes) h = (h ^ c) * kFnvPrime;
    return h;
}

}  // namespace

#ifdef _WIN32
// pread for Windows: the read at an offset moves the handle's position, which the buffered
// reading relies on, so it is put back.
long long LineReader::readAt(char* buffer, std::size_t size, std::uint64_t offset) const {
    const HANDLE handle = reinterpret_cast<HANDLE>(_get_osfhandle(_fileno(m_file.get())));
    LARGE_INTEGER zero{};
    LARGE_INTEGER was{};
    if (!SetFilePointerEx(handle, zero, &was, FILE_CURRENT)) return (errno = EIO, -1);
    OVERLAPPED where{};
    where.Offset = static_cast<DWORD>(offset);
    where.OffsetHigh = static_cast<DWORD>(offset >> 32);
    DWORD got = 0;
    const bool ok = ReadFile(handle, buffer, static_cast<DWORD>(size), &got, &where) ||
                    GetLastError() == ERROR_HANDLE_EOF;
    SetFilePointerEx(handle, was, nullptr, FILE_BEGIN);
    if (!ok) return (errno = EIO, -1);
    return got;
}

#endif

namespace {

[[noreturn]] void notARegularFile(const std::string& path) {
    throw std::runtime_error(fmt::format(
        "\"{}\" não é um arquivo comum (é uma pasta, um dispositivo ou um pipe): informe um arquivo MANAD",
        path));
}

}  // namespace

LineReader::LineReader(const std::filesystem::path& path)
    : m_path(path.string()), m_buffer(new char[kChunk]) {
    // A device or a pipe may never end (/dev/zero, a line without end) and opening a pipe waits
    // for a writer: only a file has an end to reach, and a folder cannot be read. Asked before
    // opening, and of what was opened.
    std::error_code ec;
    const auto kind = std::filesystem::status(path, ec);
    if (!ec && std::filesystem::exists(kind) && !std::filesystem::is_regular_file(kind))
        notARegularFile(m_path);
#ifdef _WIN32
    m_file.reset(_wfopen(path.c_str(), L"rb"));
#else
    m_file.reset(std::fopen(m_path.c_str(), "rb"));
#endif
    if (!m_file) {
        throw std::runtime_error(
            fmt::format("não foi possível abrir \"{}\": {}", m_path, common::motivoDoSistema(errno)));
    }
#ifdef _WIN32
    struct _stat64 status {};
    const bool regular = _fstat64(_fileno(m_file.get()), &status) == 0 && (status.st_mode & _S_IFREG) != 0;
#else
    struct stat status {};
    const bool regular = ::fstat(fileno(m_file.get()), &status) == 0 && S_ISREG(status.st_mode);
#endif
    if (!regular) notARegularFile(m_path);
}

void LineReader::seek(std::uint64_t offset) {
    if (offset >= m_bufferOffset && offset <= m_bufferOffset + m_end) {
        m_pos = static_cast<std::size_t>(offset - m_bufferOffset);
        return;
    }
#ifdef _WIN32
    if (_fseeki64(m_file.get(), static_cast<long long>(offset), SEEK_SET) != 0) {
#else
    if (fseeko(m_file.get(), static_cast<off_t>(offset), SEEK_SET) != 0) {
#endif
        throw std::runtime_error(
            fmt::format("não foi possível ler \"{}\": {}", m_path, common::motivoDoSistema(errno)));
    }
    m_bufferOffset = offset;
    m_pos = m_end = 0;
}

std::string LineReader::lineAt(std::uint64_t offset) const {
    // Lines are short: a small read finds the end of almost all of them at once.
    std::string line;
    char piece[4096];
    for (;;) {
#ifdef _WIN32
        const long long n = readAt(piece, sizeof piece, offset);
#else
        const ssize_t n = pread(fileno(m_file.get()), piece, sizeof piece, static_cast<off_t>(offset));
#endif
        if (n < 0) {
            throw std::runtime_error(
                fmt::format("não foi possível ler \"{}\": {}", m_path, common::motivoDoSistema(errno)));
        }
        const std::string_view got(piece, static_cast<std::size_t>(n));
        const std::size_t nl = got.find('\n');
        line.append(got.substr(0, std::min(nl, kMaxLine - line.size())));
        if (n == 0 || nl != std::string_view::npos || line.size() >= kMaxLine) break;
        offset += static_cast<std::uint64_t>(n);
    }
    if (!line.empty() && line.back() == '\r') line.pop_back();
    return line;
}

bool LineReader::refill() {
    m_bufferOffset += m_end;
    m_pos = 0;
    m_end = std::fread(m_buffer.get(), 1, kChunk, m_file.get());
    if (m_end == 0 && std::ferror(m_file.get())) {
        throw std::runtime_error(
            fmt::format("não foi possível ler \"{}\": {}", m_path, common::motivoDoSistema(errno)));
    }
    if (m_onRead && m_end > 0) m_onRead(std::string_view(m_buffer.get(), m_end));
    return m_end > 0;
}

bool LineReader::next(Line& line) {
    m_line.clear();
    line.cut = false;
    line.offset = m_bufferOffset + m_pos;
    std::uint64_t hash = kFnvOffset;
    bool any = false;
    for (;;) {
        if (m_pos == m_end && !refill()) break;
        any = true;
        const char* begin = m_buffer.get() + m_pos;
        const auto* nl = static_cast<const char*>(std::memchr(begin, '\n', m_end - m_pos));
        const std::size_t n = nl ? static_cast<std::size_t>(nl - begin) : m_end - m_pos;
        std::string_view piece(begin, n);
        if (line.cut) {
            hash = hashOf(hash, piece);
        } else if (m_line.size() + n > kMaxLine) {
            // From here on only the hash follows the line.
            hash = hashOf(hashOf(hash, m_line), piece);
            m_line.resize(kMaxLine);
            line.cut = true;
        } else {
            m_line.append(piece);
        }
        m_pos += n;
        if (nl) {
            ++m_pos;
            break;
        }
    }
    if (!any) return false;
    line.cr = false;
    if (!line.cut) {
        if (!m_line.empty() && m_line.back() == '\r') {
            m_line.pop_back();
            line.cr = true;
        }
        hash = hashOf(kFnvOffset, m_line);
    }
    line.text = m_line;
    line.hash = hash;
    return true;
}

std::vector<std::string_view> splitFields(std::string_view line) {
    std::vector<std::string_view> fields;
    splitFields(line, fields);
    return fields;
}

void splitFields(std::string_view line, std::vector<std::string_view>& fields) {
    fields.clear();
    std::size_t start = 0;
    for (;;) {
        const std::size_t bar = line.find('|', start);
        if (bar == std::string_view::npos) {
            fields.push_back(line.substr(start));
            return;
        }
        fields.push_back(line.substr(start, bar - start));
        start = bar + 1;
    }
}

}  // namespace manad::lines
