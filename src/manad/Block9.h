#pragma once
// The writers of block 9, the file's closing counts, in file order. A file error
// propagates and ends the run.

#include "manad/Blocks.h"

namespace manad {

// 9001: opens the block.
void GERA_9001(Run& run);
// 9900: one line per register code with its line count.
void GERA_9900(Run& run);
// 9990: closes the block with its line count, the 9999 line included.
void GERA_9990(Run& run);
// 9999: the file's line count, itself included.
void GERA_9999(Run& run);
// The block's writers in file order.
const WriterList& block9Writers();

}  // namespace manad
