// The installation-record accessor on embedded databases.

#include "DmFixture.h"
#include "data/dm/TCadCli.h"
#include "data/errors/ValidationError.h"
#include "support/Windows1252.h"

#include <gtest/gtest.h>

namespace manad {
namespace {

using test::CountingConnector;
using test::TestDatabase;

// Returns the first column of the first row as text: "<null>" when there is no row or the value is
// null, the bytes of a text value, or the decimal form of an integer.
std::string text(db::Database& db, const std::string& sql) {
    auto rows = db.query(sql);
    if (!rows->next() || rows->value(0).isNull()) return "<null>";
    const auto& v = rows->value(0).storage();
    if (const auto* t = std::get_if<db::Text>(&v)) return t->bytes;
    return std::to_string(std::get<std::int64_t>(v));
}

// With database number -1, construction and every read or write must leave the connection
// unattached.
TEST(TCadCli, NegativeDatabaseNumberTouchesNoDatabase) {
    TestDatabase database("INSERT INTO VERSAO VALUES (15344);");
    CountingConnector connector{database.path().string()};
    dm::ReconnectingDatabase conexao(connector);
    dm::TCadCli cadcli(conexao, -1);

    // A count of zero right after construction shows that the constructor did not connect.
    EXPECT_EQ(*connector.attaches, 0);
    EXPECT_FALSE(conexao.connected());
    EXPECT_EQ(cadcli.DB(), -1);
    EXPECT_EQ(cadcli.FiltraDB("CC", "WHERE"), "");
    EXPECT_EQ(cadcli.NROSCRIPT(), -1);
    EXPECT_FALSE(cadcli.atualizado());
    // Reads on a closed connection answer at once, without connecting.
    EXPECT_EQ(cadcli.GetCampo("CLNT1"), "");
    EXPECT_EQ(cadcli.RETORNA_PARAMETRO("CONTABIL", "X"), "");
    EXPECT_EQ(cadcli.Empresa(), "");
    EXPECT_FALSE(cadcli.Implantado());
    EXPECT_EQ(cadcli.TRAVA(), "");
    cadcli.SetCampo("CLNT1", "NADA");
    // Still zero after SetCampo, so a write on the closed connection does not attach either.
    EXPECT_EQ(*connector.attaches, 0);
}

TEST(TCadCli, ScriptNumberDecidesWhetherRowsCarryTheDatabaseNumber) {
    struct Case {
        int script;
        bool estrutura;
        int db;
        const char* filterCC;   // FiltraDB("CC", "WHERE")
        const char* filterB;    // FiltraDB("B", "AND")
        const char* filterRaw;  // FiltraDB("", "")
    };
    // Script 15343 gives no structure, DB -1 and empty filters. Script 15344 keeps DB 3 and builds
    // filters; these are the only two numbers tried here.
    const Case cases[] = {
        {15343, false, -1, "", "", ""},
        {15344, true, 3, "  WHERE CC.DB = 3 ", "  AND B.DB = 3 ", " DB = 3 "},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.script);
        TestDatabase database("INSERT INTO VERSAO VALUES (" + std::to_string(c.script) +
                              ");\nINSERT INTO CADCLI (DB, CLNT1) VALUES (3, 'PREFEITURA');");
        CountingConnector connector{database.path().string()};
        dm::ReconnectingDatabase conexao(connector);
        dm::TCadCli cadcli(conexao, 3);
        // One attach is made by construction with a non-negative number, whichever script the
        // database holds.
        EXPECT_EQ(*connector.attaches, 1);
        EXPECT_EQ(cadcli.EstruturaDB(), c.estrutura);
        EXPECT_EQ(cadcli.NROSCRIPT(), c.script);
        EXPECT_EQ(cadcli.DB(), c.db);
        EXPECT_EQ(cadcli.FiltraDB("CC", "WHERE"), c.filterCC);
        EXPECT_EQ(cadcli.FiltraDB(" B ", " AND "), c.filterB);
        // For DB 3, the alias "CC" with the keyword "WHERE" gives "  WHERE CC.DB = 3 ", while an
        // empty alias and keyword leave only " DB = 3 ".
        EXPECT_EQ(cadcli.FiltraDB("", ""), c.filterRaw);
        EXPECT_EQ(cadcli.CLNT1(), "PREFEITURA");
    }
}

class LoadedAccessor : public ::testing::Test {
protected:
    // Two CADCLI rows, DB 1 and DB 3, let each test check that only the row of number 3 is read or
    // written. The same goes for the two CONFIG_TALU rows.
    LoadedAccessor()
        : database(R"(
INSERT INTO VERSAO VALUES (15344);
INSERT INTO TABEMPRESA (EMPRESA, NOME, TIPO) VALUES (7, 'FUNDO', 2);
INSERT INTO TABEMPRESA (EMPRESA, NOME, TIPO) VALUES (8, 'CÂMARA', 5);
INSERT INTO CADCLI (DB, EMPRESA, CLNT1, CGC, EST, MEXER, CID, ENDERE, CIDADE_IBGE, SEMXML, CICLO_PPA,
  CONTROLE_RESERVA, PCASP, CARREGA_XML, ORDCRE, ORCAMENTO, TRAVA, TRAVADIARIO)
  VALUES (1, 7, 'OUTRA', '1', 'MG', '2012', 'OUTRA', 'X', '3100000', 'S', 2010, 'S', 'S', 'S', 'S', NULL, NULL, NULL);
INSERT INTO CADCLI (DB, EMPRESA, CLNT1, CGC, EST, MEXER, CID, ENDERE, CIDADE_IBGE, SEMXML, CICLO_PPA,
  CONTROLE_RESERVA, PCASP, CARREGA_XML, ORDCRE, ORCAMENTO, TRAVA, TRAVADIARIO)
  VALUES (3, 8, 'PREFEITURA MUNICIPAL DE SÃO JOSÉ', '12.345.678/0001-90', 'SP', '2013', 'SÃO JOSÉ',
  'RUA A, 1', '3549904', 'N', 2014, 'S', 'S', 'x', NULL, 'ABERTO', '31.01.2013', NULL);
INSERT INTO CONFIG_TALU (DB, MODULO, PARAMETRO, VALOR) VALUES (3, 'CONTABIL', 'DIGITOS', '  4  ');
INSERT INTO CONFIG_TALU (DB, MODULO, PARAMETRO, VALOR) VALUES (1, 'CONTABIL', 'DIGITOS', '9');
)"),
          connector{database.path().string()},
          conexao(connector),
          cadcli(conexao, 3) {}

