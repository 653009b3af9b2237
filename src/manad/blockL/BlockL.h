#pragma once
// The writers of block L, budget and finance of public bodies, in both layouts: IN SRP
// 12/2006 (file option 0, the _SRP writers) and COFIS 34/2012 (file option 2, the _COFIS
// writers), with each layout's file order. Each writes its register for the run's period.
// A database error writes none of the register's lines; a conversion error writes the
// rows before the one that failed; a file error stops where it happened. All end the run.

#include "manad/Blocks.h"

namespace manad {

// L001: opens the block ("L001|0").
void GERA_L001_SRP(Run& run);
void GERA_L001_COFIS(Run& run);

// L050: commitments of the period; the COFIS layout gives each its situation at the end
// of the exercise (CommitmentsSrp.cpp, CommitmentsCofis.cpp).
void GERA_L050_SRP(Run& run);
void GERA_L050_COFIS(Run& run);

// L100: settlements of the period.
void GERA_L100_SRP(Run& run);
void GERA_L100_COFIS(Run& run);

// L150: payments of the period.
void GERA_L150_SRP(Run& run);
void GERA_L150_COFIS(Run& run);

// L180 (COFIS layout only): payments by account.
void GERA_L180_COFIS(Run& run);

// L200: the revenue balance at the installation's revenue level (BalancesSrp.cpp,
// BalancesCofis.cpp).
void GERA_L200_SRP(Run& run);
void GERA_L200_COFIS(Run& run);

// L250: the expense balance.
void GERA_L250_SRP(Run& run);
void GERA_L250_COFIS(Run& run);

// L350: every entity of the database, whichever entity the run is for (Tables.cpp).
void GERA_L350_SRP(Run& run);
void GERA_L350_COFIS(Run& run);

// L400: budget units of power other than "99"; the IN SRP layout lists every entity's, the
// COFIS layout only the chosen entity's. A unit that is not a whole number ends the writer
// with a ConversionError.
void GERA_L400_SRP(Run& run);
void GERA_L400_COFIS(Run& run);

// L450: functions, codes as whole numbers.
void GERA_L450_SRP(Run& run);
void GERA_L450_COFIS(Run& run);

// L500: sub-functions, codes as whole numbers (codes differing only in leading zeros once).
void GERA_L500_SRP(Run& run);
void GERA_L500_COFIS(Run& run);

// L550: programmes.
void GERA_L550_SRP(Run& run);
void GERA_L550_COFIS(Run& run);

// L600 (IN SRP layout only): the single sub-programme "0" that L050 and L250 refer to; no query.
void GERA_L600_SRP(Run& run);

// L650: projects and activities, names without accents or line breaks.
void GERA_L650_SRP(Run& run);
void GERA_L650_COFIS(Run& run);

// L700: expense elements of the period's commitments and expense balance, every entity's.
void GERA_L700_SRP(Run& run);
void GERA_L700_COFIS(Run& run);

// L750: suppliers of the period's budgetary commitments, once each; the IN SRP layout adds
// the supplier kind's description (Suppliers.cpp).
void GERA_L750_SRP(Run& run);
void GERA_L750_COFIS(Run& run);

// L800 (COFIS layout only): the period's commitments of element "51".
void GERA_L800_COFIS(Run& run);

// L990: closes the block with its line count, itself included (Frame.cpp).
void GERA_L990_SRP(Run& run);
void GERA_L990_COFIS(Run& run);

// The block's writers in file order, one list per layout (Layouts.cpp).
const WriterList& blockLSrpWriters();
const WriterList& blockLCofisWriters();

}  // namespace manad
