// Block I: general accounting of file option 1, written for the exercise year 2011 only.
#include "manad/Blocks.h"
#include "manad/Register.h"

namespace manad {

void GERA_I001(Run& run) {
    writeFixedRegister(run, "I001 - Abertura do Bloco I", Block::I, {"0"});
}
void GERA_I990(Run& run) {
    writeClosingRegister(run, "I990 - Encerramento do Bloco I", Block::I);
}

const WriterList& blockIWriters() {
    static const WriterList writers{GERA_I001, GERA_I990};
    return writers;
}

}  // namespace manad
