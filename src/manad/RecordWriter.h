#pragma once
// The MANAD output file: lines of fields joined by the separator, CR LF after each.

#include <cstdint>
#include <functional>
#include <ostream>
#include <stdexcept>
#include <string>
#include <string_view>

namespace manad {

// The output file could not be created, written or flushed. errorCode is the
// operating system's error number when it gave one (0 otherwise).
class IoError : public std::runtime_error {
public:
    IoError(const std::string& message, int errorCode)
        : std::runtime_error(message), m_errorCode(errorCode) {}
    int errorCode() const { return m_errorCode; }

private:
    int m_errorCode;
};

// Cuts the output back to its first `size` bytes and leaves the stream positioned there, so
// that writing goes on from that point. Throws IoError when it cannot.
using CutBack = std::function<void(std::uint64_t size)>;

// Writes Windows-1252 lines to a stream it is given. Lines gather in a buffer that reaches
// the stream whenever it holds kBufferSize bytes at the end of a line, and at flush(): memory
// stays bounded however large a register is, and a register costs few writes.
class ArquivoMANAD {
public:
    static constexpr std::size_t kBufferSize = 1 << 20;

    // Writes to out, which must outlive this object. `cutBack` lets cutBack() reach bytes that
    // already went to the stream; `bufferSize` is the buffer's bound.
    explicit ArquivoMANAD(std::ostream& out, char separator = '|', CutBack cutBack = {},
                          std::size_t bufferSize = kBufferSize)
        : m_out(out), m_separator(separator), m_cutBack(std::move(cutBack)), m_bufferSize(bufferSize) {}

    char separator() const { return m_separator; }

    // Starts a line with its register code (no separator before it). Never throws.
    void beginLine(std::string_view code) { m_pending.append(code); }

    // Appends the separator and the field's bytes. A field can never break the line format
    // nor carry a control character: a separator inside it is dropped, and control
    // characters go the way LIMPA_TEXTO sends line breaks: those that space text (CR, TAB,
    // VT, FF) become a blank, every other one (LF, NUL, ESC, DEL...) is dropped. Every other
    // byte goes out as it is. Never throws.
    void field(std::string_view value) {
        m_pending += m_separator;
        if (isClean(value)) {
            m_pending.append(value);
        } else {
            appendMended(value);
        }
    }

    // Ends the line with CR LF; a full buffer then goes to the stream, unflushed. Throws
    // IoError when the stream refuses it.
    void endLine() {
        m_pending.append("\r\n", 2);
        if (m_pending.size() >= m_bufferSize) spill();
    }

    // Writes a whole line: code, then each field after a separator, then CR LF. Throws as endLine.
    void writeLine(std::string_view code, std::initializer_list<std::string_view> fields);

    // Bytes written so far, the buffered ones included: where the next line starts. Never throws.
    std::uint64_t position() const { return m_written + m_pending.size(); }

    // Drops everything after the first `size` bytes (a line a writer skipped, a register whose
    // rows failed). Bytes still buffered are just dropped; bytes already in the stream are cut
    // through the CutBack given at construction. Throws IoError when that fails, and
    // std::logic_error when there is none to reach them.
    void cutBack(std::uint64_t size);

    // Writes the buffered lines to the stream and flushes it; throws IoError when the
    // stream refuses them (the lines already flushed stay where they are).
    void flush();

private:
    bool isClean(std::string_view value) const {
        for (const char c : value) {
            const auto byte = static_cast<unsigned char>(c);
            if (byte < 0x20 || byte == 0x7F || c == m_separator) return false;
        }
        return true;
    }
    void appendMended(std::string_view value);
    void spill();

    std::ostream& m_out;
    char m_separator;
    CutBack m_cutBack;
    std::size_t m_bufferSize;
    std::string m_pending;
    std::uint64_t m_written = 0;  // bytes handed to the stream
};

}  // namespace manad
