#pragma once
// What every block L register shares: the entity condition prefixes and the per-row
// values that several registers compute.

#include "manad/Fields.h"

#include <string>
#include <string_view>

namespace manad {

class Run;

// Entity condition prefixes: the condition is the prefix, the validated entity code and
// one blank, or nothing when no entity was given.
inline constexpr std::string_view kEntidadeDespesa = " AND B.EMPRESA = ";       // L050, L100, L750, L800
inline constexpr std::string_view kEntidadePagamento = " AND C.EMPRESA = ";     // L150, L180
inline constexpr std::string_view kEntidadeReceita = " AND R.EMPRESA = ";       // L200
inline constexpr std::string_view kEntidadeBalancete = " WHERE D.EMPRESA = ";   // L250
inline constexpr std::string_view kEntidadeDotacao = " AND DESDIS.EMPRESA = ";  // L400 (COFIS)

// The common table TEMPORARIO of the COFIS L050 and L800 queries: every budgetary
// commitment up to the period's end that still stands at the end of the exercise
// (CALCULA_SITUACAO at 31/12), its amount EMPENHADO summed over every entity. The text
// ends with a blank, ready for the main SELECT. Never throws.
std::string sqlTemporarioSituacao(const Run& run);

// A dotted code (CATEC, CODRE, BALCO_TCE) with every '.' removed. Never throws.
std::string semPontos(std::string_view code);

// The zero of a field the file always fills with nothing: fixed text, so it keeps its
// comma whatever decimal separator the run's computed amounts use.
inline constexpr std::string_view kZeroFixo = "0,00";

}  // namespace manad
