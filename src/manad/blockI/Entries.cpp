// Block I registers that carry amounts: monthly balances (I150), journal entries (I200)
// and the balances at the end of the exercise (I250).
#include "common/DayNumber.h"
#include "manad/Calendar.h"
#include "manad/Register.h"
#include "manad/Run.h"
#include "manad/Text.h"
#include "manad/blockI/BlockI.h"
#include "manad/blockI/IndicadorSaldo.h"

#include <fmt/core.h>

namespace manad {
namespace {

// clang-format off
std::string sqlI150(int month, const std::string& filtroEntidade) {
    // Builds one month's query for I150. It sums each analytic account's opening balance, credits,
    // debits and closing balance for that month, grouped by account, nature and type. The entity
    // condition is inserted as given between the month and type conditions, so it has to be empty
    // or a complete " AND ..." clause.
    return "select   S.BALCO,   P.D_C,   P.TIPO,   sum(S.SALDO_INICIAL) SALDO_INICIAL,   sum(S.CREDI) CREDI,   "
             "sum(S.DEBIT) DEBIT,   sum(S.SALDO_FINAL) SALDO_FINAL "
           "from CONPLA_TCE_MES S "
             "INNER JOIN CONPLA_TCE P ON P.BALCO = S.BALCO "
           "where     (S.MES =" + std::to_string(month) + ") " + filtroEntidade + " AND (P.TIPO = 'A') "
           "group by 1,2,3";
}
// clang-format on

// The months of the reference: the whole year, or the chosen month alone.
std::pair<int, int> mesesDaReferencia(const Run& run) {
    // A month reference takes its month from the period's final date, so the loop in GERA_I150
    // runs once. For example, a period ending in March gives {3, 3}. Any other kind of reference
    // gives all twelve months.
    if (run.period().kind == ReferencePeriod::Kind::Month) {
        const int month = common::toCivil(run.period().dataFinal).month;
        return {month, month};
    }
    return {1, 12};
}

// Amounts are written as absolute values, and the sign survives only in the two indicators, which
// are computed from the signed values. For example, a SALDO_FINAL of -150.25 writes 150.25 and
// "C"; a zero balance falls back to D_C or the account's first digit.
void linhaI150(RegisterRow& row, const std::string& mesAno) {
    const std::string conta = row.text("BALCO");
    const std::string natureza = row.text("D_C");
    const Amount inicial = row.amountOf("SALDO_INICIAL");
    const Amount final_ = row.amountOf("SALDO_FINAL");
    row.field(conta)
        .field(mesAno)
        .field(inicial.abs())
        .field(IndicadorSaldo(natureza, conta, toSaldo4(inicial.toDouble())))
        .field(row.amountOf("DEBIT").abs())
        .field(row.amountOf("CREDI").abs())
        .field(final_.abs())
        .field(IndicadorSaldo(natureza, conta, toSaldo4(final_.toDouble())));
}

}  // namespace

// If beginRegister declines, nothing is queried or closed. The entity filter is built once and
// reused by every month's query.
void GERA_I150(Run& run) {
    if (!beginRegister(run, "I150 - Saldos Mensais")) return;
    const std::string filtroEntidade = run.condicaoEntidade(" AND S.UG = ");
    const auto [first, last] = mesesDaReferencia(run);
    for (int month = first; month <= last; ++month) {
        // The two-digit month is followed by the run's mexer text, so month 3 starts with "03".
        const std::string mesAno = fmt::format("{:02}", month) + run.mexer();
        const auto linha = [&mesAno](RegisterRow& row) { linhaI150(row, mesAno); };
        // Each month is a separate query and a separate batch of lines. The row count is only used
        // to flag the register.
        const std::size_t rows = writeQueryRows(run, Block::I, sqlI150(month, filtroEntidade), linha);
        // One empty month marks the whole register, even when other months wrote lines.
        if (rows == 0) run.setStatusRegistro(RegisterStatus::WithErrors);
    }
    // The register is closed once, after every month of the reference, including months that wrote
    // no line.
    endRegister(run);
}

namespace {

// The journal entries: the debit group and the credit group of each entry, joined by
// UNION ALL, each under the entity condition and the period.
// clang-format off
std::string sqlI200(const Run& r, const std::string& filtroEntidade) {
    // The same condition is placed into both halves of the union, so the debit and credit lines
    // cover the same entity, accounts and dates.
    const std::string condicao =
        filtroEntidade + "AND (A.BALCO IS NOT NULL) AND (A.DATAE >= " + r.dataIniSQL() + " AND A.DATAE <= " + r.dataFimSQL() + ") ";
    // Each half groups by entity, date, account, cost centre, sequence, entry kind (IE up to 32 is
    // 'N', above is 'E') and the first 149 history characters. A group whose rounded sum is zero
    // is dropped, so an entry with debits only yields only a 'D' line. ORDER BY applies to the
    // whole union.
    return "SELECT  A.UG,   A.DATAE AS DATA_LANCAMENTO,   A.BALCO AS CODIGO_CONTA,   "
             "(A.VINGRUPO||A.VINCODIGO) AS CODIGO_CENTRO_CUSTO,   CAST(SUM(A.DEBIT) AS NUMERIC(18,2)) AS VALOR,   "
             "'D' AS INDICADOR_DEBITO_CREDITO,   A.SEQUENCIA AS NUMERO_ARQUIVAMENTO,   A.SEQUENCIA AS NUMERO_LANCAMENTO,   "
             "CASE      WHEN A.IE <= 32 THEN 'N'      WHEN A.IE > 32 THEN 'E'    ELSE 'N'    END AS \"IND_LCTO\",   "
             "SUBSTRING(A.DISCRI FROM 1 FOR 149) AS HISTORICO "
           "FROM CONDIA_TCE A "
           "WHERE     (IE>=2) " + condicao +
           "GROUP BY A.UG,A.DATAE, A.BALCO, (A.VINGRUPO||A.VINCODIGO), A.SEQUENCIA, "
             "CASE   WHEN A.IE <= 32 THEN 'N'   WHEN A.IE > 32 THEN 'E'  ELSE 'N' END, SUBSTRING(A.DISCRI FROM 1 FOR 149) "
           "HAVING CAST(SUM(A.DEBIT) AS NUMERIC(18,2)) <> 0  "
           "UNION ALL  "
           "SELECT  A.UG,    A.DATAE AS DATA_LANCAMENTO,    A.BALCO AS CODIGO_CONTA,    "
             "(A.VINGRUPO||A.VINCODIGO) AS CODIGO_CENTRO_CUSTO,    CAST(SUM(A.CREDI) AS NUMERIC(18,2)) AS VALOR,    "
             "'C' AS INDICADOR_DEBITO_CREDITO,    A.SEQUENCIA AS NUMERO_ARQUIVAMENTO,    A.SEQUENCIA AS NUMERO_LANCAMENTO,    "
             "CASE      WHEN A.IE <= 32 THEN 'N'      WHEN A.IE > 32 THEN 'E'    ELSE 'N'    END AS \"IND_LCTO\",    "
             "SUBSTRING(A.DISCRI FROM 1 FOR 149) AS HISTORICO "
           "FROM CONDIA_TCE A "
           "WHERE     (IE>=2) " + condicao +
           "GROUP BY A.UG, A.DATAE, A.BALCO, (A.VINGRUPO||A.VINCODIGO), A.SEQUENCIA, "
             "CASE   WHEN A.IE <= 32 THEN 'N'   WHEN A.IE > 32 THEN 'E'  ELSE 'N' END, SUBSTRING(A.DISCRI FROM 1 FOR 149) "
           "HAVING CAST(SUM(A.CREDI) AS NUMERIC(18,2)) <> 0 "
           "ORDER BY 1,2,3";
}
// clang-format on

void linhaI200(RegisterRow& row) {
    // Writes one line per query row. An empty field sits between the cost centre and the amount.
    // The amount is absolute, and the side comes from the query's 'D'/'C' column rather than from
    // the sign.
    row.field(row.date("DATA_LANCAMENTO"))
        .field(row.text("CODIGO_CONTA"))
        .field(row.text("CODIGO_CENTRO_CUSTO"))
        .empty()
        .field(row.absAmount("VALOR"))
        .field(row.text("INDICADOR_DEBITO_CREDITO"))
        .field(row.text("NUMERO_ARQUIVAMENTO"))
        .field(row.text("NUMERO_LANCAMENTO"))
        .field(row.text("IND_LCTO"))
        .field(LIMPA_TEXTO(row.text("HISTORICO")));
}

}  // namespace

// The entity prefix names A.UG, the entity column of CONDIA_TCE, which both halves of the union
// read.
void GERA_I200(Run& run) {
    writeDataRegister(run, {.description = "I200 - Lançamento Contábil",
                            .block = Block::I,
                            .entityPrefix = " AND A.UG = ",
                            .sql = sqlI200,
                            .row = linhaI200});
}

namespace {

// clang-format off
std::string sqlI250(const Run&, const std::string&) {
    // Ignores the run and the entity condition. The outer list skips accounts whose fifth and
    // sixth characters are "00" and rows with IE 35 or 36. The subquery sums debit minus credit,
    // with nulls read as zero, over every CONDIA_TCE row of the account up to 31 December of
    // CADCLI.MEXER.
    return "select M.BALCO,        "
             "(select sum(coalesce(A.DEBIT, 0) - coalesce(A.CREDI, 0))         "
              "from CONDIA_TCE A         "
              "where A.BALCO = M.BALCO and               "
                    "A.DATAE <= ('31.12.' ||(select CADCLI.MEXER                                       from CADCLI))) "
             "as \"SALDO_FINAL\" "
           "from CONDIA_TCE M "
           "where substring(M.BALCO from 5 for 2) <> '00' and       (M.IE <> 35) and       (M.IE <> 36) "
           "group by M.BALCO "
           "order by M.BALCO";
}
// clang-format on

void linhaI250(RegisterRow& row) {
    // The period field is "12" followed by mexer. The balance is written as an absolute value, and
    // its sign goes only into indicadorDebitoCredito's field.
    const Amount saldo = row.amountOf("SALDO_FINAL");
    row.field("12" + row.run().mexer())
        .field(CompletaZeros(row.text("BALCO"), 6))
        .field(saldo.abs())
        .field(indicadorDebitoCredito(saldo));
}

}  // namespace

// No entity prefix is given, and sqlI250 takes no entity condition.
void GERA_I250(Run& run) {
    writeDataRegister(run, {.description = "I250 - Saldos das contas de resultado antes do Encerramento",
                            .block = Block::I,
                            .sql = sqlI250,
                            .row = linhaI250});
}

}  // namespace manad
