#pragma once
// Compares two MANAD files register by register, matching lines by each register's natural
// key: what was added, removed and changed since the older file. Pure: no database, no Qt.

#include "manad/lines/FileIndex.h"

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace manad::compare {

using lines::FileIndex;
using lines::NotManadFile;

struct FieldChange {
    int field = 0;              // 1-based, register code = 1, in the newer file's layout
    std::string name;           // "" when the register's table has none
    std::string before, after;  // Windows-1252
};

struct LineChange {
    enum class Kind { Added, Removed, Changed };
    Kind kind = Kind::Changed;
    std::string
        key;  // "name=value, ..." of the key fields, UTF-8, control characters escaped; "" without a key
    std::uint64_t oldLine = 0, newLine = 0;  // 0 where the line does not exist
    std::string text;                        // the whole line, for added and removed ones
    std::vector<FieldChange> fields;         // for changed ones
};

struct RegisterDiff {
    std::string code;
    std::vector<std::string> keyNames;  // empty: one line per file, or compared whole
    bool wholeLines = false;            // no key known: compared whole, as a multiset
    bool shared = false;                // lines may share a key: matched as a multiset first
    std::uint64_t added = 0, removed = 0, changed = 0, equal = 0;
    std::vector<LineChange> details;  // at most Options::detailsPerRegister
    std::uint64_t detailsLeftOut = 0;
    std::vector<std::string> notes;  // Portuguese, UTF-8: key fields missing, cut lines
    bool differs() const { return added || removed || changed; }
};

struct FileSide {
    std::filesystem::path path;
    std::string layout;  // readable name of the layout
    std::uint64_t lines = 0;
    std::string name, cnpj, start, end, version;  // from 0000, Windows-1252
};

struct Comparison {
    FileSide older, newer;
    std::vector<std::string> warnings;    // Portuguese: different entities, periods, layouts
    std::vector<RegisterDiff> registers;  // the header (0000) first, then in file order
    bool equal() const;
};

struct Options {
    // Changes listed per register; the counts always cover every line. The lists are what grows
    // with the differences, so a comparison of two unrelated files stays small.
    std::size_t detailsPerRegister = 1000;
};

// Compares `older` with `newer`. Memory: the keys of one register of the older file plus the
// unmatched keys of the same register of the newer one. Throws NotManadFile when a file is not a
// MANAD file or cannot be read.
Comparison compareFiles(const std::filesystem::path& older, const std::filesystem::path& newer,
                        const Options& options = {});

}  // namespace manad::compare
