#include "manad/RecordWriter.h"

#include "common/SystemError.h"

#include <fmt/core.h>

#include <cerrno>
#include <cstring>

namespace manad {

void ArquivoMANAD::writeLine(std::string_view code, std::initializer_list<std::string_view> fields) {
    beginLine(code);
    for (std::string_view f : fields) field(f);
    endLine();
}

void ArquivoMANAD::appendMended(std::string_view value) {
    for (char c : value) {
        if (c == '\r') {
            m_pending += ' ';
        } else if (c != m_separator && c != '\n') {
            m_pending += c;
        }
    }
}

void ArquivoMANAD::flush() {
    errno = 0;
    if (!m_pending.empty()) m_out.write(m_pending.data(), static_cast<std::streamsize>(m_pending.size()));
    m_out.flush();
    if (!m_out) {
        const int code = errno;
        throw IoError(fmt::format("Erro de entrada/saída ao gravar o arquivo MANAD{}{}", code ? ": " : "",
                                  code ? common::motivoDoSistema(code) : ""),
                      code);
    }
    m_pending.clear();
}

}  // namespace manad
