#pragma once
// How much data a generated database holds.

#include <optional>
#include <string>
#include <string_view>

namespace manad::gendb {

struct Scale {
    std::string name;
    int entities = 4;       // accounting entities (managing units), at most 10
    int commitments = 300;  // commitments, not counting their reinforcements and annulments
    int suppliers = 60;
    int fichasPerOrgan = 4;  // expense allocations per budget organ
    int revenueFichasPerEntity = 8;
    // Chart of accounts: children per level 2, 3 and 4, analytic accounts per level-4 group.
    int accountsLevel2 = 3;
    int accountsLevel3 = 2;
    int accountsLevel4 = 1;
    int analyticPerGroup = 3;
    long journalLines = 2000;
    // Hand-made rows that exercise the registers' corner cases (odd kinds, empty fields, ...).
    bool cornerCases = true;
    // Mirror the journal into the suite's own CONDIA for the balance calculator.
    bool suiteJournal = true;
};

// The scale called `name` ("demo", "bench", "half" or "double": bench's chart with half or
// twice its rows);
// empty when there is none.
std::optional<Scale> scaleNamed(std::string_view name);

}  // namespace manad::gendb
