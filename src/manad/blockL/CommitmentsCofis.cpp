// Block L, COFIS 34/2012 layout: commitments, settlements, payments and payments by account.
#include "manad/blockL/CommitmentsCofis.h"

#include "manad/Register.h"
#include "manad/Run.h"
#include "manad/Text.h"
#include "manad/blockL/BlockL.h"
#include "manad/blockL/CommitmentsSrp.h"
#include "manad/blockL/Frame.h"

#include <string>

namespace manad {

// Only the first character is checked. For example, "GL" gives "G", "EX" gives "E", and "X" or an
// empty type gives "O".
std::string_view letraTipoEmpenho(std::string_view tpem) {
    if (!tpem.empty() && (tpem[0] == 'O' || tpem[0] == 'G' || tpem[0] == 'E')) return tpem.substr(0, 1);
    return "O";
}

namespace {

// The commitment's amount is its situation at the end of the exercise, summed
// over every entity; only the listed rows are the chosen entity's.
// clang-format off
std::string sqlL050Cofis(const Run& r, const std::string& filtroEntidade) {
    // The text from sqlTemporarioSituacao is prepended, and the select takes its amount from
    // TEMPORARIO joined on PKEMP. VINCULO here is VINCODIGO then VINGRUPO, the reverse of I200's
    // order. The entity condition applies to DESDIS and comes after the extra-budget test.
    return sqlTemporarioSituacao(r) +
           "SELECT   A.NEMPG,   B.EMPRESA,   (B.PODER || B.ORGAO) AS UNIDADE,   B.FUNCAO,   B.SUBFUNCAO,   "
             "B.PROGRAMA,   B.PROJATIV,   A.CATEC,   (A.VINCODIGO || A.VINGRUPO) AS VINCULO,   A.DATAE,   "
             "S.EMPENHADO AS VADEM,   A.CODIF,   A.PRODU,   A.TPEM,   'D' AS \"IND_DEB_CRED\" "
           "FROM  TEMPORARIO S  "
             "INNER JOIN DESPES A ON A.PKEMP=S.PKEMP   "
             "INNER JOIN DESDIS B ON B.FICHA = A.FICHA "
           "WHERE   B.EXTRA = 'N' " + filtroEntidade +
             "  AND A.tpem <> 'RD'   AND (A.DATAE >= " + r.dataIniSQL() + "   AND A.DATAE <= " + r.dataFimSQL() + ") "
           "ORDER BY 1 ";
}
// clang-format on

}  // namespace

void GERA_L050_COFIS(Run& run) {
    writeDataRegister(run, {.description = "L050 - Empenho de Despesas",
                            .block = Block::L,
                            .entityPrefix = kEntidadeDespesa,
                            .sql = sqlL050Cofis,
                            .row = [](RegisterRow& row) {
                                // Reads TPEM before the fields are written, so it can be reduced
                                // to its letter. The amount is written as an absolute value, with
                                // no indicator field.
                                const std::string tipo = row.text("TPEM");
                                row.field(row.text("EMPRESA"))
                                    .field(row.text("UNIDADE"))
                                    .field(row.text("FUNCAO"))
                                    .field(row.text("SUBFUNCAO"))
                                    .field(row.text("PROGRAMA"))
                                    .field(row.text("PROJATIV"))
                                    .field(semPontos(row.text("CATEC")))
                                    .field(row.text("VINCULO"))
                                    .field(row.text("NEMPG"))
                                    .field(row.date("DATAE"))
                                    .field(row.absAmount("VADEM"))
                                    .field(letraTipoEmpenho(tipo))
                                    .field(row.text("CODIF"))
                                    .field(LIMPA_TEXTO(row.text("PRODU")));
                            }});
}

namespace {

// clang-format off
std::string sqlL100Cofis(const Run& r, const std::string& filtroEntidade) {
    // Drops zero settlements and filters by settlement date. The inner join on DESFOR keeps only
    // settlements whose commitment has a supplier row. There is no ORDER BY.
    return "SELECT   A.NUMSUB,   D.NEMPG,   A.DATAE,   A.VADEM,   D.PRODU "
           "FROM   VIEWLIQ A   "
             "INNER JOIN DESPES D ON D.PKEMP = A.PKEMP   "
             "INNER JOIN DESDIS B ON B.FICHA = D.FICHA   "
             "INNER JOIN DESFOR C ON C.CODIF = D.CODIF "
           "WHERE   A.VADEM<>0 AND (A.DATAE >= " + r.dataIniSQL() + " AND A.DATAE <= " + r.dataFimSQL() + ") " +
             filtroEntidade +
             " AND B.EXTRA = 'N' ";
}
// clang-format on

}  // namespace

// The line layout comes from camposLiquidacao, declared with the SRP commitments.
void GERA_L100_COFIS(Run& run) {
    writeDataRegister(run, {.description = "L100 - Liquidação do Empenho",
                            .block = Block::L,
                            .entityPrefix = kEntidadeDespesa,
                            .sql = sqlL100Cofis,
                            .row = camposLiquidacao});
}

namespace {

// clang-format off
std::string sqlL150Cofis(const Run& r, const std::string& filtroEntidade) {
    // STATUS is 0 for a positive value, otherwise 2 when NUMSUB exceeds 1, else 1. For example,
    // VALOR -50 with NUMSUB 3 gives 2. The inner join on DESCON keeps only payments with an
    // account row.
    return "SELECT A.NEMPG, A.ID, A.DTLAN, A.VALOR, B.PRODU, (C.PODER||C.ORGAO) AS UNIDADE, B.CATEC, "
             "CASE WHEN A.VALOR > 0 THEN 0  WHEN A.NUMSUB > 1 THEN 2  ELSE 1 END AS STATUS "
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

void GERA_L150_COFIS(Run& run) {
    writeDataRegister(run, {.description = "L150 - Pagamento do Empenho",
                            .block = Block::L,
                            .entityPrefix = kEntidadePagamento,
                            .sql = sqlL150Cofis,
                            .row = [](RegisterRow& row) {
                                // The shared payment fields come first, and the COFIS layout
                                // appends STATUS as the last field.
                                camposPagamento(row);
                                row.field(row.text("STATUS"));
                            }});
}

namespace {

// clang-format off
std::string sqlL180Cofis(const Run& r, const std::string& filtroEntidade) {
    // Although the joins are LEFT joins, the test C.EXTRA = 'N' in WHERE keeps only rows that
    // matched DESDIS. Rows are ordered by commitment, id and account.
    return "SELECT   A.NEMPG,   B.EVCODIGO,   A.ID,   E.BALCO_TCE,   A.VALOR "
           "FROM   RATEIO_PAGAMENTO A   "
             "LEFT JOIN DESPES B ON B.PKEMP = A.PKEMP   "
             "LEFT JOIN DESDIS C ON C.FICHA = B.FICHA   "
             "LEFT JOIN DESCON E ON E.CONTA = A.CONTA "
           "WHERE   (A.DTLAN >= " + r.dataIniSQL() + " AND A.DTLAN <= " + r.dataFimSQL() + ") " +
             filtroEntidade +
             " AND C.EXTRA = 'N' "
           "ORDER BY 1,2, 3";
}
// clang-format on

}  // namespace

void GERA_L180_COFIS(Run& run) {
    writeDataRegister(run, {.description = "L180 - Conta Empenho",
                            .block = Block::L,
                            .entityPrefix = kEntidadePagamento,
                            .sql = sqlL180Cofis,
                            .row = [](RegisterRow& row) {
                                // The sign of VALOR goes into the indicator and the amount is
                                // written as an absolute value. BALCO_TCE is written without dots.
                                const Amount valor = row.amountOf("VALOR");
                                // Unlike L100 and L150, the indicator comes before the amount here.
                                row.field(row.text("NEMPG"))
                                    .field(row.text("EVCODIGO"))
                                    .field(row.text("ID"))
                                    .field(semPontos(row.text("BALCO_TCE")))
                                    .field(indicadorDebitoCredito(valor))
                                    .field(valor.abs());
                            }});
}

}  // namespace manad
