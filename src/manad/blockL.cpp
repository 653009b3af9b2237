// Block L: the public-budget registers in the IN SRP 12/2006 layout (option 0) and the
// COFIS 34/2012 layout (option 2). The lists below are the file order of each layout.
#include "manad/Blocks.h"
#include "manad/Register.h"

namespace manad {

void GERA_L001_SRP(Run& run) {
    writeFixedRegister(run, "L001 - Abertura do Bloco L", Block::L, {"0"});
}
void GERA_L990_SRP(Run& run) {
    writeClosingRegister(run, "L990 - Encerramento do Bloco L", Block::L);
}
void GERA_L001_COFIS(Run& run) {
    writeFixedRegister(run, "L001 - Abertura do Bloco L", Block::L, {"0"});
}
void GERA_L990_COFIS(Run& run) {
    writeClosingRegister(run, "L990 - Encerramento do Bloco L", Block::L);
}

const WriterList& blockLSrpWriters() {
    static const WriterList writers{GERA_L001_SRP, GERA_L990_SRP};
    return writers;
}

const WriterList& blockLCofisWriters() {
    static const WriterList writers{GERA_L001_COFIS, GERA_L990_COFIS};
    return writers;
}

}  // namespace manad
