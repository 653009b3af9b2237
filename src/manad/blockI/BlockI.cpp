// Block I: general accounting of file option 1, written for the exercise year 2011 only.
// This file holds the block's frame registers, the chart of accounts and the cost centres;
// the balances and journal entries are in Entries.cpp.
#include "manad/blockI/BlockI.h"

#include "common/Text.h"
#include "manad/Register.h"
#include "manad/Run.h"
#include "manad/Text.h"

#include <fmt/core.h>

namespace manad {
namespace {

// The update date of I050 and I100 is 1 January of the exercise, whose year (four digits)
// the run holds. The query still returns it as text ('01/01/' joined with CADCLI's year): a
// row whose text is not that date, or a year 0, which has no 1 January, cannot be written.
std::string dataAtualizacao(RegisterRow& row) {
    const std::string& ano = row.run().mexer();
    const std::string text = row.text("DATA_ATUALIZACAO");
    if (text != "01/01/" + ano || ano == "0000")
        throw ConversionError(fmt::format("'{}' não é uma data válida", text));
    return "0101" + ano;
}

}  // namespace

void GERA_I001(Run& run) {
    writeFixedRegister(run, "I001 - Abertura do Bloco I", Block::I, {"0"});
}

namespace {

// clang-format off
std::string sqlI005(const Run&, const std::string&) {
    return "select 'G' as \"TIPO\", P.BALCO "
           "from CONPLA_TCE P "
           "where p.tipo='A' "
           "order by 1,2";
}
// clang-format on

void linhaI005(RegisterRow& row) {
    row.field(row.text("TIPO")).field(row.text("BALCO"));
}

}  // namespace

void GERA_I005(Run& run) {
    writeDataRegister(run, {.description = "I005 - Identificação da Escrituração Contábil",
                            .block = Block::I,
                            .sql = sqlI005,
                            .row = linhaI005});
}

namespace {

// clang-format off
std::string sqlI050(const Run&, const std::string&) {
    return "SELECT   ('01/01/'||(SELECT CADCLI.MEXER FROM CADCLI)) AS \"DATA_ATUALIZACAO\",   "
             "CASE    WHEN SUBSTRING(A.BALCO FROM 1 FOR 1) = '1' THEN '1'    "
                     "WHEN SUBSTRING(A.BALCO FROM 1 FOR 2) = '23' THEN '3'    "
                     "WHEN SUBSTRING(A.BALCO FROM 1 FOR 1) = '2' THEN '2'    "
                     "WHEN SUBSTRING(A.BALCO FROM 1 FOR 1) = '3' THEN '4'    "
                     "WHEN SUBSTRING(A.BALCO FROM 1 FOR 1) = '4' THEN '5'   "
                     "ELSE '9' END AS \"IND_NAT\",   "
             "A.TIPO AS \"IND_GRP_CTA\",   "
             "CASE    WHEN A.BALCO = A.N1 THEN '1'    WHEN A.BALCO = A.N2 THEN '2'    WHEN A.BALCO = A.N3 THEN '3'    "
                     "WHEN A.BALCO = A.N4 THEN '4'    WHEN A.BALCO = A.N5 THEN '5'    WHEN A.BALCO = A.N6 THEN '6'    "
                     "WHEN A.BALCO = A.N7 THEN '7'    WHEN A.BALCO = A.N8 THEN '8'    WHEN A.BALCO = A.N9 THEN '9'    "
                     "WHEN A.BALCO = A.N10 THEN '10'   "
                     "ELSE '10' END AS \"NIVEL\",   "
             "A.BALCO AS \"COD_GRP_CTA\",   "
             "CASE    WHEN A.BALCO = A.N1 THEN ''    WHEN A.BALCO = A.N2 THEN A.N1    WHEN A.BALCO = A.N3 THEN A.N2    "
                     "WHEN A.BALCO = A.N4 THEN A.N3    WHEN A.BALCO = A.N5 THEN A.N4    WHEN A.BALCO = A.N6 THEN A.N5    "
                     "WHEN A.BALCO = A.N7 THEN A.N6    WHEN A.BALCO = A.N8 THEN A.N7    WHEN A.BALCO = A.N9 THEN A.N8    "
                     "WHEN A.BALCO = A.N10 THEN A.N9   "
                     "ELSE '' END AS \"COD_GRP_CTA_SUP\",   "
             "A.TITCO AS \"NOME_GRP_CTA\" "
           "FROM CONPLA_TCE A "
           "ORDER BY A.BALCO";
}
// clang-format on

void linhaI050(RegisterRow& row) {
    row.field(dataAtualizacao(row))
        .field(row.text("IND_NAT"))
        .field(row.text("IND_GRP_CTA"))
        // The level's CASE mixes '1'..'9' with '10', so the server pads the short ones to
        // two characters; the file wants the bare number.
        .field(common::trimmed(row.text("NIVEL")))
        .field(row.text("COD_GRP_CTA"))
        .field(row.text("COD_GRP_CTA_SUP"))
        .field(LIMPA_TEXTO(row.text("NOME_GRP_CTA")));
}

}  // namespace

void GERA_I050(Run& run) {
    writeDataRegister(
        run, {.description = "I050 - Plano de Contas", .block = Block::I, .sql = sqlI050, .row = linhaI050});
}

namespace {

// clang-format off
std::string sqlI100(const Run&, const std::string&) {
    return "SELECT ('01/01/'||(SELECT CADCLI.MEXER FROM CADCLI)) AS DATA_ATUALIZACAO, "
             "A.VINGRUPO||A.VINCODIGO AS CODIGO_CENTRO_CUSTO, A.VINCODIGONOME AS DESCRICAO "
           "FROM VINCODIGO A ";
}
// clang-format on

void linhaI100(RegisterRow& row) {
    row.field(dataAtualizacao(row))
        .field(row.text("CODIGO_CENTRO_CUSTO"))
        .field(LIMPA_TEXTO(row.text("DESCRICAO")));
}

}  // namespace

void GERA_I100(Run& run) {
    writeDataRegister(
        run, {.description = "I100 - Centro de Custo", .block = Block::I, .sql = sqlI100, .row = linhaI100});
}

void GERA_I990(Run& run) {
    writeClosingRegister(run, "I990 - Encerramento do Bloco I", Block::I);
}

const WriterList& blockIWriters() {
    static const WriterList writers{GERA_I001, GERA_I005, GERA_I050, GERA_I100,
                                    GERA_I150, GERA_I200, GERA_I250, GERA_I990};
    return writers;
}

}  // namespace manad
