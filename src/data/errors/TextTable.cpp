// The messages of dataset and data-access library errors, recognised by their English text.

#include "common/Text.h"
#include "data/errors/MessageCutting.h"

namespace manad::errors::detail {

namespace {

constexpr std::string_view CR = "\r";

// "<dataset>: Field '<name>' ...": the dataset before ": ", the name between apostrophes.
std::string datasetBeforeField(std::string_view message) {
    return copy(message, 1, static_cast<long long>(pos("Field", message)) - 3);
}
std::string quotedFieldName(std::string_view message) {
    return copyUntil(message, static_cast<long long>(pos("Field", message)) + 7, '\'');
}

// "<value> is not a valid value for field '<name>'. The allowed range is <min> to <max>"
std::string rangeMessage(std::string_view message) {
    const auto a = static_cast<long long>(pos("is not a valid value for field", message));
    const auto b = static_cast<long long>(pos("The allowed range is", message));
    const auto c = static_cast<long long>(pos("to", message));
    const std::string value = common::trimmed(copy(message, 1, a - 1));
    std::string field = common::trimmed(copy(message, a + 32, b - a - 35));
    const std::string minimum = common::trimmed(copy(message, b + 20, c - 1 - (b + 20) + 1));
    const std::string maximum = common::trimmed(copy(message, c + 2, static_cast<long long>(message.size())));
    if (field == "PercConsumo")
        field = "Percentual de Consumo";
    else if (field == "PercPerda")
        field = "Percentual da Perda";
    return "O Valor Informado de: <" + value + "%> é Inválido!!  O Valor do Campo  <" + field +
           ">  deve estar entre  <" + minimum + ">  e  <" + maximum + "%>";
}

}  // namespace

std::optional<UserMessage> textTable(std::string_view message) {
    const std::string upper = common::inCapitals(message);
    const std::string text(message);
    auto has = [&](std::string_view what) { return contains(message, what); };

    if (has("Field") && contains(upper, "NOT FOUND"))
        return structureError(
            "O Campo \"" + quotedFieldName(message) + "\" não foi encontrado na tabela " +
            datasetBeforeField(message) + "!! " + std::string(CR) + "Atualize a estrutura dos arquivos!!!" +
            std::string(CR) +
            "Como: \"Módulo Principal\"- Menu \"Utilitarios\"-\"Atualização da Base de Dados\" !!!" +
            std::string(CR) + std::string(CR) +
            "Caso a atualização não resolver o problema, atualize a \"Definição das tabelas\"-\"TABDEF\" "
            "pelo "
            "\"ATUALIZADOR AUTOMÁTICO\" ou pela internet no site.");
    if (has("Field") && contains(upper, "IS NOT OF THE EXPECTED TYPE"))
        return structureError("O Tipo do Campo \"" + quotedFieldName(message) + "\" foi modificado !!  " +
                              std::string(CR) + "Atualize a estrutura dos arquivos!!!" + std::string(CR) +
                              "Entre no \"Módulo Principal\"- Menu \"Utilitarios\"-\"Correção da Base de "
                              "Dados\" - \"Correção da "
                              "Estrutura\"!!!" +
                              std::string(CR) + std::string(CR) +
                              "Caso a atualização não resolver o problema, atualize a \"Definição das "
                              "tabelas\" pela internet no site.");
    if (message == "Key violation") {
        UserMessage m = attention("Não foi possível inserir este Registro. Violação de Chave!!");
        m.icon = MessageIcon::Warning;
        return m;
    }
    if (message == "Master has detail records. Cannot delete or modify.")
        return attention("Não é possivel deletar este registro." + std::string(CR) +
                         "Está sendo utilizado em outro(s) cadastro(s)." + std::string(CR) + std::string(CR) +
                         "Verifique e tente novamente...");
    if (has("a valid date")) return attention("Data inválida, favor redigitá-la.");
    if (has("must have a value")) {
        const auto m = static_cast<long long>(pos("must have a value", message));
        return attention("O Campo " + copy(message, 7, m - 8) + " deve ser preenchido!!");
    }
    if (has("Record locked by another user"))
        return attention("Acesso ao registro foi negado." + std::string(CR) + std::string(CR) +
                         "O mesmo esta em uso por outro usuário." + std::string(CR) + std::string(CR) +
                         "Verifique, ou tente mais tarde.");
    if (message == "Record/Key deleted") return attention("Este registro foi excluído por outro usuário!!");
    if (has("Field value required")) {
        const auto q = static_cast<long long>(pos("Field:", message));
        return attention("O Campo " + copy(message, q + 7, q + 27) + " deve ser preenchido!!");
    }
    if (message == "Cannot perform this operation on a closed dataset")
        return attention("Um Arquivo utilizado por esta janela não está Aberto!!");
    if (has("There is no default printer currently selected"))
        return attention("ATENÇÃO! Não existe impressora instala ou definida como padrão.");
    if (has("Table does not exist")) {
        const auto f = static_cast<long long>(pos("File:", message));
        return attention("O Arquivo não existe. -> " +
                         copy(message, f + 6, static_cast<long long>(message.size())));
    }
    if (has("Dataset not in edit or insert mode"))
        return attention("O Arquivo não está em modo edição ou inserção!!");
    if (has("Cannot focus a disable"))
        return attention("Não é possível focar uma janela invisível ou inexistente!!");
    if (has("empty dataset")) return attention("Operação inválida em uma tabela vazia!!");
    if (has("Circular datalinks are not")) return attention("Ocorreu um Circular Datalink!!");
    if (has("is not a valid floating point")) return attention("Número inválido favor redigitá-lo!");
    if (has("Key violation"))
        return attention("Violação de chave primária! Código já existe! Verifique! " + std::string(CR) +
                         text);
    if (has("Invalid input value."))
        return attention(
            "Conteúdo do campo informado Inválido!! Após [Ok], Pressione [Esc] para retornar o conteúdo "
            "anterior");
    if (has("is not a valid value for field")) return attention(rangeMessage(message));
    if (contains(upper, "UNABLE TO COMPLETE")) return connectionFailure(message);
    if (!message.empty()) return attention(text);
    return std::nullopt;
}

}  // namespace manad::errors::detail
