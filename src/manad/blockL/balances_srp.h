#pragma once
// Revenue (L200) and expense (L250) balances of the IN SRP 12/2006 layout, and what the
// COFIS 34/2012 layout shares with them: the revenue level, the two queries and the
// revenue line indicator.

#include "data/api/Database.h"
#include "manad/Fields.h"

#include <array>
#include <string>
#include <string_view>

namespace manad {

class Run;

// Each writes its register for the run's period; a database, conversion or file error
// propagates to the run after the lines of the rows before it.
void GERA_L200_SRP(Run& run);
void GERA_L250_SRP(Run& run);

// The classification level (8 or 9) at which revenue codes are reported: 9 only when the
// exercise uses the new revenue classification and the installation asks for level 9 or
// more; 8 whenever either query has no row. Database errors propagate.
int RETORNA_NIVEL_RECEITA(db::Database& database);

// The L200 query of both layouts at a revenue level, with the run's period and the entity
// condition filtroEntidade. Never throws.
std::string sqlBalanceteReceita(const Run& run, const std::string& filtroEntidade, int level);

// The L250 query of both layouts, with the run's period and the entity condition
// filtroEntidade. Never throws.
std::string sqlBalanceteDespesa(const Run& run, const std::string& filtroEntidade);

// "4" when characters 11 and 12 of the code as stored (dots included) are "00", "5"
// otherwise, a shorter code included. Never throws.
std::string_view indicadorReceita(std::string_view codre);

// The four change slots of an SRP L250 line: a change at or below zero goes to slot 4;
// above zero to slot 2 for ESPECIAL "ES", slot 3 for "EX", slot 1 otherwise (letter case
// ignored). The other slots hold the fixed zero. Never throws.
std::array<std::string, 4> slotsAlteracao(const Amount& altdo, std::string_view especial,
                                          char decimalSeparator);

}  // namespace manad
