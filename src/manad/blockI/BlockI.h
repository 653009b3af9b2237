#pragma once
// The writers of block I, general accounting (file option 1, exercise year 2011), in file
// order. Each writes its register on the run's file; database, conversion and file errors
// propagate and end the run.

#include "manad/Blocks.h"

namespace manad {

// I001: opens the block.
void GERA_I001(Run& run);
// I005: one line per analytic account.
void GERA_I005(Run& run);
// I050: the chart of accounts, synthetic and analytic, by account code.
void GERA_I050(Run& run);
// I100: the cost centres.
void GERA_I100(Run& run);
// I150: monthly balances of the analytic accounts, one query per month of the reference.
void GERA_I150(Run& run);
// I200: journal entries of the reference period, a debit and a credit line per group.
void GERA_I200(Run& run);
// I250: account balances at the end of the exercise.
void GERA_I250(Run& run);
// I990: closes the block with its line count, itself included.
void GERA_I990(Run& run);
// The block's writers in file order.
const WriterList& blockIWriters();

}  // namespace manad