    // Members are initialised in declaration order: the database exists before the connector takes
    // its path, and the accessor then loads through conexao.
    TestDatabase database;
    CountingConnector connector;
    dm::ReconnectingDatabase conexao;
    dm::TCadCli cadcli;
};

TEST_F(LoadedAccessor, LoadsTheRowOfItsDatabaseNumber) {
    EXPECT_TRUE(cadcli.atualizado());
    EXPECT_EQ(cadcli.Exercicio(), "2013");
    EXPECT_EQ(cadcli.Estado(), "SP");
    EXPECT_EQ(cadcli.CNPJ(), "12.345.678/0001-90");
    EXPECT_EQ(cadcli.CLNT1(), test::toWindows1252("PREFEITURA MUNICIPAL DE SÃO JOSÉ"));
    EXPECT_EQ(cadcli.CIDADE(), test::toWindows1252("SÃO JOSÉ"));
    EXPECT_EQ(cadcli.ENDERECO(), "RUA A, 1");
    EXPECT_EQ(cadcli.Cidade_IBGE(), "3549904");
    EXPECT_EQ(cadcli.CICLO_PPA(), 2014);
    EXPECT_FALSE(cadcli.SEMXML());
    EXPECT_TRUE(cadcli.CONTROLE_RESERVA());
    EXPECT_TRUE(cadcli.PCASP());
    EXPECT_FALSE(cadcli.CARREGAXML());  // only a capital "S" counts
    EXPECT_FALSE(cadcli.GeraOrdemCreditoAutomatico());

    // Empresa comes from CADCLI's EMPRESA 8, and EmpresaTipo from TIPO 5 in the TABEMPRESA row of
    // company 8.
    EXPECT_EQ(cadcli.Empresa(), "8");
    EXPECT_EQ(cadcli.EmpresaTipo(), "5");
    // Implantado is false while ORCAMENTO holds 'ABERTO' and becomes true once it is null. It is
    // read again on each call, not kept from the load.
    EXPECT_FALSE(cadcli.Implantado());
    database.execute("UPDATE CADCLI SET ORCAMENTO = NULL WHERE DB = 3");
    EXPECT_TRUE(cadcli.Implantado());

    // The procedures of this session see the installation's number.
    EXPECT_EQ(text(conexao, "SELECT RDB$GET_CONTEXT('USER_SESSION', '_DB') FROM RDB$DATABASE"), "3");
}

TEST_F(LoadedAccessor, GetCampoReadsAnyColumnAndNamesAMissingOne) {
    // The lower-case name "mexer" still reads MEXER. Integer columns come back as text, and a null
    // column as "".
    EXPECT_EQ(cadcli.GetCampo("mexer"), "2013");
    EXPECT_EQ(cadcli.GetCampo("CICLO_PPA"), "2014");
    EXPECT_EQ(cadcli.GetCampo("ORDCRE"), "");
    try {
        cadcli.GetCampo("NAO_EXISTE");
        FAIL() << "a missing column was read";
    } catch (const errors::ValidationError& e) {
        EXPECT_STREQ(e.what(),
                     "Campo: NAO_EXISTE não encontrado na tabela cadcli.\r\n"
                     "Por favor atualizar o sistema ou entra em contato com o nosso suporte");
    }
}

TEST_F(LoadedAccessor, SetCampoBindsTheValueAndRefusesAnythingButAColumnName) {
    const std::string city = test::toWindows1252("SANTA BÁRBARA D'OESTE");
    // Only the row of DB 3 changes, and writing an empty value stores null.
    cadcli.SetCampo("CID", city);
    EXPECT_EQ(text(database.database(), "SELECT CID FROM CADCLI WHERE DB = 3"), city);
    EXPECT_EQ(text(database.database(), "SELECT CID FROM CADCLI WHERE DB = 1"), "OUTRA");

    cadcli.SetCampo("CID", "");
    EXPECT_EQ(text(database.database(), "SELECT CID FROM CADCLI WHERE DB = 3"), "<null>");

    // A list, a semicolon, an empty name and a comment mark are each refused with ValidationError.
    // Row 1 staying "OUTRA" shows that no update ran.
    for (const char* bad : {"CID = 'X', CLNT1", "CID;", "", "CID --"}) {
        SCOPED_TRACE(bad);
        EXPECT_THROW(cadcli.SetCampo(bad, "Y"), errors::ValidationError);
    }
    EXPECT_EQ(text(database.database(), "SELECT CLNT1 FROM CADCLI WHERE DB = 1"), "OUTRA");
}

TEST_F(LoadedAccessor, ParametersAreReadOnceUntilTheCopyIsClosed) {
    // The surrounding spaces of '  4  ' are trimmed. The module name is matched with its case, and
    // an unknown parameter gives "".
    EXPECT_EQ(cadcli.RETORNA_PARAMETRO("CONTABIL", "DIGITOS"), "4");
    EXPECT_EQ(cadcli.RETORNA_PARAMETRO("contabil", "DIGITOS"), "");
    EXPECT_EQ(cadcli.RETORNA_PARAMETRO("CONTABIL", "OUTRO"), "");

    database.execute("UPDATE CONFIG_TALU SET VALOR = '5' WHERE DB = 3");
    // The table's new value is not seen until FECHA_CDS_PARAMETRO drops the copy held by the
    // accessor.
    EXPECT_EQ(cadcli.RETORNA_PARAMETRO("CONTABIL", "DIGITOS"), "4");
    cadcli.FECHA_CDS_PARAMETRO();
    EXPECT_EQ(cadcli.RETORNA_PARAMETRO("CONTABIL", "DIGITOS"), "5");
}

TEST_F(LoadedAccessor, LockDatesAreKeptOnceReadAndReadAgainAfterAWrite) {
    EXPECT_EQ(cadcli.TRAVA(), "31.01.2013");
    EXPECT_EQ(cadcli.TRAVADIARIO(), "");
    database.execute("UPDATE CADCLI SET TRAVA = '28.02.2013' WHERE DB = 3");
    EXPECT_EQ(cadcli.TRAVA(), "31.01.2013");  // kept

    // setTRAVA writes the table and updates the kept value, unlike the direct update above.
    cadcli.setTRAVA("31.03.2013");
    EXPECT_EQ(text(database.database(), "SELECT TRAVA FROM CADCLI WHERE DB = 3"), "31.03.2013");
    EXPECT_EQ(cadcli.TRAVA(), "31.03.2013");
    cadcli.setTRAVADIARIO("15.03.2013");
    EXPECT_EQ(cadcli.TRAVADIARIO(), "15.03.2013");
}

TEST(TCadCli, UpgradesAnOldDatabaseAndSwallowsWhatCannotBeAdded) {
    // An old structure: CADCLI without most columns, no TABEMPRESA (its column cannot be
    // added) and no SET_CONTEXTO procedure.
    test::HandMadeDatabase old("old-structure",
                               {"CREATE TABLE VERSAO (NROSCRIPT INTEGER NOT NULL)",
                                "CREATE TABLE CADCLI (DB INTEGER, CLNT1 VARCHAR(80), ENDERE VARCHAR(80), "
                                "ORDCRE VARCHAR(1), CID VARCHAR(30))",
                                "INSERT INTO VERSAO VALUES (15344)",
                                "INSERT INTO CADCLI (DB, CLNT1, ENDERE, ORDCRE, CID) "
                                "VALUES (2, 'CAMARA', 'PRACA 1', 'S', 'LINS')"});
    CountingConnector connector{old.path().string()};
    dm::ReconnectingDatabase conexao(connector);
    // Construction succeeds even though TABEMPRESA and SET_CONTEXTO are missing, and it adds the
    // columns CADCLI lacks.
    dm::TCadCli cadcli(conexao, 2);

    EXPECT_TRUE(cadcli.atualizado());
    EXPECT_EQ(cadcli.CLNT1(), "CAMARA");
    EXPECT_EQ(cadcli.ENDERECO(), "PRACA 1");
    EXPECT_EQ(cadcli.CIDADE(), "LINS");
    // ORDCRE 'S' makes GeraOrdemCreditoAutomatico true, while MEXER, just added and empty, gives
    // an empty Exercicio.
    EXPECT_TRUE(cadcli.GeraOrdemCreditoAutomatico());
    EXPECT_EQ(cadcli.Exercicio(), "");

    std::string columns;
    auto rows = conexao.query(
        "SELECT TRIM(RDB$FIELD_NAME) FROM RDB$RELATION_FIELDS WHERE RDB$RELATION_NAME = 'CADCLI' "
        "ORDER BY RDB$FIELD_POSITION");
    while (rows->next()) columns += std::get<db::Text>(rows->value(0).storage()).bytes + " ";
    // Columns are listed by position, so the five original ones come first and the added ones
    // follow in the order the upgrade adds them.
    EXPECT_EQ(columns,
              "DB CLNT1 ENDERE ORDCRE CID EST MEXER CGC CONTROLE_RESERVA SEMXML CICLO_PPA PCASP CIDADE_IBGE "
              "CARREGA_XML EMPRESA ");

    // Columns the upgrade does not add make the load fail with the database's own error.
    conexao.execute("ALTER TABLE CADCLI DROP ENDERE");
    // ENDERE is not among the columns the upgrade adds back, so reloading with number 5 fails with
    // the database's error.
    EXPECT_THROW(cadcli.refreshConnection(5), db::DatabaseError);
}

}  // namespace
}  // namespace manad
