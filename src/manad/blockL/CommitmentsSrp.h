#pragma once
// The fields of settlements (L100) and payments (L150) that both layouts share.

namespace manad {

class RegisterRow;

// The six fields of an L100 row, alike in both layouts: NEMPG, NUMSUB, DATAE, |VADEM|,
// D/C, history. Throws ConversionError for a value of the wrong kind.
void camposLiquidacao(RegisterRow& row);

// The six fields that open an L150 row in both layouts: NEMPG, ID, DTLAN, |VALOR|, D/C,
// history. Throws ConversionError for a value of the wrong kind.
void camposPagamento(RegisterRow& row);

}  // namespace manad
