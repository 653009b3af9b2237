// The register order of block L in each layout, one writer per line in file order.
// The budget classification tables and the suppliers (L350 to L800) sit between L250
// and L990.
#include "manad/Blocks.h"
#include "manad/blockL/balances_cofis.h"
#include "manad/blockL/balances_srp.h"
#include "manad/blockL/commitments_cofis.h"
#include "manad/blockL/commitments_srp.h"
#include "manad/blockL/frame.h"

namespace manad {

// IN SRP 12/2006, file option 0.
const WriterList& blockLSrpWriters() {
    static const WriterList writers{
        GERA_L001_SRP,
        GERA_L050_SRP,
        GERA_L100_SRP,
        GERA_L150_SRP,
        GERA_L200_SRP,
        GERA_L250_SRP,
        // L350, L400, L450, L500, L550, L600, L650, L700, L750
        GERA_L990_SRP,
    };
    return writers;
}

// COFIS 34/2012, file option 2.
const WriterList& blockLCofisWriters() {
    static const WriterList writers{
        GERA_L001_COFIS,
        GERA_L050_COFIS,
        GERA_L100_COFIS,
        GERA_L150_COFIS,
        GERA_L180_COFIS,
        GERA_L200_COFIS,
        GERA_L250_COFIS,
        // L350, L400, L450, L500, L550, L650, L700, L750, L800
        GERA_L990_COFIS,
    };
    return writers;
}

}  // namespace manad
