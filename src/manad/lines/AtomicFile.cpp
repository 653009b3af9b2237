#include "manad/lines/AtomicFile.h"

#include "common/SystemError.h"

#include <fmt/core.h>

#include <cerrno>
#include <stdexcept>

#include <sys/stat.h>
#include <unistd.h>

namespace manad::lines {

AtomicFile::AtomicFile(std::filesystem::path path, unsigned mode) : m_path(std::move(path)) {
    std::string pattern = m_path.string() + ".XXXXXX";
    const int fd = mkstemp(pattern.data());
    if (fd < 0) fail("criar", pattern);
    m_temp = pattern;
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

AtomicFile::~AtomicFile() {
    if (!m_committed) {
        m_file.reset();
        std::remove(m_temp.c_str());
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
        if (std::fflush(m_file.get()) != 0 || fsync(fileno(m_file.get())) != 0) fail("gravar", m_temp);
        if (std::fclose(m_file.release()) != 0) fail("gravar", m_temp);
    }
    if (std::rename(m_temp.c_str(), m_path.c_str()) != 0) fail("gravar", m_path.string());
    m_committed = true;
}

void AtomicFile::fail(const char* what, const std::string& path) {
    throw std::runtime_error(
        fmt::format("não foi possível {} \"{}\": {}", what, path, common::motivoDoSistema(errno)));
}

}  // namespace manad::lines
