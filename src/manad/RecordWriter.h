#pragma once
// The MANAD output file: lines of fields joined by the separator, CR LF after each.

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

// Writes Windows-1252 lines to a stream it is given. Lines gather in memory and reach
// the stream at flush(), so a register costs one write rather than one per line.
class ArquivoMANAD {
public:
    // Writes to out, which must outlive this object.
    explicit ArquivoMANAD(std::ostream& out, char separator = '|')
        : m_out(out), m_separator(separator), m_breaking{separator, '\r', '\n'} {}

    char separator() const { return m_separator; }

    // Starts a line with its register code (no separator before it). Never throws.
    void beginLine(std::string_view code) { m_pending.append(code); }

    // Appends the separator and the field's bytes. A field can never break the line format:
    // a separator inside it is dropped and its line breaks go the way LIMPA_TEXTO sends them
    // (CR becomes a blank, LF is dropped); every other byte goes out as it is. Never throws.
    void field(std::string_view value) {
        m_pending += m_separator;
        if (value.find_first_of(m_breaking) == std::string_view::npos) {
            m_pending.append(value);
        } else {
            appendMended(value);
        }
    }

    // Ends the line with CR LF. Never throws.
    void endLine() { m_pending.append("\r\n", 2); }

    // Writes a whole line: code, then each field after a separator, then CR LF. Never throws.
    void writeLine(std::string_view code, std::initializer_list<std::string_view> fields);

    // Lines gathered since the last flush, as bytes. Never throws.
    const std::string& pending() const { return m_pending; }

    // Drops the lines gathered since the last flush (a register that failed midway).
    void discardPending() { m_pending.clear(); }

    // Drops what was gathered after the first size bytes (a line a writer skipped).
    void truncatePending(std::size_t size) {
        if (size < m_pending.size()) m_pending.resize(size);
    }

    // Writes the gathered lines to the stream and flushes it; throws IoError when the
    // stream refuses them (the lines already flushed stay where they are).
    void flush();

private:
    void appendMended(std::string_view value);

    std::ostream& m_out;
    char m_separator;
    std::string m_breaking;  // the bytes a field may not carry: separator, CR, LF
    std::string m_pending;
};

}  // namespace manad
