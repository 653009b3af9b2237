// Suppliers (L750, both layouts) and construction works (L800, COFIS layout only).
#include "manad/Register.h"
#include "manad/Run.h"
#include "manad/Text.h"
#include "manad/blockL/BlockL.h"
#include "manad/blockL/Frame.h"

#include <string>

namespace manad {
namespace {

// The file's supplier kind inverts the suite's: its 1 is a person (suite 2), its 2 a
// company (suite 1). A supplier without kind gets an empty field, not a guess.
std::string supplierKind(RegisterRow& row) {
    if (Vazio(row.text("CODTIP"))) return {};
    switch (row.integer("CODTIP")) {
        case 1:
            return "2";
        case 2:
            return "1";
        default:
            return "0";
    }
}

struct TaxNumbers {
    std::string cnpj;
    std::string cpf;
};

// The suite keeps one tax number per supplier; its digit count says which one it is. A
// number too short for either is left out rather than written in the wrong field.
TaxNumbers taxNumbers(RegisterRow& row) {
    const std::string insmf = row.text("INSMF");
    if (Vazio(insmf)) return {};
    std::string digits = SoNumeros(insmf);
    if (digits.size() > 11) return {std::move(digits), {}};
    if (digits.size() == 11) return {{}, std::move(digits)};
    return {};
}

// clang-format off
std::string sqlL750(const Run& r, const std::string& filtroEntidade) {
    return "SELECT DISTINCT   F.CODIF,   F.NOME,   F.CODTIP,   F.INSMF,   F.PISPASEP,   F.ENDER,   F.CEPCI,   "
             "F.UF,   F.CEP,   T.DESCRICAO "
           "FROM   DESPES A   "
             "INNER JOIN DESDIS B ON B.FICHA = A.FICHA   "
             "INNER JOIN DESFOR F ON F.CODIF = A.CODIF   "
             "LEFT JOIN DESFOR_TIPO T ON T.CODTIP = F.CODTIP "
           "WHERE   B.EXTRA = 'N' " + filtroEntidade +
             "  AND (A.DATAE >= " + r.dataIniSQL() + " AND A.DATAE <= " + r.dataFimSQL() + ")"
           "ORDER BY F.CODIF";
}
// clang-format on

void writeL750(Run& run, bool withKindDescription) {
    writeDataRegister(run, {.description = "L750 - Tabela de Fornecedor",
                            .block = Block::L,
                            .entityPrefix = kEntidadeDespesa,
                            .sql = sqlL750,
                            .row = [withKindDescription](RegisterRow& row) {
                                const std::string kind = supplierKind(row);
                                const TaxNumbers numbers = taxNumbers(row);
                                row.field(row.run().mexer())
                                    .field(row.text("CODIF"))
                                    .field(row.text("NOME"))
                                    .field(kind)
                                    .field(numbers.cnpj)
                                    .field(numbers.cpf)
                                    .field(SoNumeros(row.text("PISPASEP")))
                                    .field(row.text("ENDER"))
                                    .field(row.text("CEPCI"))
                                    .field(row.text("UF"))
                                    .field(SoNumeros(row.text("CEP")));
                                if (withKindDescription) row.field(row.text("DESCRICAO"));
                            }});
}

}  // namespace

void GERA_L750_SRP(Run& run) {
    writeL750(run, true);
}
void GERA_L750_COFIS(Run& run) {
    writeL750(run, false);
}

namespace {

// CALCULA_SITUACAO at the year's end keeps only commitments that still
// stand; its sums are not written.
// clang-format off
std::string sqlL800Cofis(const Run& r, const std::string& filtroEntidade) {
    return sqlTemporarioSituacao(r) +
           "SELECT   A.NEMPG,   CAST(A.CATEC AS VARCHAR(12)) AS CATEC,   A.CODIF,   A.ELEMENTO,   A.PRODU "
           "FROM  TEMPORARIO S  "
             "INNER JOIN DESPES A ON A.PKEMP=S.PKEMP   "
             "INNER JOIN DESDIS B ON B.FICHA = A.FICHA "
           "WHERE   B.EXTRA = 'N'  AND A.ELEMENTO='51' " + filtroEntidade +
             "  AND A.tpem <> 'RD'   AND (A.DATAE >= " + r.dataIniSQL() + "   AND A.DATAE <= " + r.dataFimSQL() + ") "
           "ORDER BY 1 ";
}
// clang-format on

}  // namespace

void GERA_L800_COFIS(Run& run) {
    writeDataRegister(run, {.description = "L800 - Obras de Construção Civil e Outros Sujeitos à Retenção",
                            .block = Block::L,
                            .entityPrefix = kEntidadeDespesa,
                            .sql = sqlL800Cofis,
                            .row = [](RegisterRow& row) {
                                row.field(row.run().mexer())
                                    .field(semPontos(row.text("CATEC")))
                                    .field(row.text("CODIF"))
                                    .field(row.text("NEMPG"))
                                    .field(row.text("ELEMENTO"))
                                    .field(LIMPA_TEXTO(row.text("PRODU")));
                            }});
}

}  // namespace manad
