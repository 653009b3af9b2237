// Block 0: identification of the entity, its accountant and the software house.
#include "manad/Block0.h"

#include "common/Text.h"
#include "manad/Encoding.h"
#include "manad/Register.h"
#include "manad/Run.h"
#include "manad/Text.h"

#include <string>

namespace manad {
namespace {

// The period literal "'dd.mm.yyyy'" as the date field "DDMMYYYY".
std::string periodField(const std::string& literal) {
    std::string s;
    for (char c : literal) {
        if (c != '.') s += c;
    }
    return s.size() > 1 ? s.substr(1, 8) : std::string();
}

// clang-format off
std::string sql0000(const Run& r, const std::string&) {
    if (!r.hasEntidade())
        return std::string("SELECT   C.CLNT1 AS NOME, C.CGC, C.EST "
                           "FROM   CADCLI C ");
    return "SELECT   T.NOME, T.CGC, (SELECT A.EST FROM CADCLI A) as EST "
           "FROM   TABEMPRESA T "
           "WHERE   T.EMPRESA = " + r.entidade() + " ";
}
// clang-format on

}  // namespace

void GERA_0000(Run& run) {
    writeDataRegister(run, {.description = "0000 - Tabela de Identificação da Entidade",
                            .block = Block::Zero,
                            .sql = sql0000,
                            .row = [](RegisterRow& row) {
                                const Run& r = row.run();
                                row.field(row.text("NOME"))
                                    .field(row.digits("CGC"))
                                    .empty(3)
                                    .field(row.text("EST"))
                                    .empty()
                                    .field(r.ibge())
                                    .empty(2)
                                    .field("1")
                                    .field(periodField(r.dataIniSQL()))
                                    .field(periodField(r.dataFimSQL()))
                                    .field(r.option() == 2 ? "004" : "003")
                                    .field("61")
                                    .field("2");
                            }});
}

void GERA_0001(Run& run) {
    writeFixedRegister(run, "0001 - Abertura do Bloco Zero", Block::Zero, {"0"});
}

namespace {

// clang-format off
std::string sql0050(const Run& r, const std::string&) {
    const std::string select =
        "SELECT   T.NOME_CONT, T.CGC, T.CPF_CONT, T.CRC_CONT, T.ENDERECO, T.BAIRRO, T.CEP, C.EST, "
          "T.FONE, T.FAX "
        "FROM   TABEMPRESA T ";
    if (!r.hasEntidade()) return select + "  INNER JOIN CADCLI C ON C.EMPRESA = T.EMPRESA ";
    return select + "  LEFT JOIN CADCLI C ON C.EMPRESA = T.EMPRESA "
                    "WHERE   T.EMPRESA = " + r.entidade() + " ";
}
// clang-format on

}  // namespace

void GERA_0050(Run& run) {
    writeDataRegister(run, {.description = "0050 - Tabela de Contabilistas",
                            .block = Block::Zero,
                            .sql = sql0050,
                            .row = [](RegisterRow& row) {
                                if (common::trimmed(row.text("NOME_CONT")).empty()) {
                                    row.problem("Nome do Contabilista não informado",
                                                "Corrija no Cadastro de Entidades Contábeis");
                                }
                                if (common::trimmed(row.text("CEP")).empty()) {
                                    row.problem("CEP da Entidade não informado",
                                                "Corrija no Cadastro de Entidades Contábeis");
                                }
                                const std::string& year = row.run().mexer();
                                row.field(row.text("NOME_CONT"))
                                    .field(row.digits("CGC"))
                                    .field(row.digits("CPF_CONT"))
                                    .field(row.text("CRC_CONT"))
                                    .field("0101" + year)
                                    .field("3112" + year)
                                    .field(row.text("ENDERECO"))
                                    .empty(2)
                                    .field(row.text("BAIRRO"))
                                    .field(row.digits("CEP"))
                                    .field(row.text("EST"))
                                    .empty(2)
                                    .field(row.text("FONE"))
                                    .field(row.text("FAX"))
                                    .empty();
                            }});
}

void GERA_0100(Run& run) {
    const SoftwareHouse& house = run.settings().softwareHouse;
    const std::string phone = toCp1252(house.phone);
    writeFixedRegister(run, "0100 - Dados Técnicos da Empresa/Responsavel pela Geração do Arquivo",
                       Block::Zero,
                       {toCp1252(house.name), "Analista Programador", "01012007", "", toCp1252(house.cnpj),
                        toCp1252(house.cpf), phone, phone, toCp1252(house.email)});
}

void GERA_0990(Run& run) {
    writeClosingRegister(run, "0990 - Encerramento do Bloco Zero", Block::Zero);
}

const WriterList& block0Writers() {
    static const WriterList writers{GERA_0000, GERA_0001, GERA_0050, GERA_0100, GERA_0990};
    return writers;
}

}  // namespace manad
