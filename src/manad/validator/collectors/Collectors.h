#pragma once
// The validator's collectors, one file each; makeCollectors() (Collector.cpp) lists them.

#include "manad/validator/Collector.h"

#include <memory>

namespace manad::validator::collectors {

// 0990, I990, K990, L990, 9900, 9990 and 9999 against the lines they count.
std::unique_ptr<Collector> makeCounts();
// Block L: the code tables (L350 to L750) and the codes of L050 that need them; the
// commitments of L100, L150 and L180 in L050.
std::unique_ptr<Collector> makeBlockLReferences();
// Block I: accounts of I150, I200, I250 in the chart (I050), cost centres of I200 in I100,
// I150 balances and I200 day sums.
std::unique_ptr<Collector> makeBlockIAccounts();
// Block K: each payroll item (K300) against its bases (K250) and the worker (K050), workplace
// (K100) and rubric (K150) it names.
std::unique_ptr<Collector> makeBlockKPayroll();
// Amounts two registers state from two sides: each I150 month's debits and credits against the
// I200 entries of its account and month; each COFIS payment of L150 against its L180 line.
std::unique_ptr<Collector> makeReconciliation();

}  // namespace manad::validator::collectors
