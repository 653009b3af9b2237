// Errors to messages: tables of cases, expected texts written from the suite's wording.

#include "data/errors/TranslateError.h"
#include "unit/errors/MessageBreak.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

using namespace manad::errors;

namespace {

// Builds the structure message for a dataset field that is missing. The dataset name sits directly
// before '!!', so an empty one (FieldAtTheStart) leaves 'tabela !!'. When the closing apostrophe
// is missing, the name runs to the end of the text (CLNT1 not found). When Field is the last word,
// both the name and the text before the colon are cut out as they stand, giving '' and 'not
// found'.
std::string fieldNotFound(const std::string& field, const std::string& dataset) {
    return "O Campo \"" + field + "\" não foi encontrado na tabela " + dataset + "!! " + CR +
           "Atualize a estrutura dos arquivos!!!" + CR +
           "Como: \"Módulo Principal\"- Menu \"Utilitarios\"-\"Atualização da Base de Dados\" !!!" + CR + CR +
           "Caso a atualização não resolver o problema, atualize a \"Definição das tabelas\"-\"TABDEF\" pelo "
           "\"ATUALIZADOR AUTOMÁTICO\" ou pela internet no site.";
}

// Has two spaces after '!!', points to the correction menu instead of the update menu, and names
// no TABDEF.
std::string fieldTypeChanged(const std::string& field) {
    return "O Tipo do Campo \"" + field + "\" foi modificado !!  " + CR +
           "Atualize a estrutura dos arquivos!!!" + CR +
           "Entre no \"Módulo Principal\"- Menu \"Utilitarios\"-\"Correção da Base de Dados\" - \"Correção "
           "da "
           "Estrutura\"!!!" +
           CR + CR +
           "Caso a atualização não resolver o problema, atualize a \"Definição das tabelas\" pela internet "
           "no site.";
}

// Unlike the other builders, this text ends with a space after 'site.'. The name is the line after
// 'Table unknown' and is empty when nothing follows.
std::string tableNotFound(const std::string& table) {
    return "A Tabela \"" + table + "\" não foi encontrada no banco de dados !! " + CR +
           "Atualize a estrutura dos arquivos!!!" + CR +
           "Como: \"Módulo Principal\"- Menu \"Utilitarios\"-\"Atualização da Base de Dados\" !!!" + CR + CR +
           "Caso a atualização não resolver o problema, atualize a \"Definição das tabelas\"-\"TABDEF\" pelo "
           "atualizador automático ou pela internet no site. ";
}

// Differs from fieldNotFound in naming no dataset and in its closing sentence. It is used for
// server texts, where the name is the line after 'Column unknown'.
std::string columnNotFound(const std::string& column) {
    return "O Campo \"" + column + "\" não foi encontrado na tabela !! " + CR +
           "Atualize a estrutura dos arquivos!!!" + CR +
           "Como: \"Módulo Principal\"- Menu \"Utilitarios\"-\"Atualização da Base de Dados\" !!!" + CR + CR +
           "Caso a atualização não resolver o problema, atualize a \"Definição das tabelas\"-\"TABDEF\" "
           "através do "
           "módulo \"atualizador automático via internet\" ou pelo site.";
}

// The ordinary message: caption Atenção, information icon and no reconnection, with the fields in
// the order caption, text, icon and reconnect. Among the dataset texts, only an exact 'Key
// violation' gets another icon, a warning; a longer text containing it gets the primary-key
// message followed by a CR and the original text.
UserMessage shownAs(std::string text) {
    return {"Atenção", std::move(text), MessageIcon::Information, false};
}
// The caption used for every missing-field, missing-table, missing-column and type-change message.
UserMessage structure(std::string text) {
    return {"ERRO DE ESTRUTURA", std::move(text), MessageIcon::Information, false};
}
// Only network-failure texts expect this. Their message is the connection-failure prefix joined to
// the original text with no space.
UserMessage reconnecting(std::string text) {
    return {"Atenção", std::move(text), MessageIcon::Information, true};
}

// An empty shown means translateError must return nothing, as for an access violation outside a
// debugger.
struct Case {
    const char* name;
    ErrorDescription error;
    std::optional<UserMessage> shown;
};

// The case name becomes the test name, so names in both tables must be unique and made only of
// letters, digits and underscores, as gtest requires.
std::string caseName(const testing::TestParamInfo<Case>& p) {
    return p.param.name;
}
// Lets gtest print a failing parameter by its name instead of dumping the struct's bytes.
void PrintTo(const Case& c, std::ostream* os) {
    *os << c.name;
}

class Translation : public testing::TestWithParam<Case> {};

TEST_P(Translation, ShowsTheSuitesMessage) {
    const Case& c = GetParam();
    const auto shown = translateError(c.error);
    // Presence is checked first, and the produced text or 'nothing' is printed, so a wrong empty
    // or non-empty result stops the test before any field is compared.
    ASSERT_EQ(shown.has_value(), c.shown.has_value()) << (shown ? shown->text : std::string("nothing"));
    if (!shown) return;
    EXPECT_EQ(shown->text, c.shown->text);
    EXPECT_EQ(shown->caption, c.shown->caption);
    EXPECT_EQ(shown->icon, c.shown->icon);
    EXPECT_EQ(shown->reconnect, c.shown->reconnect);
}

// The fields are kind, server code, message, and a last flag that the access-violation cases set
// to choose between showing a message and nothing. Names are cut at fixed markers, so text missing
// its marker gives odd names: 'Field value required' yields 'value required', and 'Table does not
// exist' yields ' does not exist'.
ErrorDescription dataset(std::string message) {
    return {ErrorKind::Dataset, 0, std::move(message), false};
}
// Other-kind text is checked for Table unknown, Column unknown and the network-request wording;
// anything else is wrapped as 'O seguinte erro ocorreu...', CR, 'Erro:' and the text.
ErrorDescription other(std::string message) {
    return {ErrorKind::Other, 0, std::move(message), false};
}

// Rows of the text table, in their order, with the names they cut out.
INSTANTIATE_TEST_SUITE_P(
    TextTable, Translation,
    testing::Values(
        Case{"FieldNotFound", dataset("qrCliente: Field 'CLNT1' not found"),
             structure(fieldNotFound("CLNT1", "qrCliente"))},
        Case{"FieldNotFoundCapitals", dataset("cdsAux: Field 'X' NOT FOUND"),
             structure(fieldNotFound("X", "cdsAux"))},
        Case{"FieldNameWithoutClosingApostrophe", dataset("qrCliente: Field 'CLNT1 not found"),
             structure(fieldNotFound("CLNT1 not found", "qrCliente"))},
        Case{"FieldAtTheVeryEnd", dataset("not found: Field"), structure(fieldNotFound("", "not found"))},
        Case{"FieldAtTheStart", dataset("Field 'A' not found"), structure(fieldNotFound("A", ""))},
        Case{"FieldTypeChanged", dataset("cdsAux: Field 'VALOR' is not of the expected type"),
             structure(fieldTypeChanged("VALOR"))},
        Case{"KeyViolationExactly", dataset("Key violation"),
             UserMessage{"Atenção", "Não foi possível inserir este Registro. Violação de Chave!!",
                         MessageIcon::Warning, false}},
        Case{"KeyViolationInALongerMessage", dataset("Key violation on CADCLI"),
             shownAs("Violação de chave primária! Código já existe! Verifique! " + CR +
                     "Key violation on CADCLI")},
        Case{"MasterHasDetail", dataset("Master has detail records. Cannot delete or modify."),
             shownAs("Não é possivel deletar este registro." + CR +
                     "Está sendo utilizado em outro(s) cadastro(s)." + CR + CR +
                     "Verifique e tente novamente...")},
        Case{"InvalidDate", dataset("'31/02/2013' is not a valid date"),
             shownAs("Data inválida, favor redigitá-la.")},
        Case{"MustHaveAValue", dataset("Field 'NOME' must have a value"),
             shownAs("O Campo 'NOME' deve ser preenchido!!")},
        Case{"MustHaveAValueWithoutName", dataset("must have a value"),
             shownAs("O Campo  deve ser preenchido!!")},
        Case{"RecordLocked", dataset("Record locked by another user. Table: X"),
             shownAs("Acesso ao registro foi negado." + CR + CR + "O mesmo esta em uso por outro usuário." +
                     CR + CR + "Verifique, ou tente mais tarde.")},
        Case{"RecordDeleted", dataset("Record/Key deleted"),
             shownAs("Este registro foi excluído por outro usuário!!")},
        Case{"FieldValueRequired", dataset("Field value required. Field: NOME"),
             shownAs("O Campo NOME deve ser preenchido!!")},
        Case{"FieldValueRequiredWithoutName", dataset("Field value required"),
             shownAs("O Campo value required deve ser preenchido!!")},
        Case{"ClosedDataset", dataset("Cannot perform this operation on a closed dataset"),
             shownAs("Um Arquivo utilizado por esta janela não está Aberto!!")},
        Case{"NoPrinter", dataset("There is no default printer currently selected"),
             shownAs("ATENÇÃO! Não existe impressora instala ou definida como padrão.")},
        Case{"TableDoesNotExist", dataset("Table does not exist. File: CADCLI.DB"),
             shownAs("O Arquivo não existe. -> CADCLI.DB")},
        Case{"TableDoesNotExistWithoutFile", dataset("Table does not exist"),
             shownAs("O Arquivo não existe. ->  does not exist")},
        Case{"NotInEditMode", dataset("cdsAux: Dataset not in edit or insert mode"),
             shownAs("O Arquivo não está em modo edição ou inserção!!")},
        Case{"CannotFocus", dataset("Cannot focus a disabled or invisible window"),
             shownAs("Não é possível focar uma janela invisível ou inexistente!!")},
        Case{"EmptyDataset", dataset("Cannot perform this operation on an empty dataset"),
             shownAs("Operação inválida em uma tabela vazia!!")},
        Case{"CircularDatalinks", dataset("Circular datalinks are not allowed"),
             shownAs("Ocorreu um Circular Datalink!!")},
        Case{"NotAFloat", dataset("'1,2,3' is not a valid floating point value"),
             shownAs("Número inválido favor redigitá-lo!")},
        Case{"InvalidInput", dataset("Invalid input value.  Use escape key to abandon changes"),
             shownAs(
                 "Conteúdo do campo informado Inválido!! Após [Ok], Pressione [Esc] para retornar o conteúdo "
                 "anterior")},
        Case{"RangePercConsumo",
             dataset("150 is not a valid value for field 'PercConsumo'. The allowed range is 0 to 100"),
             shownAs("O Valor Informado de: <150%> é Inválido!!  O Valor do Campo  <Percentual de Consumo>  "
                     "deve estar "
                     "entre  <0>  e  <100%>")},
        Case{
            "RangePercPerda",
            dataset("-5 is not a valid value for field 'PercPerda'. The allowed range is 0 to 50"),
            shownAs("O Valor Informado de: <-5%> é Inválido!!  O Valor do Campo  <Percentual da Perda>  deve "
                    "estar "
                    "entre  <0>  e  <50%>")},
        Case{
            "RangeOtherField", dataset("7 is not a valid value for field 'Dia'. The allowed range is 1 to 5"),
            shownAs(
                "O Valor Informado de: <7%> é Inválido!!  O Valor do Campo  <Dia>  deve estar entre  <1>  e  "
                "<5%>")},
        Case{"NetworkFailure", dataset("Unable to complete network request to host \"srv\""),
             reconnecting(
                 "FALHA DE CONEXÃO. TENTE NOVAMENTE!!Unable to complete network request to host \"srv\"")},
        Case{"AnyOtherText", dataset("Algo inesperado"), shownAs("Algo inesperado")},
        // An empty dataset error still says that something failed.
        Case{"EmptyMessage", dataset(""), shownAs("O seguinte erro ocorreu..." + CR + "Erro:")}),
    caseName);

// The other kinds of error.
INSTANTIATE_TEST_SUITE_P(
    Kinds, Translation,
    testing::Values(
        Case{"ClientLibraryOfTheWrongArchitecture",
             {ErrorKind::DataAccessLibrary, 0,
              "Cannot load vendor library [fbclient.dll]: wrong Architecture", false},
             UserMessage{
                 "Atenção",
                 "DLL de conexão “FBCLIENT.DLL” do Firebird instalado no servidor deve ser de mesma versão e "
                 "32 bits (x86)." +
                     CR + CR + "Cannot load vendor library [fbclient.dll]: wrong Architecture",
                 MessageIcon::Error, false}},
        Case{"ClientLibraryMissing",
             {ErrorKind::DataAccessLibrary, 0, "Cannot load vendor library [x.dll]", false},
             shownAs("Cannot load vendor library [x.dll]")},
        Case{"DataAccessLibraryUsesTheTextTable",
             {ErrorKind::DataAccessLibrary, 0, "qrCliente: Field 'CLNT1' not found", false},
             structure(fieldNotFound("CLNT1", "qrCliente"))},
        Case{"Conversion",
             {ErrorKind::Conversion, 0, "'abc' is not a valid integer value", false},
             shownAs("Data ou Número Inválido." + CR +
                     " Verifique se os dados digitados estão dentro da faixa permitida! O seguinte Erro "
                     "Ocorreu:'abc' is "
                     "not a valid integer value")},
        Case{"AccessViolationOutsideADebugger",
             {ErrorKind::AccessViolation, 0, "Access violation at 0", false},
             std::nullopt},
        Case{"AccessViolationUnderADebugger",
             {ErrorKind::AccessViolation, 0, "Access violation at 0", true},
             shownAs("Erro de violação de compartilhamento de Memória." + CR +
                     "Erro interno da aplicação.Anote o módulo que você está operando" + CR +
                     " e contate seu representante..." + CR + CR + "Access violation at 0")},
        Case{"TableUnknown",
             other("Dynamic SQL Error\nSQL error code = -204\nTable unknown\nCADCLIX\nAt line 1"),
             structure(tableNotFound("CADCLIX"))},
        Case{"TableUnknownLastLine", other("table unknown\nCADCLIX"), structure(tableNotFound("CADCLIX"))},
        Case{"TableUnknownTruncated", other("Table unknown"), structure(tableNotFound(""))},
        Case{"ColumnUnknown",
             other("Dynamic SQL Error\nSQL error code = -206\nColumn unknown\nXYZ\nAt line 1"),
             structure(columnNotFound("XYZ"))},
        Case{"ColumnUnknownTruncated", other("Column unknown"), structure(columnNotFound(""))},
        Case{"UnableToComplete", other("unable to complete network request"),
             reconnecting("FALHA DE CONEXÃO. TENTE NOVAMENTE!!unable to complete network request")},
        Case{"AnythingElse", other("Disco cheio"),
             shownAs("O seguinte erro ocorreu..." + CR + "Erro:Disco cheio")}),
    caseName);

TEST(Translation, ColumnNameStopsAfter19999Characters) {
    // A 25000-character name comes back cut to its first 19999 characters inside the column
    // message.
    const std::string name(25000, 'C');
    const auto shown = translateError(other("Column unknown\n" + name));
    ASSERT_TRUE(shown);
    EXPECT_EQ(shown->text, columnNotFound(std::string(19999, 'C')));
}

TEST(Translation, RangeMessageWithoutItsTailNeverReadsPastTheText) {
    // The full form, e.g. "7 is not a valid value for field 'Dia'. The allowed range is 1 to 5",
    // shows <7%>, <Dia>, <1> and <5%>; only PercConsumo and PercPerda get Portuguese field names.
    // Here the number, the quoted name or the bounds are missing, and only the prefix is checked.
    for (const char* message : {"150 is not a valid value for field", "is not a valid value for field 'X'",
                                "1 is not a valid value for field 'X'. The allowed range is"}) {
        const auto shown = translateError(dataset(message));
        ASSERT_TRUE(shown) << message;
        EXPECT_TRUE(shown->text.starts_with("O Valor Informado de: <")) << shown->text;
    }
}

// A server code with the message it must give when the error text is MSG.
struct ServerCase {
    long code;
    std::string text;  // with "MSG" as the error's own message
};

class ServerCodes : public testing::TestWithParam<ServerCase> {};

TEST_P(ServerCodes, HaveTheirOwnMessage) {
    const ServerCase& c = GetParam();
    // Where MSG lands in the expected texts shows how each code uses the error text: some append
    // it with no space, some after a space or 'ERROR. ', and most drop it.
    const auto shown = translateError({ErrorKind::Server, c.code, "MSG", false});
    ASSERT_TRUE(shown);
    EXPECT_EQ(*shown, shownAs(c.text));
    // Calling TrataErroIB directly with default settings must give the same message as going
    // through translateError with a Server description.
    EXPECT_EQ(TrataErroIB(c.code, "MSG"), shownAs(c.text));
}

// No name generator is given, so these instances are named by their index in this order.
INSTANTIATE_TEST_SUITE_P(
    EveryCode, ServerCodes,
    testing::Values(
        ServerCase{335544321, "Expressão numérica inválida ou string truncada. Contate Suporte"},
        ServerCase{335544324, "Endereço inválido para o Banco de dados. Conexão não está AtivaMSG"},
        ServerCase{335544346, "Tabelas de Sistema Corrompidas"},
        ServerCase{335544363, "Operação inválida. Transação inválida ou Nula. Reinicie o Computador "},
        ServerCase{335544375,
                   "O Serviço do Interbase está desligado." + CR + "Causas prováveis:" + CR +
                       "(*) O Interbase Server não foi instalado" + CR +
                       "(*) O Interbase Server foi desinstalado do Servidor" + CR +
                       "(*) O Serviço do Interbase Server não está sendo ativado na inicalização do "
                       "Windows" +
                       CR + "digite CTRL+ALT+DEL Verifique se o serviço INTERBASE SERVER está ativo"},
        ServerCase{335544402, "Internal ERROR. MSG"}, ServerCase{335544415, "Internal ERROR. MSG"},
        ServerCase{335544404,
                   "Foi detectada uma corrupção no Banco de Dados." + CR +
                       "Anote o módulo que você está operando e entre em contato com o responsável pelo "
                       "suporte: suporte@quorvane.com.br"},
        ServerCase{335544451, "A atualização atual conflita com outro processo na rede" + CR +
                                  "O Registro pode estar sendo atualizado por outro Usuário"},
        ServerCase{335544466, "Este registro não pode ser excluído porque" + CR +
                                  "Existem outros que dependem dele e que não foram excluídos"},
        ServerCase{335544472,
                   "Você não tem Acesso ao Banco de Dados. Erro de Acesso, contate o AdministradorMSG"},
        ServerCase{335544517, "Exceção encontrata no banco de dados. MSG"},
        ServerCase{335544531, "Voce não pode entrar com um Registro NULO."},
        ServerCase{335544665, "Chave Primária já existente. Regitro não pode ser duplicado"},
        ServerCase{335544676, "Falta de Memória no Servidor Interbase"},
        ServerCase{335544706, "O Nome do Servidor não foi Encontrado MSG"},
        ServerCase{335544721, "O servidor de rede selecionado no SetupServer não foi encontrado MSG"},
        ServerCase{335544722, "Erro na Conexão de Rede Local MSG"},
        ServerCase{335544726, "Erro Lendo dados da Conexão. Contate o Adminstrador da Rede"},
        ServerCase{335544741, "Base de Dados está fora do ar. Favor entrar" + CR +
                                  "em contato com o responsável pela rede na " + CR +
                                  "localidade selecionada ou tente mais tarde."},
        ServerCase{335544751, "O Protocolo de Rede informado na Conexão com o servidor Interbase é Inválido"},
        ServerCase{335544753, "Usuário Já Existente no Interbase"},
        ServerCase{335544754, "Erro Adicionando Usuário"},
        ServerCase{335544755, "Erro Modificando dados do Usuário"},
        ServerCase{335544756, "Erro deletando Usuário do Servidor Interbase"}));

// Three codes that explain a database path problem, each followed by the server text in
// parentheses. Line breaks inside it become '; ' and a trailing newline is dropped. Unlike the
// codes above, these use the error icon.
TEST(ServerErrors, ADatabasePathThatNamesNoDatabaseIsToldInPortuguese) {
    const struct {
        long code;
        const char* message;
        const char* expected;
    } cases[] = {
        {335544344,
         "I/O error during \"open\" operation for file \"/dados/X.FDB\"\nError while trying to open file\nNo "
         "such file or directory",
         "Não foi possível abrir ou ler o arquivo da base de dados. Verifique o caminho e as permissões do "
         "arquivo (I/O error during \"open\" operation for file \"/dados/X.FDB\"; Error while trying to open "
         "file; No such file or directory)"},
        {335544323, "file /dados/lixo.fdb is not a valid database\n",
         "O arquivo informado não é uma base de dados do Firebird (file /dados/lixo.fdb is not a valid "
         "database)"},
        {335544379, "unsupported on-disk structure for file /dados/V.FDB; found 11.2, support 12.0",
         "A base de dados foi criada por outra versão do Firebird (unsupported on-disk structure for file "
         "/dados/V.FDB; found 11.2, support 12.0)"},
    };
    for (const auto& c : cases) {
        const auto shown = translateError({ErrorKind::Server, c.code, c.message, false});
        ASSERT_TRUE(shown) << c.code;
        EXPECT_EQ(shown->text, c.expected);
        EXPECT_EQ(shown->caption, "Atenção");
        EXPECT_EQ(shown->icon, MessageIcon::Error);
    }
}

TEST(ServerErrors, SupportAddressIsASetting) {
    MessageSettings settings;
    settings.supportEmail = "ajuda@exemplo.gov.br";
    // The corruption message ends with the support address taken from the settings; an empty error
    // text adds nothing after it.
    const auto shown = TrataErroIB(335544404, "", settings);
    ASSERT_TRUE(shown);
    EXPECT_TRUE(shown->text.ends_with("suporte: ajuda@exemplo.gov.br")) << shown->text;
}

TEST(ServerErrors, CodeWithoutMessageFallsBackToTheGeneralMessages) {
    // TrataErroIB has no message for this code, so translateError falls back on the text rules.
    // The same code then gives the table message or the generic wrapping, depending on the text.
    EXPECT_EQ(TrataErroIB(335544569, "x"), std::nullopt);
    EXPECT_EQ(
        translateError({ErrorKind::Server, 335544569, "Dynamic SQL Error\nTable unknown\nCADCLIX\n", false}),
        structure(tableNotFound("CADCLIX")));
    // Code 0 with network-request text gets the reconnecting message, as the Other kind does.
    EXPECT_EQ(translateError({ErrorKind::Server, 0, "Unable to complete network request to host", false}),
              reconnecting("FALHA DE CONEXÃO. TENTE NOVAMENTE!!Unable to complete network request to host"));
    // 'lock conflict' matches no text rule, so it is wrapped in the generic message.
    EXPECT_EQ(translateError({ErrorKind::Server, 335544569, "lock conflict", false}),
              shownAs("O seguinte erro ocorreu..." + CR + "Erro:lock conflict"));
}

}  // namespace
