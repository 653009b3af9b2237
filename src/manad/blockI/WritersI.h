#pragma once
// The data registers of block I (file option 1, exercise year 2011). The block's
// opening and closing registers and its file order are in manad/Blocks.h.

namespace manad {

class Run;

// Each writes its register on the run's file; database, conversion and file errors
// propagate and end the run.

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

}  // namespace manad
