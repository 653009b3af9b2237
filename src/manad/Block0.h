#pragma once
// The writers of block 0, in file order. Each writes its register on the run's file; a
// database, conversion or file error propagates and ends the run.

#include "manad/Blocks.h"

namespace manad {

// 0000: the entity's identification (the installation's, or the chosen entity's).
void GERA_0000(Run& run);
// 0001: opens the block.
void GERA_0001(Run& run);
// 0050: the accountants.
void GERA_0050(Run& run);
// 0100: the software house, from the engine settings.
void GERA_0100(Run& run);
// 0990: closes the block with its line count, itself included.
void GERA_0990(Run& run);
// The block's writers in file order.
const WriterList& block0Writers();

}  // namespace manad
