// The register order of block L in each layout, one writer per line in file order.
#include "manad/blockL/BlockL.h"

namespace manad {

// One writer per line reads like the table of registers; keep the formatter off it.
// clang-format off

// IN SRP 12/2006, file option 0.
const WriterList& blockLSrpWriters() {
    static const WriterList writers{
        GERA_L001_SRP,
        GERA_L050_SRP,
        GERA_L100_SRP,
        GERA_L150_SRP,
        GERA_L200_SRP,
        GERA_L250_SRP,
        GERA_L350_SRP,
        GERA_L400_SRP,
        GERA_L450_SRP,
        GERA_L500_SRP,
        GERA_L550_SRP,
        GERA_L600_SRP,
        GERA_L650_SRP,
        GERA_L700_SRP,
        GERA_L750_SRP,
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
        GERA_L350_COFIS,
        GERA_L400_COFIS,
        GERA_L450_COFIS,
        GERA_L500_COFIS,
        GERA_L550_COFIS,
        GERA_L650_COFIS,
        GERA_L700_COFIS,
        GERA_L750_COFIS,
        GERA_L800_COFIS,
        GERA_L990_COFIS,
    };
    return writers;
}

// clang-format on

}  // namespace manad
