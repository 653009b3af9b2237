// Block K: payroll, written empty (its opening and closing lines only).
#include "manad/BlockK.h"

#include "manad/Register.h"

namespace manad {

void GERA_K001(Run& run) {
    writeFixedRegister(run, "K001 - Abertura do Bloco K", Block::K, {"1"});
}

void GERA_K990(Run& run) {
    writeClosingRegister(run, "K990 - Encerramento do Bloco K", Block::K);
}

const WriterList& blockKWriters() {
    static const WriterList writers{GERA_K001, GERA_K990};
    return writers;
}

}  // namespace manad
