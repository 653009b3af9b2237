#include "manad/OutputFile.h"

#include "common/SystemError.h"
#include "common/Utf8Path.h"
#include "manad/RecordWriter.h"

#include <fmt/core.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#ifdef _WIN32
#include <io.h>
#include <share.h>
#include <windows.h>
#else
#include <sys/file.h>
#endif

#include <algorithm>
#include <cerrno>
#include <filesystem>
#include <optional>

namespace manad {

namespace {

namespace fs = std::filesystem;

#ifdef _WIN32
// Windows' stat has no inode numbers: a file is known by its volume and its index there.
struct FileIdentity {
    DWORD volume = 0;
    DWORD high = 0;
    DWORD low = 0;
    bool operator==(const FileIdentity&) const = default;
};

std::optional<FileIdentity> identityOf(HANDLE handle) {
    BY_HANDLE_FILE_INFORMATION info{};
    if (handle == INVALID_HANDLE_VALUE || !GetFileInformationByHandle(handle, &info)) return std::nullopt;
    return FileIdentity{info.dwVolumeSerialNumber, info.nFileIndexHigh, info.nFileIndexLow};
}

std::optional<FileIdentity> identityOf(const std::string& path) {
    // No access asked and every sharing allowed: even a file another program holds is looked at.
    HANDLE h = CreateFileW(common::pathFromUtf8(path).c_str(), 0,
                           FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr, OPEN_EXISTING,
                           FILE_FLAG_BACKUP_SEMANTICS, nullptr);
    if (h == INVALID_HANDLE_VALUE) return std::nullopt;
    auto id = identityOf(h);
    CloseHandle(h);
    return id;
}

HANDLE handleOf(int fd) {
    return reinterpret_cast<HANDLE>(_get_osfhandle(fd));
}
#else
bool sameInode(const struct stat& a, const struct stat& b) {
    return a.st_dev == b.st_dev && a.st_ino == b.st_ino;
}
#endif

std::string withReason(std::string text, int code) {
    if (code) text += ": " + common::motivoDoSistema(code);
    return text;
}

[[noreturn]] void refuseBusy(const std::string& path) {
    throw OutputRefused(
        fmt::format("O arquivo \"{}\" está sendo gravado por outra geração! Aguarde o "
                    "término dela ou escolha outro arquivo.",
                    path));
}

[[noreturn]] void refuseProtected(const std::string& path, const ProtectedFile& file) {
    throw OutputRefused(
        fmt::format("O arquivo MANAD não pode ser gravado em \"{}\", que é {}! "
                    "Escolha outro arquivo.",
                    path, file.what));
}

}  // namespace

#ifdef _WIN32
int openReplacingLink(const std::string& path, int flags) {
    // Links need an administrator to make on Windows: only folders and devices are refused here.
    const fs::path native = common::pathFromUtf8(path);
    const DWORD attributes = GetFileAttributesW(native.c_str());
    if (attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY)) {
        throw IoError(fmt::format("\"{}\" não é um arquivo", path), EISDIR);
    }
    int fd = -1;
    // Binary: the file's CR LF are written by the run, never by the C library.
    const errno_t code = _wsopen_s(&fd, native.c_str(), flags | _O_CREAT | _O_BINARY | _O_NOINHERIT,
                                   _SH_DENYNO, _S_IREAD | _S_IWRITE);
    if (code != 0 || fd < 0) {
        throw IoError(withReason(fmt::format("Não foi possível criar o arquivo \"{}\"", path), code), code);
    }
    return fd;
}
#else
int openReplacingLink(const std::string& path, int flags) {
    struct stat link {};
    if (::lstat(path.c_str(), &link) == 0) {
        if (!S_ISREG(link.st_mode) && !S_ISLNK(link.st_mode)) {
            throw IoError(fmt::format("\"{}\" não é um arquivo", path), EISDIR);
        }
        // A link is replaced by the file, never written through: a link in a folder the user
        // cannot write would otherwise hand him its target.
        const bool linked = S_ISLNK(link.st_mode) || link.st_nlink > 1;
        if (linked && ::unlink(path.c_str()) != 0) {
            const int code = errno;
            throw IoError(withReason(fmt::format("Não foi possível substituir o link \"{}\"", path), code),
                          code);
        }
    }
    // O_NOFOLLOW: a link made at the path since the check is refused, not followed.
    const int fd = ::open(path.c_str(), flags | O_CREAT | O_NOFOLLOW | O_CLOEXEC, 0666);
    if (fd < 0) {
        const int code = errno;
        throw IoError(withReason(fmt::format("Não foi possível criar o arquivo \"{}\"", path), code), code);
    }
    return fd;
}
#endif

