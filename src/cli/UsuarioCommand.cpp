#include "cli/UsuarioCommand.h"

namespace manad::cli {

CLI::App* addUsuarioCommand(CLI::App& app, UsuarioOptions& o) {
    CLI::App* cmd = app.add_subcommand("usuario", "Usuários do serviço web (manad servir).");
    cmd->add_option("-c,--config", o.configDir, "Pasta do TALU.INI e do MANAD.INI (padrão: a pasta atual)");
    cmd->require_subcommand(1);
    o.adicionar = cmd->add_subcommand("adicionar", "Cadastra um usuário; a senha é pedida sem eco");
    o.adicionar->add_option("nome", o.nome, "Nome do usuário")->required();
    o.remover = cmd->add_subcommand("remover", "Remove um usuário");
    o.remover->add_option("nome", o.nome, "Nome do usuário")->required();
    o.listar = cmd->add_subcommand("listar", "Lista os usuários");
    cmd->footer(
        "Os usuários ficam em MANAD.USUARIOS, ao lado do MANAD.INI, só com o resumo Argon2id de\n"
        "cada senha, legível só pelo dono do arquivo. Fora de um terminal, \"adicionar\" lê a senha\n"
        "da primeira linha da entrada padrão.\n\n"
        "Códigos de saída: 0 feito, 3 recusado, 5 o arquivo não pôde ser lido ou gravado");
    return cmd;
}

}  // namespace manad::cli
