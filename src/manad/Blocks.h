#pragma once
// What a register writer is, and the file order of a block as a plain list of writers.
// Each block declares its writers and its list in a header of its own: manad/Block0.h,
// manad/blockI/BlockI.h, manad/BlockK.h, manad/blockL/BlockL.h and manad/Block9.h.

#include <vector>

namespace manad {

class Run;
// A writer is a function of the run it belongs to; it writes one register.
using RegisterWriter = void (*)(Run&);
using WriterList = std::vector<RegisterWriter>;

}  // namespace manad
