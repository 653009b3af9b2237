#include "Scale.h"

namespace manad::gendb {

std::optional<Scale> scaleNamed(std::string_view name) {
    if (name == "demo") {
        Scale s;
        s.name = "demo";
        return s;
    }
    if (name == "bench" || name == "half" || name == "double") {
        // About 200k commitments, 200k settlements, 300k payments, 1M journal lines and
        // 5k accounts x 12 months x 10 units of monthly balances.
        Scale s;
        s.name = "bench";
        s.entities = 10;
        s.commitments = 170000;
        s.suppliers = 5000;
        s.fichasPerOrgan = 60;
        s.revenueFichasPerEntity = 40;
        s.accountsLevel2 = 5;
        s.accountsLevel3 = 5;
        s.accountsLevel4 = 4;
        s.analyticPerGroup = 8;
        s.journalLines = 1000000;
        s.cornerCases = false;
        s.suiteJournal = false;
        if (name == "half") {
            // Half the rows on the same chart and entities: whether memory grows with the data.
            s.name = "half";
            s.commitments /= 2;
            s.suppliers /= 2;
            s.journalLines /= 2;
        } else if (name == "double") {
            // Twice the rows on the same chart and entities: whether time grows in step with them.
            s.name = "double";
            s.commitments *= 2;
            s.suppliers *= 2;
            s.journalLines *= 2;
        }
        return s;
    }
    return std::nullopt;
}

}  // namespace manad::gendb
