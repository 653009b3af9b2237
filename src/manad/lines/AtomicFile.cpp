#include "manad/lines/AtomicFile.h"

#include "common/SystemError.h"
#include "common/Utf8Path.h"

#include <fmt/core.h>

#include <cerrno>
#include <filesystem>
#include <stdexcept>

#include <sys/stat.h>
#include <unistd.h>
#ifdef _WIN32
#include <fcntl.h>
#include <io.h>
#include <share.h>
#include <windows.h>

#include <atomic>
#endif

namespace manad::lines {

namespace {

// The rename at the end replaces whatever has the final name: a device or a pipe there (a
// user's /dev/full, run as root) would be replaced by a plain file, a folder refuses only then.
void refuseWhatIsNotAFile(const std::filesystem::path& path) {
    std::error_code ec;
#ifdef _WIN32
    // MinGW's symlink_status did not report a folder as one (under Wine); links are rare there.
    const auto status = std::filesystem::status(path, ec);
#else
    const auto status = std::filesystem::symlink_status(path, ec);
#endif
    if (ec || !std::filesystem::exists(status) || std::filesystem::is_regular_file(status) ||
        std::filesystem::is_symlink(status))
        return;
    throw std::runtime_error(
        fmt::format("\"{}\" não é um arquivo comum (é uma pasta, um dispositivo ou um pipe): informe o nome "
                    "de um arquivo",
                    common::utf8Of(path)));
}

}  // namespace

#ifdef _WIN32
// Windows has no mkstemp: a name made of the process and a counter, created only if new.
// Permissions come from the folder there, so `mode` has nothing to say.
AtomicFile::AtomicFile(std::filesystem::path path, unsigned) : m_path(std::move(path)) {
    refuseWhatIsNotAFile(m_path);
    static std::atomic<unsigned> counter{0};
    int fd = -1;
    for (int attempt = 0; fd < 0 && attempt < 100; ++attempt) {
        std::filesystem::path temp = m_path;
        temp += fmt::format(".{}-{}", GetCurrentProcessId(), counter++);
        if (_wsopen_s(&fd, temp.c_str(), _O_CREAT | _O_EXCL | _O_WRONLY | _O_BINARY | _O_NOINHERIT,
                      _SH_DENYNO, _S_IREAD | _S_IWRITE) == 0) {
            m_tempPath = temp;
            m_temp = common::utf8Of(temp);
        } else if (errno != EEXIST) {
            // Named as the user asked for it: the temporary name is ours.
            fail("criar", common::utf8Of(m_path));
        }
    }
    if (fd < 0) fail("criar", common::utf8Of(m_path));
    m_file.reset(_fdopen(fd, "wb"));
    if (!m_file) {
        ::_close(fd);
        std::error_code ignored;
        std::filesystem::remove(m_tempPath, ignored);
        fail("criar", m_temp);
    }
}
#else
AtomicFile::AtomicFile(std::filesystem::path path, unsigned mode) : m_path(std::move(path)) {
    refuseWhatIsNotAFile(m_path);
    std::string pattern = m_path.string() + ".XXXXXX";
    const int fd = mkstemp(pattern.data());
    // Named as the user asked for it: the temporary name is ours, and mkstemp may have
    // changed it before it failed.
    if (fd < 0) fail("criar", m_path.string());
    m_temp = pattern;
    m_tempPath = pattern;
    // mkstemp's 0600 would hide the file from the colleagues who read it today.
    const mode_t mask = umask(0);
    umask(mask);
    fchmod(fd, static_cast<mode_t>(mode) & ~mask);
    m_file.reset(fdopen(fd, "wb"));
    if (!m_file) {
        ::close(fd);
        std::remove(m_temp.c_str());
        fail("criar", m_temp);
    }
}
#endif

AtomicFile::~AtomicFile() {
    if (!m_committed) {
        m_file.reset();
        std::error_code ignored;
        std::filesystem::remove(m_tempPath, ignored);
    }
}

void AtomicFile::write(std::string_view bytes) {
    if (std::fwrite(bytes.data(), 1, bytes.size(), m_file.get()) != bytes.size()) fail("gravar", m_temp);
}

void AtomicFile::line(std::string_view text) {
    write(text);
    write("\r\n");
    ++m_lines;
}

const std::string& AtomicFile::handOver() {
    if (m_file && std::fclose(m_file.release()) != 0) fail("gravar", m_temp);
    return m_temp;
}

void AtomicFile::commit() {
    if (m_file) {
#ifdef _WIN32
        if (std::fflush(m_file.get()) != 0 || _commit(_fileno(m_file.get())) != 0) fail("gravar", m_temp);
#else
        if (std::fflush(m_file.get()) != 0 || fsync(fileno(m_file.get())) != 0) fail("gravar", m_temp);
#endif
        if (std::fclose(m_file.release()) != 0) fail("gravar", m_temp);
    }
#ifdef _WIN32
    // std::rename refuses an existing target on Windows.
    if (!MoveFileExW(m_tempPath.c_str(), m_path.c_str(),
                     MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH)) {
        errno = GetLastError() == ERROR_ACCESS_DENIED ? EACCES : EIO;
        fail("gravar", common::utf8Of(m_path));
    }
#else
    if (std::rename(m_temp.c_str(), m_path.c_str()) != 0) fail("gravar", common::utf8Of(m_path));
#endif
    m_committed = true;
}

void AtomicFile::fail(const char* what, const std::string& path) {
    throw std::runtime_error(
        fmt::format("não foi possível {} \"{}\": {}", what, path, common::motivoDoSistema(errno)));
}

}  // namespace manad::lines
