#include "manad/compare/RegisterKeys.h"

#include <algorithm>

namespace manad::compare {
namespace {

// Where both layouts carry a register, the key fields have the same names in the same order,
// so a commitment of an IN SRP file meets the same commitment of a COFIS file. The exercise
// year is left out of every key: two years' files then line up code by code.
const std::vector<RegisterKey>& common() {
    static const std::vector<RegisterKey> table = {
        {"0000",
         {},
         false,
         {"nome", "CNPJ", "", "", "", "UF", "", "código do município", "", "", "indicador", "data inicial",
          "data final", "versão do leiaute", "finalidade", "indicador"}},
        {"0001", {}, false, {"indicador"}},
        {"0050",
         {3},
         false,
         {"nome do contabilista", "CNPJ", "CPF", "CRC", "data inicial", "data final", "endereço", "", "",
          "bairro", "CEP", "UF", "", "", "telefone", "fax", ""}},
        {"0100",
         {},
         false,
         {"nome da empresa", "função do contato", "data", "", "CNPJ", "CPF", "telefone", "fax", "e-mail"}},
        {"0990", {}, false, {"quantidade de linhas"}},
        {"I001", {}, false, {"indicador"}},
        {"I005", {3}, false, {"tipo", "conta"}},
        {"I050",
         {6},
         false,
         {"data de atualização", "natureza", "tipo da conta", "nível", "conta", "conta superior",
          "nome da conta"}},
        {"I100", {3}, false, {"data de atualização", "centro de custo", "descrição"}},
        {"I150",
         {2, 3},
         false,
         {"conta", "mês/ano", "saldo inicial", "indicador do saldo inicial", "débitos", "créditos",
          "saldo final", "indicador do saldo final"}},
        {"I200",
         {9},
         true,
         {"data", "conta", "centro de custo", "", "valor", "D/C", "número de arquivamento", "lançamento",
          "indicador do lançamento", "histórico"}},
        {"I250", {3, 2}, false, {"mês/ano", "conta", "saldo", "D/C"}},
        {"I990", {}, false, {"quantidade de linhas"}},
        {"K001", {}, false, {"indicador"}},
        {"K990", {}, false, {"quantidade de linhas"}},
        {"L001", {}, false, {"indicador"}},
        {"L100", {2, 3}, false, {"empenho", "liquidação", "data", "valor", "D/C", "histórico"}},
        {"L180", {2, 4}, false, {"empenho", "evento", "pagamento", "conta", "D/C", "valor"}},
        {"L350", {3}, false, {"exercício", "entidade", "nome"}},
        {"L400", {3, 4}, false, {"exercício", "entidade", "unidade", "nome", "tipo", "CNPJ"}},
        {"L450", {3}, false, {"exercício", "função", "nome"}},
        {"L500", {3}, false, {"exercício", "subfunção", "nome"}},
        {"L550", {3}, false, {"exercício", "programa", "nome"}},
        {"L600", {3}, false, {"exercício", "subprograma", "nome"}},
        {"L650", {3}, false, {"exercício", "projeto/atividade", "nome", "tipo"}},
        {"L700", {3}, false, {"exercício", "elemento", "nome", "tipo", "indicador"}},
        {"L800",
         {5, 3},
         false,
         {"exercício", "elemento", "fornecedor", "empenho", "elemento da obra", "histórico"}},
        {"L990", {}, false, {"quantidade de linhas"}},
        {"9001", {}, false, {"indicador"}},
        {"9900", {2}, false, {"registro", "quantidade de linhas"}},
        {"9990", {}, false, {"quantidade de linhas"}},
        {"9999", {}, false, {"quantidade de linhas"}},
    };
    return table;
}

const std::vector<RegisterKey>& srp() {
    static const std::vector<RegisterKey> table = {
        // A commitment has a line per reinforcement and per annulment ("C"), all under its number.
        {"L050",
         {2, 12},
         true,
         {"entidade", "unidade", "função", "subfunção", "programa", "subprograma", "projeto/atividade",
          "elemento", "vínculo", "", "empenho", "data", "valor", "D/C", "fornecedor", "histórico"}},
        {"L150",
         {2, 3},
         false,
         {"empenho", "pagamento", "data", "valor", "D/C", "histórico", "elemento", "unidade", "", ""}},
        {"L200",
         {3, 4},
         false,
         {"exercício", "receita", "entidade", "previsão inicial", "valor do mês", "vínculo", "nome", "tipo",
          "indicador"}},
        {"L250",
         {3, 4, 5, 6, 7, 9, 10, 11},
         false,
         {"exercício",
          "entidade",
          "unidade",
          "função",
          "subfunção",
          "programa",
          "subprograma",
          "projeto/atividade",
          "desdobramento",
          "elemento",
          "vínculo",
          "dotação",
          "alteração",
          "suplementação",
          "crédito especial",
          "crédito extraordinário",
          "redução",
          "",
          "",
          "empenhado",
          "liquidado",
          "pago",
          ""}},
        {"L750",
         {3},
         false,
         {"exercício", "fornecedor", "nome", "tipo", "CNPJ", "CPF", "PIS/PASEP", "endereço", "cidade", "UF",
          "CEP", "descrição do tipo"}},
    };
    return table;
}

const std::vector<RegisterKey>& cofis() {
    static const std::vector<RegisterKey> table = {
        {"L050",
         {2, 10},
         true,
         {"entidade", "unidade", "função", "subfunção", "programa", "projeto/atividade", "elemento",
          "vínculo", "empenho", "data", "valor", "tipo do empenho", "fornecedor", "histórico"}},
        {"L150", {2, 3}, false, {"empenho", "pagamento", "data", "valor", "D/C", "histórico", "situação"}},
        {"L200",
         {3, 4},
         false,
         {"exercício", "receita", "entidade", "valor do mês", "vínculo", "nome", "tipo", "indicador"}},
        {"L250",
         {3, 4, 5, 6, 7, 8, 9, 10},
         false,
         {"exercício", "entidade", "unidade", "função", "subfunção", "programa", "projeto/atividade",
          "desdobramento", "elemento", "vínculo", "empenhado", "liquidado"}},
        {"L750",
         {3},
         false,
         {"exercício", "fornecedor", "nome", "tipo", "CNPJ", "CPF", "PIS/PASEP", "endereço", "cidade", "UF",
          "CEP"}},
    };
    return table;
}

const RegisterKey* find(const std::vector<RegisterKey>& table, std::string_view code) {
    auto it = std::find_if(table.begin(), table.end(), [&](const RegisterKey& k) { return k.code == code; });
    return it == table.end() ? nullptr : &*it;
}

}  // namespace

const RegisterKey* registerKey(Family family, std::string_view code) {
    if (const RegisterKey* own = find(family == Family::Cofis ? cofis() : srp(), code)) return own;
    return find(common(), code);
}

std::string_view fieldName(const RegisterKey* key, int field) {
    if (!key || field < 2 || static_cast<std::size_t>(field - 2) >= key->names.size()) return {};
    return key->names[static_cast<std::size_t>(field - 2)];
}

}  // namespace manad::compare
