#pragma once
// Every line's offset and each register's lines, so that a file of a million lines can be shown
// without holding its text: a line is read from the file when it is shown. Opens any text file,
// valid MANAD or not.

#include "manad/lines/FileIndex.h"

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace manad::lines {

class LineReader;

class LineIndex {
public:
    struct Register {
        std::string code;                  // as read, at most 16 bytes
        std::vector<std::uint32_t> lines;  // 0-based line numbers, in file order
        std::size_t maxFields = 0;         // the most fields a line of it has (the code included)
    };

    // Reads the file once. Throws NotManadFile (Portuguese) when it cannot be read or holds more
    // than FileIndex::kMaxRegisters distinct codes.
    static LineIndex build(const std::filesystem::path& path);

    const std::filesystem::path& path() const { return m_summary.path; }
    // Registers in order of first appearance, 0000's fields, family: what FileIndex tells.
    const FileIndex& summary() const { return m_summary; }
    const std::vector<Register>& registers() const { return m_registers; }
    std::size_t lineCount() const { return m_offsets.size(); }

    // Line `n` (0-based) without CR LF, read from the file; cut at LineReader::kMaxLine.
    // Throws std::runtime_error when the file cannot be read.
    std::string line(std::size_t n) const;

    // The next line after `from` (or before it, `forward` false) holding `needle`, compared
    // without regard to ASCII letter case; wraps around the file. nullopt when no line holds it.
    std::optional<std::size_t> find(std::string_view needle, std::size_t from, bool forward) const;

    // The lines of `reg` whose field `field` (code = 1) equals `value`, or contains it when
    // `contains`. Throws std::runtime_error when the file cannot be read.
    std::vector<std::uint32_t> filter(const Register& reg, int field, std::string_view value,
                                      bool contains) const;

private:
    FileIndex m_summary;
    std::shared_ptr<const LineReader> m_lookup;  // lines shown out of order
    std::vector<std::uint64_t> m_offsets;
    std::vector<Register> m_registers;
};

}  // namespace manad::lines
