#pragma once
// The register writers, by block, and the file order of each block as a plain list.
// A writer is a function of the run it belongs to.

#include <vector>

namespace manad {

class Run;
using RegisterWriter = void (*)(Run&);
using WriterList = std::vector<RegisterWriter>;

// Block 0 (block0.cpp).
void GERA_0000(Run& run);
void GERA_0001(Run& run);
void GERA_0050(Run& run);
void GERA_0100(Run& run);
void GERA_0990(Run& run);
const WriterList& block0Writers();

// Block I, file option 1 for the exercise year 2011 (blockI.cpp).
void GERA_I001(Run& run);
void GERA_I990(Run& run);
const WriterList& blockIWriters();

// Block K, file options 0 and 1 (blockK.cpp).
void GERA_K001(Run& run);
void GERA_K990(Run& run);
const WriterList& blockKWriters();

// Block L: the IN SRP 12/2006 layout (option 0) and the COFIS 34/2012 layout (option 2)
// (src/manad/blockL/: frame.cpp, layouts.cpp).
void GERA_L001_SRP(Run& run);
void GERA_L990_SRP(Run& run);
void GERA_L001_COFIS(Run& run);
void GERA_L990_COFIS(Run& run);
const WriterList& blockLSrpWriters();
const WriterList& blockLCofisWriters();

// Block 9 (block9.cpp).
void GERA_9001(Run& run);
void GERA_9900(Run& run);
void GERA_9990(Run& run);
void GERA_9999(Run& run);
const WriterList& block9Writers();

}  // namespace manad
