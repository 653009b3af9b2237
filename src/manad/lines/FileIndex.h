#pragma once
// One pass over a MANAD file: where each register's lines are, and what its 0000 says.

#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace manad::lines {

// The two public-body layouts write some registers with different fields; the private-company
// file shares the IN SRP 12/2006 tables. 0000 field 15 tells them apart.
enum class Family { Srp, Cofis };

// The file is not a MANAD file (its first line is not a 0000) or cannot be read.
struct NotManadFile : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// A stretch of consecutive lines of one register.
struct Run {
    std::uint64_t begin = 0;      // offset of its first line
    std::uint64_t firstLine = 0;  // its number, from 1
    std::uint64_t lines = 0;
};

struct FileIndex {
    // More distinct codes than any layout has by far: past it the file is refused, so that a
    // hostile file cannot grow the index without end.
    static constexpr std::size_t kMaxRegisters = 1000;

    std::filesystem::path path;
    Family family = Family::Srp;
    std::vector<std::string> header;  // the fields of 0000, Windows-1252
    std::vector<std::string> codes;   // in order of first appearance
    std::map<std::string, std::vector<Run>> runs;
    std::uint64_t lines = 0;

    std::string headerField(int field) const;  // "" when 0000 has no such field
    std::uint64_t linesOf(const std::string& code) const;
};

// Reads the file once; `onBytes`, when given, sees every byte of it in order as it is read.
// Throws NotManadFile with a Portuguese message naming the file.
FileIndex indexFile(const std::filesystem::path& path,
                    const std::function<void(std::string_view)>& onBytes = {});

}  // namespace manad::lines
