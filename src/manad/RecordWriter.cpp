/*
 * Implements the buffered line writer's out-of-line steps: writing whole lines, mending fields
 * that hold control bytes or the separator, handing the buffer to the stream, and cutting output
 * back. Bytes stay in m_pending until spill() writes them and adds their count to m_written, and
 * cutBack() compares against that count to tell a cut inside the buffer from one reaching the
 * stream.
 */
#include "manad/RecordWriter.h"

#include "common/SystemError.h"

#include <fmt/core.h>

#include <cerrno>
#include <cstring>
#include <stdexcept>

namespace manad {

void ArquivoMANAD::writeLine(std::string_view code, std::initializer_list<std::string_view> fields) {
    beginLine(code);
    for (std::string_view f : fields) field(f);
    endLine();
}

void ArquivoMANAD::appendMended(std::string_view value) {
    for (const char c : value) {
        const auto byte = static_cast<unsigned char>(c);
        if (c == '\r' || c == '\t' || c == '\v' || c == '\f') {
            m_pending += ' ';
        } else if (c != m_separator && byte >= 0x20 && byte != 0x7F) {
            m_pending += c;
        }
    }
}

namespace {

[[noreturn]] void throwIoError(int code) {
    throw IoError(fmt::format("Erro de entrada/saída ao gravar o arquivo MANAD{}{}", code ? ": " : "",
                              code ? common::motivoDoSistema(code) : ""),
                  code);
}

}  // namespace

void ArquivoMANAD::spill() {
    // Cleared first so that a failure the stream reports without setting errno gives code 0 and a
    // message with no system reason.
    errno = 0;
    m_out.write(m_pending.data(), static_cast<std::streamsize>(m_pending.size()));
    if (!m_out) throwIoError(errno);
    m_written += m_pending.size();
    m_pending.clear();
}

void ArquivoMANAD::cutBack(std::uint64_t size) {
    // A cut inside the buffer: with 100 bytes written and 30 pending, size 120 keeps 20 pending
    // bytes, and size 140 changes nothing.
    if (size >= m_written) {
        const std::uint64_t keep = size - m_written;
        if (keep < m_pending.size()) m_pending.resize(static_cast<std::size_t>(keep));
        return;
    }
    if (!m_cutBack) throw std::logic_error("ArquivoMANAD: bytes already written cannot be cut back");
    m_pending.clear();
    m_out.flush();
    if (!m_out) throwIoError(errno);
    m_cutBack(size);
    m_written = size;
}

void ArquivoMANAD::flush() {
    if (!m_pending.empty()) spill();
    errno = 0;
    m_out.flush();
    if (!m_out) throwIoError(errno);
}

}  // namespace manad
