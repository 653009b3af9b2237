#pragma once
// Commitments (L050), settlements (L100) and payments (L150) of the IN SRP 12/2006 layout,
// and the fields the COFIS 34/2012 layout shares with them.

namespace manad {

class Run;
class RegisterRow;

// Each writes its register for the run's period; a database, conversion or file error
// propagates to the run after the lines of the rows before it.
void GERA_L050_SRP(Run& run);
void GERA_L100_SRP(Run& run);
void GERA_L150_SRP(Run& run);

// The six fields of an L100 row, alike in both layouts: NEMPG, NUMSUB, DATAE, |VADEM|,
// D/C, history. Throws ConversionError for a value of the wrong kind.
void camposLiquidacao(RegisterRow& row);

// The six fields that open an L150 row in both layouts: NEMPG, ID, DTLAN, |VALOR|, D/C,
// history. Throws ConversionError for a value of the wrong kind.
void camposPagamento(RegisterRow& row);

}  // namespace manad