namespace {

#ifdef _WIN32
// Opens the output for this run alone; see OutputFile's constructor. The lock is Windows'
// byte-range lock over the whole file: another run's lock fails at once.
int acquire(const std::string& path, const std::vector<ProtectedFile>& protectedFiles) {
    if (const ProtectedFile* file = protectedFileAt(path, protectedFiles)) refuseProtected(path, *file);

    const int fd = openReplacingLink(path, _O_RDWR);
    try {
        const HANDLE handle = handleOf(fd);
        if (GetFileType(handle) != FILE_TYPE_DISK)
            throw IoError(fmt::format("\"{}\" não é um arquivo", path), EISDIR);
        const auto held = identityOf(handle);
        for (const ProtectedFile& file : protectedFiles) {
            if (held && identityOf(file.path) == held) refuseProtected(path, file);
        }
        OVERLAPPED whole{};
        if (!LockFileEx(handle, LOCKFILE_EXCLUSIVE_LOCK | LOCKFILE_FAIL_IMMEDIATELY, 0, MAXDWORD, MAXDWORD,
                        &whole)) {
            const DWORD error = GetLastError();
            if (error == ERROR_LOCK_VIOLATION || error == ERROR_IO_PENDING) refuseBusy(path);
            throw IoError(withReason(fmt::format("Não foi possível reservar o arquivo \"{}\"", path), EIO),
                          EIO);
        }
    } catch (...) {
        ::_close(fd);
        throw;
    }
    return fd;
}
#else
// Opens the output for this run alone; see OutputFile's constructor.
int acquire(const std::string& path, const std::vector<ProtectedFile>& protectedFiles) {
    // Before anything is opened for writing: the output is never a file the run needs.
    if (const ProtectedFile* file = protectedFileAt(path, protectedFiles)) refuseProtected(path, *file);

    const int fd = openReplacingLink(path, O_RDWR | O_NONBLOCK);
    struct stat held {};
    try {
        if (::fstat(fd, &held) != 0 || !S_ISREG(held.st_mode)) {
            throw IoError(fmt::format("\"{}\" não é um arquivo", path), EISDIR);
        }
        for (const ProtectedFile& file : protectedFiles) {
            struct stat other {};
            if (::stat(file.path.c_str(), &other) == 0 && sameInode(held, other)) refuseProtected(path, file);
        }
        if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
            const int code = errno;
            if (code == EWOULDBLOCK) refuseBusy(path);
            throw IoError(withReason(fmt::format("Não foi possível reservar o arquivo \"{}\"", path), code),
                          code);
        }
        // The path still names the held file: a run that replaced it in the meantime owns it now.
        struct stat now {};
        if (::lstat(path.c_str(), &now) != 0 || !sameInode(now, held)) refuseBusy(path);
        const int flags = ::fcntl(fd, F_GETFL);
        if (flags >= 0) ::fcntl(fd, F_SETFL, flags & ~O_NONBLOCK);
    } catch (...) {
        ::close(fd);
        throw;
    }
    return fd;
}
#endif

[[noreturn]] void throwWriteError(const std::string& path, int code) {
    throw IoError(withReason(fmt::format("Erro de entrada/saída ao gravar o arquivo \"{}\"", path), code),
                  code);
}

}  // namespace

bool sameFile(const std::string& a, const std::string& b) {
    if (a.empty() || b.empty()) return false;
#ifdef _WIN32
    const auto ia = identityOf(a);
    const auto ib = identityOf(b);
    if (ia && ib) return *ia == *ib;
    if (ia.has_value() != ib.has_value()) return false;
    std::error_code ec;
    const fs::path ca = fs::weakly_canonical(fs::absolute(common::pathFromUtf8(a), ec), ec);
    const fs::path cb = fs::weakly_canonical(fs::absolute(common::pathFromUtf8(b), ec), ec);
    // Windows' file names ignore letter case.
    return !ca.empty() && CompareStringOrdinal(ca.c_str(), -1, cb.c_str(), -1, TRUE) == CSTR_EQUAL;
#else
    struct stat sa {};
    struct stat sb {};
    const bool aExists = ::stat(a.c_str(), &sa) == 0;
    const bool bExists = ::stat(b.c_str(), &sb) == 0;
    if (aExists && bExists) return sameInode(sa, sb);
    if (aExists != bExists) return false;
    // Files not made yet: the same path once links and ".." are resolved.
    std::error_code ec;
    const fs::path ca = fs::weakly_canonical(fs::absolute(a, ec), ec);
    const fs::path cb = fs::weakly_canonical(fs::absolute(b, ec), ec);
    return !ca.empty() && ca == cb;
#endif
}

