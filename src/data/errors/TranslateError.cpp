#include "data/errors/TranslateError.h"
#include "common/Text.h"

#include "data/errors/MessageCutting.h"

namespace manad::errors {

std::optional<UserMessage> translateError(const ErrorDescription& error, const MessageSettings& settings) {
    const std::string& message = error.message;
    const std::string CR = "\r";
    switch (error.kind) {
        case ErrorKind::Server:
            if (auto shown = TrataErroIB(error.serverCode, message, settings)) return shown;
            if (auto shown = detail::databaseFileError(error.serverCode, message)) return shown;
            // A code without a message of its own would end the operation in silence.
            return detail::genericChecks(message);
        case ErrorKind::DataAccessLibrary: {
            const std::string lower = common::inSmallLetters(message);
            if (detail::contains(lower, "cannot load vendor library") &&
                detail::contains(lower, "architecture"))
                return UserMessage{
                    "Atenção",
                    "DLL de conexão “FBCLIENT.DLL” do Firebird instalado no servidor deve ser de "
                    "mesma versão e 32 bits (x86)." +
                        CR + CR + message,
                    MessageIcon::Error, false};
            [[fallthrough]];
        }
        case ErrorKind::Dataset:
            if (auto shown = detail::textTable(message)) return shown;
            // Without text there is nothing to match: still say that something failed.
            return detail::genericChecks(message);
        case ErrorKind::Conversion:
            return detail::attention(
                "Data ou Número Inválido." + CR +
                " Verifique se os dados digitados estão dentro da faixa permitida! O seguinte "
                "Erro Ocorreu:" +
                message);
        case ErrorKind::AccessViolation:
            // Outside a debugger users are spared internal errors that they cannot act upon.
            if (!error.underDebugger) return std::nullopt;
            return detail::attention("Erro de violação de compartilhamento de Memória." + CR +
                                     "Erro interno da aplicação.Anote o módulo que você está operando" + CR +
                                     " e contate seu representante..." + CR + CR + message);
        case ErrorKind::Other:
            break;
    }
    return detail::genericChecks(message);
}

}  // namespace manad::errors
