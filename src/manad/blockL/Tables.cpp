// Budget classification tables of block L. Both layouts share every writer here except
// L400, whose entity-kind code and entity condition differ, and L600, which only the
// IN SRP layout has.
#include "manad/blockL/Tables.h"

#include "common/Text.h"
#include "manad/Register.h"
#include "manad/Run.h"
#include "manad/Text.h"
#include "manad/blockL/BlockL.h"
#include "manad/blockL/Frame.h"

#include <cstdint>
#include <string>

namespace manad {
namespace {

enum class Layout { Srp, Cofis };

// Year, code and name: the shape of L350, L450, L500 and L550.
void writeCodeTable(Run& run, std::string_view description, std::string sql, std::string_view codeColumn) {
    // The query text is captured by move and returned as is: the lambda ignores the run and the
    // entity filter it is given, so these tables come out the same for any period or entity.
    writeDataRegister(
        run, {.description = description,
              .block = Block::L,
              .sql = [sql = std::move(sql)](const Run&, const std::string&) { return sql; },
              .row =
                  [codeColumn](RegisterRow& row) {
                      // Three fields per line: the run's mexer value, the column named by
                      // codeColumn, then NOME, so every query passed in must return a column
                      // called NOME.
                      row.field(row.run().mexer()).field(row.text(codeColumn)).field(row.text("NOME"));
                  }});
}

void writeL350(Run& run) {
    // There is no ORDER BY, so entities come in whatever order the database returns them.
    writeCodeTable(run, "L350 - Tabela de Orgão", "SELECT EMPRESA, NOME FROM TABEMPRESA", "EMPRESA");
}

// The layouts give the entity kinds they have no code for different catch-all codes.
std::string entityKind(std::int64_t tipo, Layout layout) {
    // Suite kinds 1 to 3 keep their number, padded to two digits; 5, 6, 7 and 8 become "07", "08",
    // "10" and "05". Anything else falls through, including 4 and the 0 used for a NULL TIPO. For
    // example, tipo 4 gives "12" under IN SRP and "14" under COFIS.
    switch (tipo) {
        case 1:
            return "01";
        case 2:
            return "02";
        case 3:
            return "03";
        case 5:
            return "07";
        case 6:
            return "08";
        case 7:
            return "10";
        case 8:
            return "05";
        default:
            return layout == Layout::Srp ? "12" : "14";
    }
}

// clang-format off
std::string sqlL400(const Run&, const std::string& filtroEntidade) {
    // DISTINCT turns the many allocations of one unit into one line per entity and unit. The
    // entity condition, when there is one, follows the power test, which is why kEntidadeDotacao
    // starts with AND.
    return "SELECT DISTINCT   DESDIS.EMPRESA,   (DESDIS.PODER||DESDIS.ORGAO) AS UNIDADE,   TABORGAO.NOME,   "
             "TABEMPRESA.TIPO,   TABEMPRESA.CGC "
           "FROM    DESDIS   "
             "INNER JOIN TABORGAO ON DESDIS.PODER = TABORGAO.PODER AND DESDIS.ORGAO = TABORGAO.ORGAO   "
             "INNER JOIN TABEMPRESA ON TABEMPRESA.EMPRESA = DESDIS.EMPRESA "
           "WHERE   TABORGAO.PODER <> '99' " + filtroEntidade;
}
// clang-format on

void writeL400(Run& run, Layout layout) {
    writeDataRegister(run, {.description = "L400 - Tabela de Unidade Orçamentaria",
                            .block = Block::L,
                            // Only COFIS narrows the units to the chosen entity.
                            .entityPrefix = layout == Layout::Cofis ? kEntidadeDotacao : std::string_view{},
                            .sql = sqlL400,
                            .row = [layout](RegisterRow& row) {
                                // A NULL TIPO is read as 0 rather than converted, so it reaches
                                // the catch-all code instead of throwing.
                                const std::int64_t tipo =
                                    row.value("TIPO").isNull() ? 0 : row.integer("TIPO");
                                const std::string kind = entityKind(tipo, layout);
                                // Power and organ codes are zero-padded text; the file wants the number.
                                const std::string unit = std::to_string(row.integer("UNIDADE"));
                                row.field(row.run().mexer())
                                    .field(row.text("EMPRESA"))
                                    .field(unit)
                                    .field(row.text("NOME"))
                                    .field(kind)
                                    .field(row.digits("CGC"));
                            }});
}

// The INTEGER cast drops leading zeros, so "04" is written as 4. Names are cut to 60 characters to
// fit the VARCHAR(60).
void writeL450(Run& run) {
    // clang-format off
    writeCodeTable(run, "L450 - Tabela da Função",
                   "SELECT DISTINCT   CAST(FUNCAO AS INTEGER) AS \"FUNCAO\",   CAST(SUBSTRING(NOME FROM 1 FOR 60) AS VARCHAR(60)) AS \"NOME\" "
                   "FROM   TABFUNCAO "
                   "ORDER BY FUNCAO",
                   "FUNCAO");
    // clang-format on
}
// The correlated subquery picks one name per integer code. Spellings such as "01" and "1"
// therefore share a name, and DISTINCT merges them into a single line; with their own names they
// would give two lines for one number.
void writeL500(Run& run) {
    // clang-format off
    writeCodeTable(run, "L500 - Tabela da Sub-Função",
                   "SELECT DISTINCT   CAST(A.SUBFUNCAO AS INTEGER) AS \"SUBFUNCAO\",   "
                     "(SELECT FIRST 1 B.NOME FROM TABSUBFUNCAO B "
                      "WHERE CAST(B.SUBFUNCAO AS INTEGER) = CAST(A.SUBFUNCAO AS INTEGER)) AS \"NOME\" "
                   "FROM   TABSUBFUNCAO A "
                   "ORDER BY CAST(A.SUBFUNCAO AS INTEGER)",
                   "SUBFUNCAO");
    // clang-format on
}
// Unlike L450 and L500, the programme code is written as stored, with no cast.
void writeL550(Run& run) {
    // clang-format off
    writeCodeTable(run, "L550 - Tabela de Programas",
                   "SELECT PROGRAMA, NOME "
                   "FROM TABPROGRAMA "
                   "ORDER BY PROGRAMA",
                   "PROGRAMA");
    // clang-format on
}
}  // namespace

// Worked cases: " 001 " trims to "001", which is all digits, and its first non-zero is the last
// character, a '1', so "01". "10" fails because its first non-zero is not last, giving "02". "0"
// fails because there is no non-zero at all, also "02".
std::string tipoProjetoAtividade(std::string_view tipo, std::string_view projativ) {
    const std::string kind = common::trimmed(tipo);
    if (!kind.empty() && common::allDigits(kind)) {
        return kind.find_first_not_of('0') == kind.size() - 1 && kind.back() == '1' ? "01" : "02";
    }
    // Clearing bit 0x20 turns an ASCII lower-case letter into a capital, so "projeto" and
    // "Projeto" both give 'P'. An empty kind gives '\0', which matches neither letter.
    const char first = kind.empty() ? '\0' : static_cast<char>(kind[0] & ~0x20);  // ASCII capital
    if (first == 'P') return "01";
    if (first == 'A') return "02";
    const std::string code = common::trimmed(projativ);
    // Fallback on PROJATIV: "1023" gives "01"; "2001" or a blank code gives "02".
    return !code.empty() && code[0] == '1' ? "01" : "02";
}

namespace {

// clang-format off
std::string sqlL650(const Run&, const std::string&) {
    // TIPO comes from the allocation with the lowest FICHA that uses the project or activity. With
    // no allocation the subquery yields NULL, leaving the choice to PROJATIV. The run and the
    // entity filter are not used.
    return std::string(
        "SELECT DISTINCT   P.PROJATIV,   P.NOME,   "
          "(SELECT FIRST 1 DESDIS.TIPO FROM DESDIS "
           "WHERE DESDIS.PROJATIV = P.PROJATIV ORDER BY DESDIS.FICHA) AS TIPO "
        "FROM   TABPROJATIV P "
        "WHERE   P.NOME <> ''");
}
// clang-format on

void writeL650(Run& run) {
    writeDataRegister(
        run, {.description = "L650 - Tabela de Projeto e Atividade",
              .block = Block::L,
              .sql = sqlL650,
              .row = [](RegisterRow& row) {
                  // The query already leaves out names that the database compares equal to ''
                  // (blanks only, for Firebird); the check keeps the field filled should any pass.
                  const std::string nome = row.text("NOME");
                  // A blank name becomes "NAO INFORMADO"; any other name loses its accents and
                  // line breaks before it is written.
                  const std::string name = Vazio(nome) ? "NAO INFORMADO" : TiraQuebras(TiraAcentos(nome));
                  const std::string kind = tipoProjetoAtividade(row.text("TIPO"), row.text("PROJATIV"));
                  row.field(row.run().mexer())
                      .field(TiraQuebras(TiraAcentos(row.text("PROJATIV"))))
                      .field(name)
                      .field(kind);
              }});
}

// "4" for an element whose detail (characters 11 and 12 of the dotted code) is "00".
std::string elementIndicator(std::string_view catec) {
    // Indexes 10 and 11 assume the dotted code. "3.3.90.30.00" is 12 characters with "00" there,
    // so it gives "4". "3.3.90.30.01" gives "5", and so does any code shorter than 12 characters.
    return catec.size() >= 12 && catec[10] == '0' && catec[11] == '0' ? "4" : "5";
}

// clang-format off
std::string sqlL700(const Run& r, const std::string&) {
    // The first half takes the expense elements of the period's commitments; the second takes
    // those DESPESA_NIVEL returns for the same dates. Plain UNION merges a code found in both
    // halves into one line, since both halves cast and name the columns alike. The entity filter
    // is not used.
    return "SELECT DISTINCT   CAST(A.CATEC AS VARCHAR(12)) AS \"CATEC\",   "
             "CAST(SUBSTRING(COALESCE(T.NOME, 'SEM DENOMINAÇÃO') FROM 1 FOR 60) AS VARCHAR(60)) AS \"NOME\",   "
             "CAST('A' AS VARCHAR(1)) AS \"TIPO\"  "
           "FROM   DESPES A   "
             "INNER JOIN DESDIS B ON B.FICHA = A.FICHA   "
             "LEFT  JOIN TABCATEC T ON T.CATEC = A.CATEC "
           "WHERE   B.EXTRA = 'N'   AND (A.DATAE >= " + r.dataIniSQL() + " AND A.DATAE <= " + r.dataFimSQL() + ")  "
           "UNION  "
           "SELECT DISTINCT   CAST(N.CATEC AS VARCHAR(12)) AS \"CATEC\",   "
             "CAST(SUBSTRING(COALESCE(U.NOME, 'SEM DENOMINAÇÃO') FROM 1 FOR 60) AS VARCHAR(60)) AS \"NOME\",   "
             "CAST('A' AS VARCHAR(1)) AS \"TIPO\" "
           "FROM   DESPESA_NIVEL(" + r.dataIniSQL() + "," + r.dataFimSQL() + ") N   "
             "INNER JOIN DESDIS B ON B.FICHA = N.FICHA   "
             "LEFT  JOIN TABCATEC U ON U.CATEC = N.CATEC "
           "ORDER BY 1 ";
}
// clang-format on

void writeL700(Run& run) {
    writeDataRegister(run, {.description = "L700 - Tabela de Rubrica",
                            .block = Block::L,
                            .sql = sqlL700,
                            .row = [](RegisterRow& row) {
                                const std::string catec = row.text("CATEC");
                                // The indicator must be computed from the dotted text read above;
                                // once semPontos removes the dots, positions 10 and 11 no longer
                                // hold the detail digits.
                                const std::string indicator = elementIndicator(catec);
                                row.field(row.run().mexer())
                                    .field(semPontos(catec))
                                    .field(row.text("NOME"))
                                    .field(row.text("TIPO"))
                                    .field(indicator);
                            }});
}

}  // namespace

void GERA_L350_SRP(Run& run) {
    writeL350(run);
}
void GERA_L350_COFIS(Run& run) {
    writeL350(run);
}
// The only pair whose bodies differ: the layout argument changes both the catch-all kind code and
// whether L400 is narrowed to the chosen entity.
void GERA_L400_SRP(Run& run) {
    writeL400(run, Layout::Srp);
}
void GERA_L400_COFIS(Run& run) {
    writeL400(run, Layout::Cofis);
}
void GERA_L450_SRP(Run& run) {
    writeL450(run);
}
void GERA_L450_COFIS(Run& run) {
    writeL450(run);
}
void GERA_L500_SRP(Run& run) {
    writeL500(run);
}
void GERA_L500_COFIS(Run& run) {
    writeL500(run);
}
void GERA_L550_SRP(Run& run) {
    writeL550(run);
}
void GERA_L550_COFIS(Run& run) {
    writeL550(run);
}

void GERA_L600_SRP(Run& run) {
    // The "0" here is the same fixed sub-programme code that GERA_L050_SRP writes in every L050
    // line, so the two registers agree.
    writeFixedRegister(run, "L600 - Tabela de Sub-Programas", Block::L, {run.mexer(), "0", "GERAL"});
}

void GERA_L650_SRP(Run& run) {
    writeL650(run);
}
void GERA_L650_COFIS(Run& run) {
    writeL650(run);
}
void GERA_L700_SRP(Run& run) {
    writeL700(run);
}
void GERA_L700_COFIS(Run& run) {
    writeL700(run);
}

}  // namespace manad
