#pragma once
// Each register's natural key and field names, for matching the lines of two MANAD files by
// what they describe rather than by where they stand.

#include "manad/lines/FileIndex.h"

#include <string_view>
#include <vector>

namespace manad::compare {

using lines::Family;

struct RegisterKey {
    std::string_view code;
    // Field numbers (the register code is field 1) whose values identify a line; empty for a
    // register that holds one line per file.
    std::vector<int> key;
    // Lines that share a key are expected (an entry's lines, a commitment's annulments): they
    // are matched as a multiset first, and only what is left is paired as changed.
    bool shared = false;
    // Names of fields 2, 3, ...; an empty name is shown as the field's number only.
    std::vector<std::string_view> names;
};

// The register's key in the family's layout, or nullptr for a register the table does not know
// (another program's, block K's): such lines are compared whole, as a multiset.
const RegisterKey* registerKey(Family family, std::string_view code);

// The name of `field` (1-based, code = 1) or "" when the table has none.
std::string_view fieldName(const RegisterKey* key, int field);

}  // namespace manad::compare
