// Block L, COFIS 34/2012 layout: revenue and expense balances.
#include "manad/blockL/BalancesCofis.h"
#include "common/Text.h"

#include "manad/Register.h"
#include "manad/Run.h"
#include "manad/Text.h"
#include "manad/blockL/BalancesSrp.h"
#include "manad/blockL/BlockL.h"
#include "manad/blockL/Frame.h"

#include <fmt/format.h>

#include <string>

namespace manad {

// Renumbers a code that repeats the previous one. For example, three rows of "1112010100" followed
// by "1113" give "1112010100", "1112010101", "1112010102", "1113". A repeated code shorter than
// two characters is replaced entirely by the count.
std::string RenumeracaoReceita::proximo(std::string_view code) {
    std::string out(code);
    if (code == m_anterior) {
        ++m_repeticoes;
        out = std::string(code.substr(0, code.size() >= 2 ? code.size() - 2 : 0)) +
              fmt::format("{:02d}", m_repeticoes);
    } else {
        m_repeticoes = 0;
    }
    // The next row compares with this row's own code, not with what was written for it.
    m_anterior = code;
    return out;
}

// The renumbering object lives only for this call, so each run of the writer starts counting
// afresh. The row lambda holds it by reference.
void GERA_L200_COFIS(Run& run) {
    // One renumbering per run of the writer: rows of equal codes arrive one after the other.
    RenumeracaoReceita renumeracao;
    writeDataRegister(run, {.description = "L200 - Tabela do Balancete da Receita",
                            .block = Block::L,
                            .entityPrefix = kEntidadeReceita,
                            .sql =
                                [&run](const Run& r, const std::string& filtroEntidade) {
                                    // The revenue level is read from the database when the query
                                    // is built, and it picks which code and name columns the query
                                    // returns.
                                    return sqlBalanceteReceita(r, filtroEntidade,
                                                               RETORNA_NIVEL_RECEITA(run.database()));
                                },
                            .row =
                                [&renumeracao](RegisterRow& row) {
                                    const std::string codre = row.text("CODRE");
                                    // The indicator is taken from the stored code, dots included,
                                    // before renumbering, so a renumbered code keeps its original
                                    // indicator.
                                    const std::string_view indicador = indicadorReceita(codre);
                                    // Renumbering compares dot-free codes, so two stored codes
                                    // that differ only in their dots count as a repeat.
                                    const std::string code = renumeracao.proximo(semPontos(codre));
                                    row.field(row.run().mexer())
                                        .field(code)
                                        .field(row.text("EMPRESA"))
                                        .field(row.amount("MES"))
                                        .field(row.text("VINCULO"))
                                        .field(LIMPA_TEXTO(row.text("NOME")))
                                        .field("A")
                                        .field(indicador);
                                }});
}

void GERA_L250_COFIS(Run& run) {
    writeDataRegister(run, {.description = "L250 - Tabela do Balancete da Despesa",
                            .block = Block::L,
                            .entityPrefix = kEntidadeBalancete,
                            .sql = sqlBalanceteDespesa,
                            .row = [](RegisterRow& row) {
                                // Has fewer fields than the SRP line: no sub-programme,
                                // allocation, change slots or payments. CATEC loses its dots and
                                // is then trimmed.
                                row.field(row.run().mexer())
                                    .field(row.text("EMPRESA"))
                                    .field(row.text("UNIDADE"))
                                    .field(row.text("FUNCAO"))
                                    .field(row.text("SUBFUNCAO"))
                                    .field(row.text("PROGRAMA"))
                                    .field(row.text("PROJATIV"))
                                    .field(row.text("DESDOBRO"))
                                    .field(common::trimmed(semPontos(row.text("CATEC"))))
                                    .field(row.text("VINCULO"))
                                    .field(row.amount("EMPMES"))
                                    .field(row.amount("LIQMES"));
                            }});
}

}  // namespace manad
