// The messages of errors of no known kind, recognised by the words of their text.

#include "common/Text.h"
#include "data/errors/MessageCutting.h"

namespace manad::errors::detail {

namespace {

constexpr std::string_view kTableUnknown = "TABLE UNKNOWN";
constexpr long long kLongestColumnName = 19999;

}  // namespace

UserMessage genericChecks(std::string_view message) {
    const std::string upper = common::inCapitals(message);
    const std::string CR = "\r";

    if (contains(upper, kTableUnknown)) {
        // The server names the table on the line after the phrase.
        const auto t = static_cast<long long>(pos(kTableUnknown, upper));
        const std::string table =
            copyUntil(message, t + static_cast<long long>(kTableUnknown.size()) + 1, '\n');
        return structureError(
            "A Tabela \"" + table + "\" não foi encontrada no banco de dados !! " + CR +
            "Atualize a estrutura dos arquivos!!!" + CR +
            "Como: \"Módulo Principal\"- Menu \"Utilitarios\"-\"Atualização da Base de Dados\" !!!" + CR +
            CR +
            "Caso a atualização não resolver o problema, atualize a \"Definição das tabelas\"-\"TABDEF\" "
            "pelo "
            "atualizador automático ou pela internet no site. ");
    }
    if (contains(upper, "COLUMN UNKNOWN")) {
        const auto u = static_cast<long long>(pos("UNKNOWN", upper));
        const std::string column = copyUntil(copy(message, u + 8, kLongestColumnName), 1, '\n');
        return structureError(
            "O Campo \"" + column + "\" não foi encontrado na tabela !! " + CR +
            "Atualize a estrutura dos arquivos!!!" + CR +
            "Como: \"Módulo Principal\"- Menu \"Utilitarios\"-\"Atualização da Base de Dados\" !!!" + CR +
            CR +
            "Caso a atualização não resolver o problema, atualize a \"Definição das tabelas\"-\"TABDEF\" "
            "através do "
            "módulo \"atualizador automático via internet\" ou pelo site.");
    }
    if (contains(upper, "UNABLE TO COMPLETE")) return connectionFailure(message);
    return attention("O seguinte erro ocorreu..." + CR + "Erro:" + std::string(message));
}

}  // namespace manad::errors::detail
