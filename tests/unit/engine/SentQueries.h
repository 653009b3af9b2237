#pragma once
// Finding a register's query among those a run sent, and looking at what varies in it
// from run to run (the entity condition, the period literals, the halves of a UNION ALL),
// so that a test of a register need not paste the whole text. The exact texts are checked
// once per register, in the tests that hold them.

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

namespace manad::test {

// How many times `piece` occurs in `text`.
inline std::size_t occurrences(std::string_view text, std::string_view piece) {
    std::size_t count = 0;
    for (auto at = text.find(piece); at != std::string_view::npos; at = text.find(piece, at + piece.size()))
        ++count;
    return count;
}

// The one query sent that contains `marker` (a piece no other query of the run has); the
// test fails, and an empty text comes back, when none or several do.
inline std::string sentQuery(const std::vector<std::string>& sent, std::string_view marker) {
    std::vector<std::string> found;
    for (const auto& sql : sent) {
        if (sql.find(marker) != std::string::npos) found.push_back(sql);
    }
    if (found.size() != 1) {
        ADD_FAILURE() << found.size() << " queries sent hold \"" << marker << "\"";
        return {};
    }
    return found.front();
}

}  // namespace manad::test
