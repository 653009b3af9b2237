// Block L, IN SRP 12/2006 layout: commitments, settlements and payments.
#include "manad/blockL/CommitmentsSrp.h"

#include "manad/Register.h"
#include "manad/Run.h"
#include "manad/Text.h"
#include "manad/blockL/BlockL.h"
#include "manad/blockL/Frame.h"

#include <string>

namespace manad {

namespace {

// Positive rows are debits under their own number; annulments are credits
// under the number of the commitment they annul, so a reader finds both
// under one commitment. Zero rows are in neither half. The halves are joined
// with UNION ALL: a plain UNION would merge two genuine rows that happen to
// agree in every column (two equal annulments on one day) and lose an amount.
// Without the union's implicit sort, rows of one number would come in any
// order: the commitment's debits come first, then its credits, each by date.
// clang-format off
std::string sqlL050Srp(const Run& r, const std::string& filtroEntidade) {
    return "SELECT   A.NEMPG,   B.EMPRESA,   (B.PODER || B.ORGAO) AS UNIDADE,   B.FUNCAO,   B.SUBFUNCAO,   "
             "B.PROGRAMA,   B.PROJATIV,   A.CATEC,   (A.VINCODIGO || A.VINGRUPO) AS VINCULO,   A.DATAE,   "
             "A.VADEM,   A.CODIF,   A.PRODU,   A.TPEM,   'D' AS \"IND_DEB_CRED\" "
           "FROM   DESPES A   "
             "INNER JOIN DESDIS B ON B.FICHA = A.FICHA "
           "WHERE   B.EXTRA = 'N' " + filtroEntidade +
             "  AND A.tpem <> 'RD'   AND (A.DATAE >= " + r.dataIniSQL() + "   AND A.DATAE <= " + r.dataFimSQL() + ")"
             "   AND A.Vadem > 0 "
           "union all "
           "SELECT   coalesce(c.NEMPG, a.nempg) as nempg,   B.EMPRESA,   (B.PODER || B.ORGAO) AS UNIDADE,   "
             "B.FUNCAO,   B.SUBFUNCAO,   B.PROGRAMA,   B.PROJATIV,   A.CATEC,   "
             "(A.VINCODIGO || A.VINGRUPO) AS VINCULO,   A.DATAE,   A.VADEM,   A.CODIF,   A.PRODU,   "
             "coalesce(c.tpem,A.TPEM) as tpem,  'C' AS \"IND_DEB_CRED\" "
           "FROM   DESPES A   "
             "INNER JOIN DESDIS B ON B.FICHA = A.FICHA   "
             "left join despes c on c.pkemp = a.pkempa "
           "WHERE   B.EXTRA = 'N' " + filtroEntidade +
             "  AND A.tpem <> 'RD'   AND (A.DATAE >= " + r.dataIniSQL() + "   AND A.DATAE <= " + r.dataFimSQL() + ")"
             "   AND a.Vadem < 0 "
           "ORDER BY 1, 15 DESC, 10 ";
}
// clang-format on

}  // namespace

void GERA_L050_SRP(Run& run) {
    writeDataRegister(run, {.description = "L050 - Empenho de Despesas",
                            .block = Block::L,
                            .entityPrefix = kEntidadeDespesa,
                            .sql = sqlL050Srp,
                            .row = [](RegisterRow& row) {
                                row.field(row.text("EMPRESA"))
                                    .field(row.text("UNIDADE"))
                                    .field(row.text("FUNCAO"))
                                    .field(row.text("SUBFUNCAO"))
                                    .field(row.text("PROGRAMA"))
                                    .field("0")  // the one sub-programme L600 declares
                                    .field(row.text("PROJATIV"))
                                    .field(semPontos(row.text("CATEC")))
                                    .field(row.text("VINCULO"))
                                    .empty()
                                    .field(row.text("NEMPG"))
                                    .field(row.date("DATAE"))
                                    .field(row.absAmount("VADEM"))
                                    .field(row.text("IND_DEB_CRED"))
                                    .field(row.text("CODIF"))
                                    .field(LIMPA_TEXTO(row.text("PRODU")));
                            }});
}

void camposLiquidacao(RegisterRow& row) {
    const Amount vadem = row.amountOf("VADEM");
    row.field(row.text("NEMPG"))
        .field(row.text("NUMSUB"))
        .field(row.date("DATAE"))
        .field(vadem.abs())
        .field(indicadorDebitoCredito(vadem))
        .field(LIMPA_TEXTO(row.text("PRODU")));
}

namespace {

// clang-format off
std::string sqlL100Srp(const Run& r, const std::string& filtroEntidade) {
    return "SELECT   A.NUMSUB,   D.NEMPG,   A.DATAE,   A.VADEM,   D.PRODU "
           "FROM   VIEWLIQ A   "
             "INNER JOIN DESPES D ON D.PKEMP = A.PKEMP   "
             "INNER JOIN DESDIS B ON B.FICHA = D.FICHA   "
             "INNER JOIN DESFOR C ON C.CODIF = D.CODIF "
           "WHERE A.VADEM<>0 AND   (A.DATAE >= " + r.dataIniSQL() + " AND A.DATAE <= " + r.dataFimSQL() + ") " +
             filtroEntidade +
             " AND B.EXTRA = 'N' ";
}
// clang-format on

}  // namespace

void GERA_L100_SRP(Run& run) {
    writeDataRegister(run, {.description = "L100 - Liquidação do Empenho",
                            .block = Block::L,
                            .entityPrefix = kEntidadeDespesa,
                            .sql = sqlL100Srp,
                            .row = camposLiquidacao});
}

void camposPagamento(RegisterRow& row) {
    const Amount valor = row.amountOf("VALOR");
    row.field(row.text("NEMPG"))
        .field(row.text("ID"))
        .field(row.date("DTLAN"))
        .field(valor.abs())
        .field(indicadorDebitoCredito(valor))
        .field(LIMPA_TEXTO(row.text("PRODU")));
}

namespace {

// clang-format off
std::string sqlL150Srp(const Run& r, const std::string& filtroEntidade) {
    return "SELECT A.NEMPG, A.ID, A.DTLAN, A.VALOR, B.PRODU, (C.PODER||C.ORGAO) AS UNIDADE, B.CATEC "
           "FROM RATEIO_PAGAMENTO A        "
             "INNER JOIN DESPES B ON B.PKEMP = A.PKEMP        "
             "INNER JOIN DESFOR D ON D.CODIF = B.CODIF        "
             "INNER JOIN DESDIS C ON C.FICHA = B.FICHA        "
             "INNER JOIN DESCON E ON E.CONTA = A.CONTA "
           "WHERE (A.DTLAN >= " + r.dataIniSQL() + " AND A.DTLAN <= " + r.dataFimSQL() + ") " +
             filtroEntidade +
             " AND C.EXTRA = 'N' "
           "ORDER BY 1,2,3";
}
// clang-format on

}  // namespace

void GERA_L150_SRP(Run& run) {
    writeDataRegister(run, {.description = "L150 - Pagamento do Empenho",
                            .block = Block::L,
                            .entityPrefix = kEntidadePagamento,
                            .sql = sqlL150Srp,
                            .row = [](RegisterRow& row) {
                                camposPagamento(row);
                                row.field(semPontos(row.text("CATEC"))).field(row.text("UNIDADE")).empty(2);
                            }});
}

}  // namespace manad
