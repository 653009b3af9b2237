// Block L: the pieces its registers share, and its opening and closing registers.
#include "manad/blockL/frame.h"

#include "manad/Register.h"
#include "manad/Run.h"
#include "manad/blockL/blockL.h"

namespace manad {

std::string semPontos(std::string_view code) {
    std::string out;
    out.reserve(code.size());
    for (char c : code) {
        if (c != '.') out += c;
    }
    return out;
}

// Both layouts open and close the block alike; the writers stay apart so that each
// layout's list names its own registers.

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

}  // namespace manad
