#pragma once
// The writers of block K, payroll (file options 0 and 1), in file order: written empty,
// its opening and closing lines only. A file error propagates and ends the run.

#include "manad/Blocks.h"

namespace manad {

// K001: opens the block.
void GERA_K001(Run& run);
// K990: closes the block with its line count, itself included.
void GERA_K990(Run& run);
// The block's writers in file order.
const WriterList& blockKWriters();

}  // namespace manad
