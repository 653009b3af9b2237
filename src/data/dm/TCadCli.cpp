#include "data/dm/TCadCli.h"
#include "common/Text.h"

#include "data/dm/FieldText.h"
#include "data/errors/ValidationError.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <set>

namespace manad::dm {

namespace {

struct ColumnUpgrade {
    const char* table;
    const char* column;
    const char* statement;
};

// Columns that older databases lack, each with the statement that adds it, in the order
// they are added.
constexpr std::array<ColumnUpgrade, 13> kUpgrades = {{
    {"CADCLI", "EST", "ALTER TABLE CADCLI ADD EST VARCHAR(2)"},
    {"CADCLI", "MEXER", "ALTER TABLE CADCLI ADD MEXER VARCHAR(4)"},
    {"CADCLI", "CGC", "ALTER TABLE CADCLI ADD CGC VARCHAR(18)"},
    {"CADCLI", "CLNT1", "ALTER TABLE CADCLI ADD CLNT1 VARCHAR(80)"},
    {"CADCLI", "CONTROLE_RESERVA", "ALTER TABLE CADCLI ADD CONTROLE_RESERVA VARCHAR(1)"},
    {"CADCLI", "CID", "ALTER TABLE CADCLI ADD CID VARCHAR(30)"},
    {"CADCLI", "SEMXML", "ALTER TABLE CADCLI ADD SEMXML VARCHAR(1)"},
    {"CADCLI", "CICLO_PPA", "ALTER TABLE CADCLI ADD CICLO_PPA INTEGER"},
    {"CADCLI", "PCASP", "ALTER TABLE CADCLI ADD PCASP VARCHAR(1)"},
    {"CADCLI", "CIDADE_IBGE", "ALTER TABLE CADCLI ADD CIDADE_IBGE VARCHAR(7)"},
    {"CADCLI", "CARREGA_XML", "ALTER TABLE CADCLI ADD CARREGA_XML VARCHAR(1)"},
    {"CADCLI", "EMPRESA", "ALTER TABLE CADCLI ADD EMPRESA INTEGER"},
    {"TABEMPRESA", "TIPO", "ALTER TABLE TABEMPRESA ADD TIPO INTEGER"},
}};

std::string upgradeQuery() {
    std::string sql =
        "SELECT TRIM(RF.RDB$RELATION_NAME) AS TBL, TRIM(RF.RDB$FIELD_NAME) AS CLMN FROM RDB$RELATION_FIELDS "
        "RF "
        "WHERE ";
    for (std::size_t i = 0; i < kUpgrades.size(); ++i) {
        if (i > 0) sql += " OR ";
        sql += std::string("(RF.RDB$RELATION_NAME = '") + kUpgrades[i].table + "' AND RF.RDB$FIELD_NAME = '" +
               kUpgrades[i].column + "')";
    }
    return sql;
}

bool isPlainColumnName(std::string_view name) {
    return !name.empty() && std::all_of(name.begin(), name.end(), [](char c) {
        return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_';
    });
}

bool isYes(const db::Value& value) {
    return fieldText(value) == "S";
}

// The first row's first column as text, or empty text when there is no row.
std::string firstValue(std::unique_ptr<db::ResultSet> rows) {
    return rows->next() ? fieldText(rows->value(0)) : std::string();
}

}  // namespace

TCadCli::TCadCli(ReconnectingDatabase& _Conexao, int _db) : FConexao(_Conexao), FDB(_db) {
    refreshConnection(_db);
}

void TCadCli::refreshConnection(int _db) {
    if (_db != FDB) FAtualizado = false;
    FDB = _db;
    if (_db < 0)
        vNROSCRIPT = -1;
    else if (!connected())
        FConexao.open();
    if (connected()) {
        setContextoDB(FConexao);
        CARREGA_CADCLI();
    }
}

void TCadCli::setContextoDB(ReconnectingDatabase& connection) noexcept {
    if (!connection.connected()) return;
    try {
        connection.execute("EXECUTE PROCEDURE SET_CONTEXTO('_DB', '" + std::to_string(FDB) + "');");
    } catch (...) {
        // Databases without the procedure work unfiltered; nothing to tell the user.
    }
}

void TCadCli::setContextoDB(fb::FirebirdDatabase& connection) noexcept {
    if (!connection.connection().isOpen()) return;
    try {
        connection.execute("EXECUTE PROCEDURE SET_CONTEXTO('_DB', '" + std::to_string(FDB) + "');");
    } catch (...) {
    }
}

bool TCadCli::EstruturaDB() {
    if (connected() && vNROSCRIPT < 0) {
        FEstruturaDB = false;
        auto rows = FConexao.query("SELECT NROSCRIPT FROM VERSAO");
        if (rows->next()) {
            vNROSCRIPT = static_cast<int>(fieldInteger(rows->value(0)));
            FEstruturaDB = vNROSCRIPT >= kFirstScriptWithDatabaseNumbers;
        }
    }
    return FEstruturaDB;
}

int TCadCli::DB() {
    return EstruturaDB() ? FDB : -1;
}

std::string TCadCli::FiltraDB(std::string_view ALIAS, std::string_view TPFILTRO) {
    const int db = DB();
    if (db < 0) return {};
    std::string filter = " ";
    const std::string type = common::trimmed(TPFILTRO);
    if (!type.empty()) filter += " " + type + " ";
    const std::string alias = common::trimmed(ALIAS);
    if (!alias.empty()) filter += alias + ".";
    return filter + "DB = " + std::to_string(db) + " ";
}

std::string TCadCli::GetCampo(std::string_view campo) {
    if (!connected()) return {};
    auto rows = FConexao.query("select * from cadcli " + FiltraDB("", "WHERE"));
    // Only the result's own column names are looked at: the argument never reaches SQL.
    std::optional<std::size_t> column;
    for (std::size_t i = 0; i < rows->columnCount() && !column; ++i) {
        const std::string& name = rows->columnName(i);
        if (name.size() == campo.size() &&
            std::equal(name.begin(), name.end(), campo.begin(), [](char a, char b) {
                return std::toupper(static_cast<unsigned char>(a)) ==
                       std::toupper(static_cast<unsigned char>(b));
            }))
            column = i;
    }
    if (!column)
        throw errors::ValidationError(
            "Campo: " + std::string(campo) + " não encontrado na tabela cadcli.\r\n" +
            "Por favor atualizar o sistema ou entra em contato com o nosso suporte");
    return rows->next() ? fieldText(rows->value(*column)) : std::string();
}

void TCadCli::SetCampo(std::string_view campo, std::string_view valor) {
    if (!connected()) return;
    if (!isPlainColumnName(campo))
        throw errors::ValidationError("Nome de campo inválido para a tabela cadcli: \"" + std::string(campo) +
                                      "\". Use apenas letras, números e \"_\".");
    const std::string filter = FiltraDB("", "WHERE");
    if (valor.empty())
        FConexao.execute("UPDATE CADCLI SET " + std::string(campo) + " = NULL " + filter);
    else
        FConexao.execute("UPDATE CADCLI SET " + std::string(campo) + " = ?" + filter,
                         {db::Value(std::string(valor))});
}

std::string TCadCli::RETORNA_PARAMETRO(std::string_view MODULO, std::string_view PARAMETRO) {
    if (!connected()) return {};
    if (!FCdsConfig_TALU) {
        std::map<std::pair<std::string, std::string>, std::string> table;
        auto rows = FConexao.query("SELECT A.MODULO, A.PARAMETRO, A.VALOR FROM CONFIG_TALU A " +
                                   FiltraDB("A", "WHERE"));
        // The first row of a repeated pair wins, as a lookup on the index finds it.
        while (rows->next())
            table.emplace(std::make_pair(fieldText(rows->value(0)), fieldText(rows->value(1))),
                          fieldText(rows->value(2)));
        FCdsConfig_TALU = std::move(table);
    }
    const auto it = FCdsConfig_TALU->find({std::string(MODULO), std::string(PARAMETRO)});
    return it == FCdsConfig_TALU->end() ? std::string() : common::trimmed(it->second);
}

void TCadCli::FECHA_CDS_PARAMETRO() noexcept {
    FCdsConfig_TALU.reset();
}

void TCadCli::atualizaEstrutura() noexcept {
    std::set<std::pair<std::string, std::string>> present;
    try {
        auto rows = FConexao.query(upgradeQuery());
        while (rows->next()) present.emplace(fieldText(rows->value(0)), fieldText(rows->value(1)));
    } catch (...) {
        return;  // an unreadable catalogue leaves the structure as it is
    }
    for (const ColumnUpgrade& upgrade : kUpgrades) {
        if (present.count({upgrade.table, upgrade.column})) continue;
        try {
            FConexao.execute(upgrade.statement);
        } catch (...) {
            // One column that cannot be added (a missing table, no rights) must not keep
            // the others from being added nor the record from loading.
        }
    }
}

void TCadCli::CARREGA_CADCLI() {
    if (!connected() || FAtualizado) return;
    FECHA_CDS_PARAMETRO();
    atualizaEstrutura();
    auto rows = FConexao.query(
        "SELECT CC.EST, CC.MEXER, CC.CGC, CC.SEMXML, CC.CLNT1, CC.CICLO_PPA, CC.CONTROLE_RESERVA, CC.CID, "
        "CC.CGC, CC.ENDERE, CC.PCASP, CC.CIDADE_IBGE, CC.CARREGA_XML, CC.EMPRESA, CC.ORDCRE FROM CADCLI CC " +
        FiltraDB("CC", "WHERE"));
    const bool found = rows->next();
    FAtualizado = true;
    const auto value = [&](std::size_t i) { return found ? rows->value(i) : db::Value(); };
    FEstado = fieldText(value(0));
    FExercicio = fieldText(value(1));
    FCNPJ = fieldText(value(2));
    FSEMXML = isYes(value(3));
    FCLNT1 = fieldText(value(4));
    FCicloPPA = static_cast<int>(fieldInteger(value(5)));
    FCONTROLE_RESERVA = isYes(value(6));
    FCidade = fieldText(value(7));
    FENDERECO = fieldText(value(9));
    FPCASP = isYes(value(10));
    FCidade_IBGE = fieldText(value(11));
    FCarregaXML = isYes(value(12));
    FOrdcre = isYes(value(14));
}

std::string TCadCli::Empresa() {
    if (!connected()) return {};
    return firstValue(FConexao.query("select empresa from cadcli " + FiltraDB("CADCLI", "WHERE")));
}

std::string TCadCli::EmpresaTipo() {
    if (!connected()) return {};
    return firstValue(
        FConexao.query("select a.tipo from tabempresa a inner join cadcli b on b.empresa = a.empresa " +
                       FiltraDB("B", "AND")));
}

bool TCadCli::Implantado() {
    if (!connected()) return false;
    return firstValue(FConexao.query("select coalesce(orcamento, 'IMPLANTADO') as orcamento from cadcli " +
                                     FiltraDB("CADCLI", "WHERE"))) == "IMPLANTADO";
}

std::string TCadCli::travaLida(std::string& cache, std::string_view column) {
    if (common::trimmed(cache).empty() && connected())
        cache = firstValue(
            FConexao.query("select " + std::string(column) + " FROM CADCLI " + FiltraDB("", "WHERE")));
    return cache;
}

std::string TCadCli::TRAVA() {
    return travaLida(FTRAVA, "TRAVA");
}
std::string TCadCli::TRAVADIARIO() {
    return travaLida(FTRAVADIARIO, "TRAVADIARIO");
}

void TCadCli::setTRAVA(std::string_view value) {
    if (!connected()) return;
    SetCampo("TRAVA", value);
    FTRAVA.clear();
}

void TCadCli::setTRAVADIARIO(std::string_view value) {
    if (!connected()) return;
    SetCampo("TRAVADIARIO", value);
    FTRAVADIARIO.clear();
}

}  // namespace manad::dm
