#pragma once
// Block L registers that describe rather than move: the budget classification tables
// (L350 to L700), the suppliers (L750) and the construction works (L800). Each writer is
// a function of the run; the layout lists put them between L250 and L990.
// All of them fail the same way: a database error writes none of the register's lines, a
// conversion error writes the rows before the one that failed; both end the run.

#include <string>
#include <string_view>

namespace manad {

class Run;

// L350: every entity of the database, whichever entity the run is for.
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

// The kind code of an L650 line: "01" a project, "02" an activity, from the text of the
// first allocation's DESDIS.TIPO (a number: 1 a project, any other an activity; a word:
// starting with P a project, with A an activity) or, when that tells nothing (NULL, blank,
// any other text), from the code PROJATIV (a project's starts with 1). Never throws.
std::string tipoProjetoAtividade(std::string_view tipo, std::string_view projativ);

// L650: projects and activities, names without accents or line breaks.
void GERA_L650_SRP(Run& run);
void GERA_L650_COFIS(Run& run);

// L700: expense elements of the period's commitments and expense balance, every entity's.
void GERA_L700_SRP(Run& run);
void GERA_L700_COFIS(Run& run);

// L750: suppliers of the period's budgetary commitments, once each; the IN SRP layout adds
// the supplier kind's description.
void GERA_L750_SRP(Run& run);
void GERA_L750_COFIS(Run& run);

// L800 (COFIS layout only): the period's commitments of element "51".
void GERA_L800_COFIS(Run& run);

}  // namespace manad
