#include "data/config/IniFile.h"

#include "common/Cp1252.h"
#include "common/SystemError.h"
#include "common/Utf8Path.h"

// Byte text only: no wide-character conversion library is needed.
#define SI_NO_CONVERSION
#include <SimpleIni.h>

#include <cerrno>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <stdexcept>

namespace manad::config {

namespace {

// Whether bytes are well-formed UTF-8 (no overlong forms, no surrogates, at most U+10FFFF)
// holding at least one multi-byte character. Windows-1252 text with accents almost never
// is: an accented letter there is a lone byte at or above 0x80.
bool isUtf8BeyondAscii(std::string_view bytes) {
    bool beyond = false;
    for (std::size_t i = 0; i < bytes.size();) {
        const auto b = static_cast<unsigned char>(bytes[i]);
        if (b < 0x80) {
            ++i;
            continue;
        }
        std::size_t length = 0;
        char32_t code = 0;
        if (b >= 0xC2 && b <= 0xDF) {
            length = 2;
            code = b & 0x1F;
        } else if (b >= 0xE0 && b <= 0xEF) {
            length = 3;
            code = b & 0x0F;
        } else if (b >= 0xF0 && b <= 0xF4) {
            length = 4;
            code = b & 0x07;
        } else {
            return false;
        }
        if (i + length > bytes.size()) return false;
        for (std::size_t k = 1; k < length; ++k) {
            const auto c = static_cast<unsigned char>(bytes[i + k]);
            if ((c & 0xC0) != 0x80) return false;
            code = (code << 6) | (c & 0x3F);
        }
        if ((length == 3 && code < 0x800) || (length == 4 && (code < 0x10000 || code > 0x10FFFF)) ||
            (code >= 0xD800 && code <= 0xDFFF)) {
            return false;
        }
        beyond = true;
        i += length;
    }
    return beyond;
}

}  // namespace

struct IniFile::Data {
    // Byte text (no UTF-8 conversion), one value per key, no multi-line values: the
    // Windows profile functions' reading of a file, backslashes included.
    CSimpleIniA ini{false, false, false};
    bool crlf = false;
    bool utf8 = false;  // the file is UTF-8 with at least one character beyond ASCII

    // Written back as the Windows profile functions write: key=value, no blanks around "=";
    // like them, a value in double quotes is read without its quotes.
    Data() {
        ini.SetSpaces(false);
        ini.SetQuotes(true);
    }
};

IniFile::IniFile(std::string path) : m_path(std::move(path)), m_data(std::make_unique<Data>()) {
    // A folder opens as a stream on Linux and then throws on the first read: like Windows'
    // profile functions, it reads as an empty file.
    // By its UTF-16 name on Windows: the narrow one is read in the process's code page there.
    const std::filesystem::path native = common::pathFromUtf8(m_path);
    std::error_code ignored;
    if (std::filesystem::is_directory(native, ignored)) return;
    std::ifstream in(native, std::ios::binary);
    if (!in) return;
    std::string content;
    try {
        content.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    } catch (const std::ios_base::failure&) {
        return;  // unreadable (an I/O error part way): empty, as a missing file
    }
    m_data->crlf = content.find("\r\n") != std::string::npos;
    m_data->utf8 = isUtf8BeyondAscii(content);
    m_data->ini.LoadData(content);
}

IniFile::~IniFile() = default;
IniFile::IniFile(IniFile&&) noexcept = default;
IniFile& IniFile::operator=(IniFile&&) noexcept = default;

std::string IniFile::readString(std::string_view section, std::string_view key,
                                std::string_view defaultValue) const {
    const char* value = m_data->ini.GetValue(std::string(section).c_str(), std::string(key).c_str(), nullptr);
    return value ? std::string(value) : std::string(defaultValue);
}

std::string IniFile::readText(std::string_view section, std::string_view key) const {
    const std::string bytes = readString(section, key);
    return m_data->utf8 ? bytes : common::cp1252ToUtf8(bytes);
}

bool IniFile::isUtf8() const {
    return m_data->utf8;
}

void IniFile::writeString(std::string_view section, std::string_view key, std::string_view value) {
    m_data->ini.SetValue(std::string(section).c_str(), std::string(key).c_str(), std::string(value).c_str());
}

void IniFile::save() const {
    std::string content;
    if (m_data->ini.Save(content) < 0)
        throw std::runtime_error("Não foi possível gravar " + m_path + ": " + common::motivoDoSistema(EIO));
#ifdef _WIN32
    // SimpleIni ends its lines with CR LF on Windows: back to LF, so that a file keeps the
    // line ends it had, as on Linux.
    for (std::size_t at = content.find("\r\n"); at != std::string::npos; at = content.find("\r\n", at))
        content.erase(at, 1);
#endif
    // Files made on Windows keep their CR LF line ends.
    if (m_data->crlf) {
        std::string converted;
        converted.reserve(content.size() + content.size() / 16);
        for (char c : content) {
            if (c == '\n') converted += '\r';
            converted += c;
        }
        content = std::move(converted);
    }
    errno = 0;
    std::ofstream out(common::pathFromUtf8(m_path), std::ios::binary | std::ios::trunc);
    if (out) out.write(content.data(), static_cast<std::streamsize>(content.size()));
    if (out) out.flush();
    if (!out)
        throw std::runtime_error("Não foi possível gravar " + m_path + ": " +
                                 common::motivoDoSistema(errno ? errno : EIO));
}

}  // namespace manad::config
