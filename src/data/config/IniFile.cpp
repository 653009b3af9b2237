#include "data/config/IniFile.h"

#include "common/SystemError.h"

// Byte text only: no wide-character conversion library is needed.
#define SI_NO_CONVERSION
#include <SimpleIni.h>

#include <cerrno>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <stdexcept>

namespace manad::config {

struct IniFile::Data {
    // Byte text (no UTF-8 conversion), one value per key, no multi-line values: the
    // Windows profile functions' reading of a file, backslashes included.
    CSimpleIniA ini{false, false, false};
    bool crlf = false;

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
    std::error_code ignored;
    if (std::filesystem::is_directory(m_path, ignored)) return;
    std::ifstream in(m_path, std::ios::binary);
    if (!in) return;
    std::string content;
    try {
        content.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    } catch (const std::ios_base::failure&) {
        return;  // unreadable (an I/O error part way): empty, as a missing file
    }
    m_data->crlf = content.find("\r\n") != std::string::npos;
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

void IniFile::writeString(std::string_view section, std::string_view key, std::string_view value) {
    m_data->ini.SetValue(std::string(section).c_str(), std::string(key).c_str(), std::string(value).c_str());
}

void IniFile::save() const {
    std::string content;
    if (m_data->ini.Save(content) < 0)
        throw std::runtime_error("Não foi possível gravar " + m_path + ": " + common::motivoDoSistema(EIO));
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
    std::ofstream out(m_path, std::ios::binary | std::ios::trunc);
    if (out) out.write(content.data(), static_cast<std::streamsize>(content.size()));
    if (out) out.flush();
    if (!out)
        throw std::runtime_error("Não foi possível gravar " + m_path + ": " +
                                 common::motivoDoSistema(errno ? errno : EIO));
}

}  // namespace manad::config
