/*
 * Lists the sample errors the error box raises, each as a title and a function that throws. They
 * cover database errors of the server, usage and client-library kinds, a conversion error and a
 * plain runtime_error. Two helpers build the database errors, so each sample is a single call.
 */
#include "ErrorSamples.h"

#include "common/ConversionError.h"
#include "data/api/DatabaseError.h"

#include <stdexcept>

namespace {

using Kind = manad::db::DatabaseError::Kind;

// Server errors carry the server's numeric code along with the message text.
[[noreturn]] void server(long code, const char* message) {
    throw manad::db::DatabaseError(Kind::Server, message, code);
}

// Usage errors carry no code. The network message passed here also appears below with
// Kind::Server, so the same text is raised under two kinds.
[[noreturn]] void dataset(const char* message) {
    throw manad::db::DatabaseError(Kind::Usage, message);
}

}  // namespace

std::vector<ErrorSample> errorSamples() {
    return {
        {QStringLiteral("Tabela inexistente"),
         [] {
             server(335544569,
                    "Dynamic SQL Error\n-SQL error code = -204\n-Table unknown\n-CADCLIX\n-At line 1, column "
                    "15");
         }},
        {QStringLiteral("Coluna inexistente"),
         [] {
             server(
                 335544569,
                 "Dynamic SQL Error\n-SQL error code = -206\n-Column unknown\n-CLNT9\n-At line 1, column 8");
         }},
        {QStringLiteral("Campo não encontrado na consulta"),
         [] { dataset("qrCliente: Field 'CLNT1' not found"); }},
        {QStringLiteral("Falha de conexão (reconecta)"),
         [] { dataset("Unable to complete network request to host \"servidor\"."); }},
        {QStringLiteral("Servidor não encontrado"),
         [] { server(335544721, "Unable to complete network request to host \"servidor\"."); }},
        {QStringLiteral("Violação de chave"), [] { dataset("Key violation"); }},
        {QStringLiteral("Biblioteca cliente de outra arquitetura"),
         [] {
             throw manad::db::DatabaseError(Kind::ClientLibrary, "fbclient.dll: wrong ELF class: ELFCLASS32");
         }},
        {QStringLiteral("Data ou número inválido"),
         [] { throw manad::common::ConversionError("'31/02/2013' não é uma data válida"); }},
        {QStringLiteral("Erro de gravação"),
         [] { throw std::runtime_error("Não foi possível gravar \"/saida/manad.txt\""); }},
    };
}
