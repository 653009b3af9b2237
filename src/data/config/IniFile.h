#pragma once
// An INI file read and written the Windows way: sections and keys compared without letter
// case, backslashes kept as they are, a missing file or key read as the default, and
// values written back in place (order, comments and line endings of the file kept).

#include <memory>
#include <string>
#include <string_view>

namespace manad::config {

class IniFile {
public:
    // Loads the file at path. A missing or unreadable file reads as empty: no error.
    explicit IniFile(std::string path);
    ~IniFile();
    IniFile(IniFile&&) noexcept;
    IniFile& operator=(IniFile&&) noexcept;

    // Value of a key (bytes as stored, blanks around it removed), or defaultValue when
    // the section or key is missing.
    std::string readString(std::string_view section, std::string_view key,
                           std::string_view defaultValue = {}) const;

    // Value of a key as UTF-8 text, "" when missing: the file is read as UTF-8 when its
    // bytes are valid UTF-8 holding a character beyond ASCII (what a Linux editor saves),
    // else as Windows-1252 (what the suite's Windows programs save). Never throws but bad_alloc.
    std::string readText(std::string_view section, std::string_view key) const;
    // Whether the file was read as UTF-8 (see readText). Never throws.
    bool isUtf8() const;

    // Sets a key in memory, in place when it exists, else at the end of its section.
    void writeString(std::string_view section, std::string_view key, std::string_view value);

    // Writes the file back. Throws std::runtime_error, with the reason in Portuguese, when
    // it cannot be written.
    void save() const;

    const std::string& path() const { return m_path; }

private:
    struct Data;
    std::string m_path;
    std::unique_ptr<Data> m_data;
};

}  // namespace manad::config
