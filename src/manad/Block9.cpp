// Block 9: the line count of every register kind, of the block and of the file.
#include "manad/Block9.h"

#include "common/Text.h"
#include "manad/Register.h"
#include "manad/Run.h"
#include "manad/Text.h"

#include <string>
#include <vector>

namespace manad {

void GERA_9001(Run& run) {
    writeFixedRegister(run, "9001 - Abertura do Bloco 9", Block::Nine, {"0"});
}

void GERA_9900(Run& run) {
    if (!beginRegister(run, "9900 - Registro dos Blocos")) return;
    ArquivoMANAD& file = run.arquivo();
    // Taken once: this register's own entry is added only when it ends.
    const std::vector<std::string> entries = run.lstContador();
    for (const std::string& entry : entries) {
        const std::string_view e = entry;
        file.writeLine(
            "9900", {e.substr(0, 4), common::trimmed(e.size() > 4 ? e.substr(4, 15) : std::string_view())});
        run.CONTA_LINHA(Block::Nine);
    }
    // The 9900 line of 9900 itself counts the two lines that follow it.
    run.CONTA_LINHA(Block::Nine, 2);
    file.writeLine("9900", {"9900", std::to_string(run.counter(Block::Nine))});
    file.writeLine("9900", {"9990", "1"});
    run.CONTA_LINHA(Block::Nine);
    file.writeLine("9900", {"9999", "1"});
    endRegister(run);
}

void GERA_9990(Run& run) {
    if (!beginRegister(run, "9990 - Encerramento do Bloco 9")) return;
    run.CONTA_LINHA(Block::Nine);
    // The 9999 line still to come belongs to block 9 as well.
    run.addToCounter(Block::Nine, 1);
    run.arquivo().writeLine("9990", {std::to_string(run.counter(Block::Nine))});
    endRegister(run);
}

void GERA_9999(Run& run) {
    if (!beginRegister(run, "9999 - Encerramento do Arquivo Digital")) return;
    run.countTotalOnly(1);
    run.setQtdRegistro(1);
    run.arquivo().writeLine("9999", {std::to_string(run.counters().qtdTotal)});
    endRegister(run);
}

const WriterList& block9Writers() {
    static const WriterList writers{GERA_9001, GERA_9900, GERA_9990, GERA_9999};
    return writers;
}

}  // namespace manad