const ProtectedFile* protectedFileAt(const std::string& path, const std::vector<ProtectedFile>& files) {
    for (const ProtectedFile& file : files) {
        if (sameFile(path, file.path)) return &file;
    }
    return nullptr;
}

DescriptorBuffer::int_type DescriptorBuffer::overflow(int_type c) {
    if (traits_type::eq_int_type(c, traits_type::eof())) return traits_type::not_eof(c);
    const char byte = traits_type::to_char_type(c);
    return xsputn(&byte, 1) == 1 ? c : traits_type::eof();
}

std::streamsize DescriptorBuffer::xsputn(const char* data, std::streamsize size) {
    std::streamsize done = 0;
    while (done < size) {
        const ssize_t n = ::write(m_fd, data + done, static_cast<std::size_t>(size - done));
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) break;  // errno tells the caller why
        done += n;
    }
    return done;
}

DescriptorBuffer::pos_type DescriptorBuffer::seekoff(off_type offset, std::ios_base::seekdir dir,
                                                     std::ios_base::openmode) {
    const int whence = dir == std::ios_base::beg ? SEEK_SET : dir == std::ios_base::cur ? SEEK_CUR : SEEK_END;
#ifdef _WIN32
    const auto at = ::_lseeki64(m_fd, static_cast<long long>(offset), whence);
#else
    const off_t at = ::lseek(m_fd, static_cast<off_t>(offset), whence);
#endif
    return at < 0 ? pos_type(off_type(-1)) : pos_type(static_cast<off_type>(at));
}

DescriptorBuffer::pos_type DescriptorBuffer::seekpos(pos_type position, std::ios_base::openmode mode) {
    return seekoff(off_type(position), std::ios_base::beg, mode);
}

OutputFile::OutputFile(const std::string& path, const std::vector<ProtectedFile>& protectedFiles)
    : m_path(path), m_fd(acquire(path, protectedFiles)), m_buffer(m_fd), m_stream(&m_buffer) {}

OutputFile::~OutputFile() {
    // Closing the descriptor releases the lock.
    ::close(m_fd);
}

void OutputFile::truncate() {
#ifdef _WIN32
    if (const errno_t code = ::_chsize_s(m_fd, 0)) throwWriteError(m_path, code);
    if (::_lseeki64(m_fd, 0, SEEK_SET) < 0) throwWriteError(m_path, errno);
#else
    if (::ftruncate(m_fd, 0) != 0 || ::lseek(m_fd, 0, SEEK_SET) < 0) throwWriteError(m_path, errno);
#endif
}

void OutputFile::cutBack(std::uint64_t size) {
    m_stream.clear();
#ifdef _WIN32
    errno_t code = ::_chsize_s(m_fd, static_cast<long long>(size));
    if (!code && ::_lseeki64(m_fd, static_cast<long long>(size), SEEK_SET) < 0) code = errno;
    if (code) {
#else
    if (::ftruncate(m_fd, static_cast<off_t>(size)) != 0 ||
        ::lseek(m_fd, static_cast<off_t>(size), SEEK_SET) < 0) {
        const int code = errno;
#endif
        throw IoError(
            withReason(fmt::format("Não foi possível desfazer as linhas do registro em \"{}\"", m_path),
                       code),
            code);
    }
}

std::size_t OutputFile::readAt(char* buffer, std::size_t size, std::uint64_t offset) const {
#ifdef _WIN32
    // ReadFile at an offset moves the file pointer on a handle opened for synchronous use: the
    // writing goes on where it was.
    const long long at = ::_lseeki64(m_fd, 0, SEEK_CUR);
    OVERLAPPED where{};
    where.Offset = static_cast<DWORD>(offset);
    where.OffsetHigh = static_cast<DWORD>(offset >> 32);
    DWORD got = 0;
    const DWORD wanted = static_cast<DWORD>(std::min<std::size_t>(size, 1u << 30));
    const bool ok =
        ReadFile(handleOf(m_fd), buffer, wanted, &got, &where) || GetLastError() == ERROR_HANDLE_EOF;
    if (at >= 0) ::_lseeki64(m_fd, at, SEEK_SET);
    if (!ok)
        throw IoError(withReason(fmt::format("Não foi possível ler o arquivo \"{}\"", m_path), EIO), EIO);
    return got;
#else
    for (;;) {
        const ssize_t n = ::pread(m_fd, buffer, size, static_cast<off_t>(offset));
        if (n >= 0) return static_cast<std::size_t>(n);
        if (errno != EINTR) {
            const int code = errno;
            throw IoError(withReason(fmt::format("Não foi possível ler o arquivo \"{}\"", m_path), code),
                          code);
        }
    }
#endif
}

}  // namespace manad
