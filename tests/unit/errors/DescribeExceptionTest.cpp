// Our layers' exceptions reach the messages their failures call for, Firebird's wording
// included.

#include "common/ConversionError.h"
#include "data/api/DatabaseError.h"
#include "data/errors/DescribeException.h"
#include "data/errors/TranslateError.h"
#include "data/errors/ValidationError.h"
#include "unit/errors/MessageBreak.h"

#include <gtest/gtest.h>

#include <fstream>
#include <system_error>

using manad::db::DatabaseError;
using namespace manad::errors;
using manad::common::ConversionError;

namespace {

// Runs both stages a failure goes through, describing the exception and then translating the
// description; an empty optional is the no-message case.
std::optional<UserMessage> shown(const std::exception& e) {
    return translateError(describeException(e));
}

TEST(DescribeException, FirebirdMissingTableReachesTheStructureMessage) {
    const DatabaseError e(
        DatabaseError::Kind::Server,
        "Dynamic SQL Error\n-SQL error code = -204\n-Table unknown\n-CADCLIX\n-At line 1, column 15",
        335544569, "42S02");
    const auto d = describeException(e);
    EXPECT_EQ(d.kind, ErrorKind::Server);
    // The description keeps the numeric server code; the table message itself comes from the text,
    // where the name is the line after Table unknown with its leading dash dropped.
    EXPECT_EQ(d.serverCode, 335544569);
    const auto m = translateError(d);
    ASSERT_TRUE(m);
    EXPECT_EQ(m->caption, "ERRO DE ESTRUTURA");
    // Only the start is compared; the break after the first sentence is CR, a lone carriage
    // return.
    EXPECT_TRUE(m->text.starts_with("A Tabela \"CADCLIX\" não foi encontrada no banco de dados !! " + CR))
        << m->text;
}

// This uses the same server code as the table case but CRLF line ends, and the text still picks
// the column message with the name XYZ.
TEST(DescribeException, FirebirdMissingColumnReachesTheStructureMessage) {
    const DatabaseError e(
        DatabaseError::Kind::Server,
        "Dynamic SQL Error\r\n-SQL error code = -206\r\n-Column unknown\r\n-XYZ\r\n-At line 1, column 8",
        335544569);
    const auto m = shown(e);
    ASSERT_TRUE(m);
    EXPECT_EQ(m->caption, "ERRO DE ESTRUTURA");
    EXPECT_TRUE(m->text.starts_with("O Campo \"XYZ\" não foi encontrado na tabela !! " + CR)) << m->text;
}

TEST(DescribeException, FirebirdNetworkFailureGetsItsServerCodesMessage) {
    const DatabaseError e(
        DatabaseError::Kind::Server,
        "Unable to complete network request to host \"srv\".\n-Failed to establish a connection.", 335544721);
    const auto m = shown(e);
    ASSERT_TRUE(m);
    // The code's own wording comes first, then a space and the described text, whose second line
    // has lost its leading dash.
    EXPECT_EQ(m->text,
              "O servidor de rede selecionado no SetupServer não foi encontrado Unable to complete network "
              "request to "
              "host \"srv\".\nFailed to establish a connection.");
    // A message chosen by server code does not ask for reconnection, even though its text mentions
    // a network request.
    EXPECT_FALSE(m->reconnect);

    // Without a code of its own the text decides: a connection failure, then reconnection.
    const auto lost =
        shown(DatabaseError(DatabaseError::Kind::Server, "Unable to complete network request", 0));
    ASSERT_TRUE(lost);
    EXPECT_TRUE(lost->reconnect);
}

// The expected ending shows the loader text rewritten into the "Cannot load vendor library (wrong
// architecture): " form, after a blank line made of two CRs, under the Firebird client library
// heading and the error icon.
TEST(DescribeException, ClientLibraryOfTheWrongArchitecture) {
    const DatabaseError e(DatabaseError::Kind::ClientLibrary,
                          "libfbclient.so.2: wrong ELF class: ELFCLASS32");
    const auto m = shown(e);
    ASSERT_TRUE(m);
    EXPECT_EQ(m->icon, MessageIcon::Error);
    EXPECT_TRUE(m->text.starts_with("DLL de conexão “FBCLIENT.DLL” do Firebird")) << m->text;
    EXPECT_TRUE(m->text.ends_with(CR + CR +
                                  "Cannot load vendor library (wrong architecture): libfbclient.so.2: wrong "
                                  "ELF class: ELFCLASS32"))
        << m->text;

    const auto missing =
        shown(DatabaseError(DatabaseError::Kind::ClientLibrary, "libfbclient.so.2: cannot open"));
    ASSERT_TRUE(missing);
    // Without the architecture wording the loader text is shown unchanged.
    EXPECT_EQ(missing->text, "libfbclient.so.2: cannot open");
}

TEST(DescribeException, OwnLayersErrors) {
    struct Case {
        const char* name;
        std::exception_ptr error;
        ErrorKind kind;
        std::string text;
    };
    // Each case gives the kind describeException must report and, when fixed, the full text. An
    // empty text means that only the generic prefix is checked for Other, or nothing for the
    // Dataset column case, whose caption is checked after the loop.
    const Case cases[] = {
        {"unknown column",
         std::make_exception_ptr(DatabaseError(DatabaseError::Kind::Usage, "cdsAux: Field 'XYZ' not found")),
         ErrorKind::Dataset, ""},
        {"conversion",
         std::make_exception_ptr(
             ConversionError("O ano \"20x3\" da chave \"Ano\" de TALU.INI não é um número inteiro válido.")),
         ErrorKind::Conversion,
         "Data ou Número Inválido." + CR +
             " Verifique se os dados digitados estão dentro da faixa permitida! O seguinte Erro Ocorreu:O "
             "ano \"20x3\" "
             "da chave \"Ano\" de TALU.INI não é um número inteiro válido."},
        {"validation", std::make_exception_ptr(ValidationError("Código da entidade inválido.")),
         ErrorKind::Dataset, "Código da entidade inválido."},
        {"file",
         std::make_exception_ptr(
             std::system_error(std::make_error_code(std::errc::no_space_on_device), "saida.txt")),
         ErrorKind::Other, ""},
        {"stream", std::make_exception_ptr(std::ios_base::failure("gravação falhou")), ErrorKind::Other, ""},
        {"folder", std::make_exception_ptr(std::runtime_error("Não é possível criar o diretório: /x/")),
         ErrorKind::Other, "O seguinte erro ocorreu..." + CR + "Erro:Não é possível criar o diretório: /x/"},
        {"not an exception", std::make_exception_ptr(42), ErrorKind::Other,
         "O seguinte erro ocorreu..." + CR + "Erro:Erro desconhecido."},
    };
    for (const auto& c : cases) {
        const auto d = describeException(c.error);
        EXPECT_EQ(d.kind, c.kind) << c.name;
        const auto m = translateError(d);
        ASSERT_TRUE(m) << c.name;
        if (!c.text.empty()) {
            EXPECT_EQ(m->text, c.text) << c.name;
        } else if (c.kind == ErrorKind::Other) {
            EXPECT_TRUE(m->text.starts_with("O seguinte erro ocorreu..." + CR + "Erro:" + d.message))
                << c.name;
        }
    }
    // A Usage DatabaseError becomes a Dataset error, and its field-not-found text gets the
    // structure caption.
    const auto column = translateError(describeException(cases[0].error));
    EXPECT_EQ(column->caption, "ERRO DE ESTRUTURA");
}

TEST(DescribeException, DatabaseTextInWindows1252BecomesUtf8) {
    // The bytes of the second line are not UTF-8 and come out converted; its leading dash is
    // dropped as in the other server texts.
    const DatabaseError e(DatabaseError::Kind::Server, "exception 1\n-Exce\xE7\xE3o \x93X\x94", 335544517);
    EXPECT_EQ(describeException(e).message, "exception 1\nExceção “X”");
    // Text that is UTF-8 already is left alone.
    EXPECT_EQ(describeException(std::runtime_error("ação")).message, "ação");
}

}  // namespace
