#pragma once
// The installation record (CADCLI) and the suite's parameter table (CONFIG_TALU): the
// record's main columns cached, single columns read and written on demand, missing
// columns added to older databases, and the database number of installations that
// share one database.

#include "data/dm/ReconnectingDatabase.h"

#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

namespace manad::dm {

// Databases from this structure script on carry a database number (DB) on every row.
inline constexpr int kFirstScriptWithDatabaseNumbers = 15344;

class TCadCli {
public:
    // Keeps the connection (not owned; it must outlive the accessor) and the database
    // number _db (negative: none), then refreshConnection(_db). With a negative number and
    // a closed connection it does no database work; otherwise throws what
    // CARREGA_CADCLI throws.
    TCadCli(ReconnectingDatabase& _Conexao, int _db);
    TCadCli(const TCadCli&) = delete;
    TCadCli& operator=(const TCadCli&) = delete;

    // Another database number makes the record stale. A negative number only forgets the
    // structure version; otherwise the connection is opened when closed. When the
    // connection is open the session's database number is set and the record loaded.
    // Throws the connection's and the load's errors.
    void refreshConnection(int _db);

    // Sets the session variable _DB of the procedures to the database number; does
    // nothing on a closed connection and swallows every database error.
    void setContextoDB(ReconnectingDatabase& connection) noexcept;
    void setContextoDB(fb::FirebirdDatabase& connection) noexcept;

    // The condition that limits a query to this installation's rows:
    // " " + [" " + type + " "] + [alias + "."] + "DB = n ", empty when DB() is negative.
    // Throws what DB() throws.
    std::string FiltraDB(std::string_view ALIAS, std::string_view TPFILTRO);

    // One column of the record as text (empty when the record is missing or the connection
    // closed). Throws errors::ValidationError naming the column when the table has no such
    // column, db::DatabaseError otherwise.
    std::string GetCampo(std::string_view campo);

    // Writes one column of the record (NULL for an empty value) when connected. The column
    // must be a plain name (letters, digits, "_"), else errors::ValidationError; the value is
    // bound, never spliced. Throws db::DatabaseError.
    void SetCampo(std::string_view campo, std::string_view valor);

    // The trimmed VALOR of CONFIG_TALU for the two keys (exact match), empty when absent or
    // not connected. The table is read once and kept until FECHA_CDS_PARAMETRO. Throws
    // db::DatabaseError.
    std::string RETORNA_PARAMETRO(std::string_view MODULO, std::string_view PARAMETRO);

    // Forgets the kept parameter table, so the next RETORNA_PARAMETRO reads it again.
    void FECHA_CDS_PARAMETRO() noexcept;

    // Adds the columns older databases lack (errors swallowed) and reads the record's main
    // columns, when connected and not loaded yet. Throws db::DatabaseError of the record's
    // read (e.g. a database without ENDERE or ORDCRE).
    void CARREGA_CADCLI();

    // Whether the database structure carries database numbers (script >= 15344), read from
    // VERSAO once per connection; the stored answer when not connected. Throws
    // db::DatabaseError.
    bool EstruturaDB();
    // The database number when the structure carries them, else -1. Throws as EstruturaDB.
    int DB();

    // The record's cached columns (blank until loaded).
    const std::string& Exercicio() const { return FExercicio; }
    const std::string& Estado() const { return FEstado; }
    const std::string& CNPJ() const { return FCNPJ; }
    bool SEMXML() const { return FSEMXML; }
    bool CARREGAXML() const { return FCarregaXML; }
    const std::string& CLNT1() const { return FCLNT1; }
    int CICLO_PPA() const { return FCicloPPA; }
    bool CONTROLE_RESERVA() const { return FCONTROLE_RESERVA; }
    const std::string& CIDADE() const { return FCidade; }
    const std::string& ENDERECO() const { return FENDERECO; }
    bool PCASP() const { return FPCASP; }
    const std::string& Cidade_IBGE() const { return FCidade_IBGE; }
    bool GeraOrdemCreditoAutomatico() const { return FOrdcre; }
    // The structure's script number; -1 while not read.
    int NROSCRIPT() const { return vNROSCRIPT; }
    // Whether the record is loaded.
    bool atualizado() const { return FAtualizado; }

    // Read on demand; empty (false) when not connected. Throw db::DatabaseError.
    std::string Empresa();
    std::string EmpresaTipo();
    bool Implantado();

    // The lock dates, read once when blank and connected. Throw db::DatabaseError.
    std::string TRAVA();
    std::string TRAVADIARIO();
    // Writes the column through SetCampo when connected; the next read fetches it again.
    void setTRAVA(std::string_view value);
    void setTRAVADIARIO(std::string_view value);

private:
    bool connected() const { return FConexao.connected(); }
    void atualizaEstrutura() noexcept;
    std::string travaLida(std::string& cache, std::string_view column);

    int vNROSCRIPT = -1;
    // The kept copy of CONFIG_TALU, by (MODULO, PARAMETRO); empty optional when closed.
    std::optional<std::map<std::pair<std::string, std::string>, std::string>> FCdsConfig_TALU;
    ReconnectingDatabase& FConexao;
    bool FAtualizado = false;
    std::string FExercicio, FEstado, FCNPJ;
    bool FSEMXML = false;
    std::string FCLNT1;
    int FCicloPPA = 0;
    bool FCONTROLE_RESERVA = false;
    std::string FCidade, FENDERECO;
    bool FPCASP = false;
    std::string FCidade_IBGE;
    bool FEstruturaDB = false;
    int FDB = -1;
    std::string FTRAVA, FTRAVADIARIO;
    bool FCarregaXML = false, FOrdcre = false;
};

}  // namespace manad::dm
