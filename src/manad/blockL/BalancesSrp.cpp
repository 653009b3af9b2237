// Block L, IN SRP 12/2006 layout: revenue and expense balances; the revenue level and the
// two balance queries, which the COFIS 34/2012 layout shares.
#include "manad/blockL/BalancesSrp.h"
#include "common/Text.h"

#include "manad/Register.h"
#include "manad/Run.h"
#include "manad/Text.h"
#include "manad/blockL/BlockL.h"
#include "manad/blockL/Frame.h"

#include <string>

namespace manad {

// The first query sits in its own scope, so its result set is released before CADCLI is read.
// Either query returning no row keeps level 8. For example, NIVEL_RECEITA 12 gives 9, 8 gives 8,
// and null gives 8.
int RETORNA_NIVEL_RECEITA(db::Database& database) {
    {
        auto rows = database.query("select * from getnovoementarioreceita");
        if (!rows->next()) return 8;
        // Only the exact text "N" stops here. Any other value goes on to the installation's level.
        if (valueText(rows->value(rows->columnIndex("novoementario"))) == "N") return 8;
    }
    auto rows = database.query("SELECT NIVEL_RECEITA FROM CADCLI");
    if (!rows->next()) return 8;
    const db::Value& nivel = rows->value(rows->columnIndex("NIVEL_RECEITA"));
    // An installation that never chose a level reads as 0, which keeps level 8.
    const std::int64_t n = nivel.isNull() ? 0 : valueInteger(nivel);
    return n >= 9 ? 9 : 8;
}

// The level selects the column pair. For example, level 9 reads A.N9 and A.NOME9. Rows with a null
// code or a zero month amount, and extra-budget rows, are excluded. The entity condition follows
// "A.MES <> 0", so it has to be empty or start with AND.
std::string sqlBalanceteReceita(const Run& r, const std::string& filtroEntidade, int level) {
    const std::string n = std::to_string(level);
    // clang-format off
    return "SELECT   R.EMPRESA,   A.N" + n + " AS CODRE,   A.NOME" + n + " AS NOME,   "
             "(R.VINGRUPO||R.VINCODIGO) AS VINCULO,   sum(A.ORCADA_INICIAL) AS \"ORCADA_INICIAL\",   "
             "sum(A.MES) as \"MES\" "
           "FROM   RECEITA_NIVEL(" + r.dataIniSQL() + "," + r.dataFimSQL() + ") A   "
             "INNER JOIN RECDIS R ON R.FICHA = A.FICHA "
           "WHERE   R.EXTRA = 'N'   AND NOT A.N" + n + " IS NULL   AND A.MES <> 0 " + filtroEntidade +
           "GROUP BY R.EMPRESA, A.N" + n + ", A.NOME" + n + ", R.VINGRUPO, R.VINCODIGO ";
    // clang-format on
}

// Groups by allocation, CATEC and ESPECIAL. VINCULO is the constant '000000' for every row. The
// entity condition is placed between the join and GROUP BY.
std::string sqlBalanceteDespesa(const Run& r, const std::string& filtroEntidade) {
    // clang-format off
    return "SELECT D.EMPRESA, (D.PODER||D.ORGAO) AS UNIDADE, D.FUNCAO, D.SUBFUNCAO, D.PROGRAMA, D.PROJATIV, "
             "D.DESDOBRO, N.CATEC, '000000' AS VINCULO, SUM(N.DOTAC) AS DOTAC, SUM(N.ALTDO) AS ALTDO, "
             "SUM(N.EMPMES) AS EMPMES, SUM(N.LIQMES) AS LIQMES, SUM(N.PAGOMES) AS PAGOMES, D.ESPECIAL "
           "FROM DESPESA_NIVEL(" + r.dataIniSQL() + "," + r.dataFimSQL() + ") N "
             "INNER JOIN DESDIS D ON D.FICHA = N.FICHA " + filtroEntidade +
           "GROUP BY D.EMPRESA, D.PODER, D.ORGAO, D.FUNCAO, D.SUBFUNCAO, D.PROGRAMA, D.PROJATIV, D.DESDOBRO, "
             "N.CATEC, D.ESPECIAL";
    // clang-format on
}

// Looks at indices 10 and 11 of the dotted code. A 12-character code ending in "00" gives "4",
// while a 10-character code such as "1112010100" gives "5".
std::string_view indicadorReceita(std::string_view codre) {
    return codre.size() >= 12 && codre.substr(10, 2) == "00" ? "4" : "5";
}

// For example, a change of 500 with ESPECIAL "es" fills index 1, and a change of -200 or 0 fills
// index 3. Indices here are zero-based, one less than the slot numbers in the header.
std::array<std::string, 4> slotsAlteracao(const Amount& altdo, std::string_view especial,
                                          char decimalSeparator) {
    const std::string zero(kZeroFixo);
    std::array<std::string, 4> slots{zero, zero, zero, zero};
    // Zero and negative changes keep this default, whatever ESPECIAL says.
    std::size_t slot = 3;
    if (altdo.sign() > 0) {
        std::string kind(especial);
        // Only ASCII lowercase letters are raised, so "es", "Es" and "ES" all match.
        for (char& c : kind) {
            if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
        }
        slot = kind == "ES" ? 1 : kind == "EX" ? 2 : 0;
    }
    // Only one slot receives the formatted change, using the run's decimal separator. The other
    // three keep kZeroFixo.
    slots[slot] = altdo.format(decimalSeparator);
    return slots;
}

// Unlike COFIS, codes are not renumbered, and the initial budget is written before the month
// amount.
void GERA_L200_SRP(Run& run) {
    writeDataRegister(run, {.description = "L200 - Tabela do Balancete da Receita",
                            .block = Block::L,
                            .entityPrefix = kEntidadeReceita,
                            .sql =
                                [&run](const Run& r, const std::string& filtroEntidade) {
                                    return sqlBalanceteReceita(r, filtroEntidade,
                                                               RETORNA_NIVEL_RECEITA(run.database()));
                                },
                            .row =
                                [](RegisterRow& row) {
                                    const std::string codre = row.text("CODRE");
                                    row.field(row.run().mexer())
                                        .field(semPontos(codre))
                                        .field(row.text("EMPRESA"))
                                        .field(row.amount("ORCADA_INICIAL"))
                                        .field(row.amount("MES"))
                                        .field(row.text("VINCULO"))
                                        .field(LIMPA_TEXTO(row.text("NOME")))
                                        .field("A")
                                        .field(indicadorReceita(codre));
                                }});
}

void GERA_L250_SRP(Run& run) {
    writeDataRegister(run, {.description = "L250 - Tabela do Balancete da Despesa",
                            .block = Block::L,
                            .entityPrefix = kEntidadeBalancete,
                            .sql = sqlBalanceteDespesa,
                            .row = [](RegisterRow& row) {
                                // The decimal separator comes from the run's settings for each
                                // row, and only the change slots use it.
                                const char separator = row.run().settings().decimalSeparator;
                                const auto slots =
                                    slotsAlteracao(row.amountOf("ALTDO"), row.text("ESPECIAL"), separator);
                                // ALTDO is written both in full and split across the four slots
                                // that follow. The three kZeroFixo fields are fixed zeros.
                                row.field(row.run().mexer())
                                    .field(row.text("EMPRESA"))
                                    .field(row.text("UNIDADE"))
                                    .field(row.text("FUNCAO"))
                                    .field(row.text("SUBFUNCAO"))
                                    .field(row.text("PROGRAMA"))
                                    .field("0")  // the one sub-programme L600 declares
                                    .field(row.text("PROJATIV"))
                                    .field(row.text("DESDOBRO"))
                                    .field(common::trimmed(semPontos(row.text("CATEC"))))
                                    .field(row.text("VINCULO"))
                                    .field(row.amount("DOTAC"))
                                    .field(row.amount("ALTDO"))
                                    .field(slots[0])
                                    .field(slots[1])
                                    .field(slots[2])
                                    .field(slots[3])
                                    .field(kZeroFixo)
                                    .field(kZeroFixo)
                                    .field(row.amount("EMPMES"))
                                    .field(row.amount("LIQMES"))
                                    .field(row.amount("PAGOMES"))
                                    .field(kZeroFixo);
                            }});
}

}  // namespace manad
