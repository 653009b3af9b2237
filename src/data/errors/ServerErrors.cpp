// Messages of database-server errors, chosen by the server's numeric error code.

#include "data/errors/MessageCutting.h"
#include "data/errors/TranslateError.h"

namespace manad::errors {

std::optional<UserMessage> TrataErroIB(long code, std::string_view message, const MessageSettings& settings) {
    const std::string CR = "\r";
    const std::string m(message);
    switch (code) {
        case 335544321:
            return detail::attention("Expressão numérica inválida ou string truncada. Contate Suporte");
        case 335544324:
            return detail::attention("Endereço inválido para o Banco de dados. Conexão não está Ativa" + m);
        case 335544346:
            return detail::attention("Tabelas de Sistema Corrompidas");
        case 335544363:
            return detail::attention("Operação inválida. Transação inválida ou Nula. Reinicie o Computador ");
        case 335544375:
            return detail::attention(
                "O Serviço do Interbase está desligado." + CR + "Causas prováveis:" + CR +
                "(*) O Interbase Server não foi instalado" + CR +
                "(*) O Interbase Server foi desinstalado do Servidor" + CR +
                "(*) O Serviço do Interbase Server não está sendo ativado na inicalização do Windows" + CR +
                "digite CTRL+ALT+DEL Verifique se o serviço INTERBASE SERVER está ativo");
        case 335544402:
        case 335544415:
            return detail::attention("Internal ERROR. " + m);
        case 335544404:
            return detail::attention(
                "Foi detectada uma corrupção no Banco de Dados." + CR +
                "Anote o módulo que você está operando e entre em contato com o responsável "
                "pelo suporte: " +
                settings.supportEmail);
        case 335544451:
            return detail::attention("A atualização atual conflita com outro processo na rede" + CR +
                                     "O Registro pode estar sendo atualizado por outro Usuário");
        case 335544466:
            return detail::attention("Este registro não pode ser excluído porque" + CR +
                                     "Existem outros que dependem dele e que não foram excluídos");
        case 335544472:
            return detail::attention(
                "Você não tem Acesso ao Banco de Dados. Erro de Acesso, contate o Administrador" + m);
        case 335544517:
            return detail::attention("Exceção encontrata no banco de dados. " + m);
        case 335544531:
            return detail::attention("Voce não pode entrar com um Registro NULO.");
        case 335544665:
            return detail::attention("Chave Primária já existente. Regitro não pode ser duplicado");
        case 335544676:
            return detail::attention("Falta de Memória no Servidor Interbase");
        case 335544706:
            return detail::attention("O Nome do Servidor não foi Encontrado " + m);
        case 335544721:
            return detail::attention("O servidor de rede selecionado no SetupServer não foi encontrado " + m);
        case 335544722:
            return detail::attention("Erro na Conexão de Rede Local " + m);
        case 335544726:
            return detail::attention("Erro Lendo dados da Conexão. Contate o Adminstrador da Rede");
        case 335544741:
            return detail::attention("Base de Dados está fora do ar. Favor entrar" + CR +
                                     "em contato com o responsável pela rede na " + CR +
                                     "localidade selecionada ou tente mais tarde.");
        case 335544751:
            return detail::attention(
                "O Protocolo de Rede informado na Conexão com o servidor Interbase é Inválido");
        case 335544753:
            return detail::attention("Usuário Já Existente no Interbase");
        case 335544754:
            return detail::attention("Erro Adicionando Usuário");
        case 335544755:
            return detail::attention("Erro Modificando dados do Usuário");
        case 335544756:
            return detail::attention("Erro deletando Usuário do Servidor Interbase");
        default:
            return std::nullopt;
    }
}

}  // namespace manad::errors
