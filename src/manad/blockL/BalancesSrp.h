#pragma once
// What the revenue (L200) and expense (L250) balances of both layouts share: the revenue
// level, the two queries and the revenue line indicator, and the IN SRP 12/2006 layout's
// split of budget changes.

#include "data/api/Database.h"
#include "manad/Fields.h"

#include <array>
#include <string>
#include <string_view>

namespace manad {

class Run;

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
