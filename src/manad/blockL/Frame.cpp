// Block L: the pieces its registers share, and its opening and closing registers.
#include "manad/blockL/Frame.h"

#include "manad/Register.h"
#include "manad/Run.h"
#include "manad/blockL/BlockL.h"

namespace manad {

// clang-format off
std::string sqlTemporarioSituacao(const Run& r) {
    return "WITH RECURSIVE TEMPORARIO AS ( "
             "SELECT       S.PKEMP,SUM(S.VADEM) EMPENHADO     "
             "FROM      CALCULA_SITUACAO('31.12." + r.mexer() + "') S      "
               "INNER JOIN DESPES A ON A.PKEMP=S.PKEMP     "
               "INNER JOIN DESDIS B ON B.FICHA = A.FICHA     "
             "WHERE       B.EXTRA = 'N'      AND A.tpem <> 'RD'       AND A.DATAE <= " + r.dataFimSQL() +
             "GROUP BY 1) ";
}
// clang-format on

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
