#pragma once
// Generates whole files of the two public-body options on a small embedded database and
// hands back their lines, so that each test reads the registers it is about.

#include "integration/blockL/BlockLRun.h"
#include "support/Windows1252.h"

#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

namespace manad::test {

// The runner of the block L tests, with expected lines written in UTF-8 and a status
// lookup that fails the test when the register did not run.
class BlockLFile : public BlockLRun {
protected:
    // Expected lines are written in UTF-8 here and compared as the file's bytes.
    static std::vector<std::string> cp(std::initializer_list<std::string_view> utf8) {
        std::vector<std::string> out;
        for (auto l : utf8) out.push_back(toWindows1252(l));
        return out;
    }

    // The status row of a register, by its code; fails the test when there is none.
    const StatusRow& statusOf(std::string_view code) const {
        if (const StatusRow* row = BlockLRun::statusOf(code)) return *row;
        ADD_FAILURE() << "no status row for " << code;
        static const StatusRow none;
        return none;
    }
};

}  // namespace manad::test
