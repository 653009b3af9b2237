#include "cli/ServirCommand.h"

namespace manad::cli {

CLI::App* addServirCommand(CLI::App& app, ServirOptions& o) {
    CLI::App* cmd = app.add_subcommand("servir", "Atende o módulo pelo navegador, na rede do escritório.");
    cmd->add_option("-c,--config", o.configDir, "Pasta do TALU.INI, do MANAD.INI e dos usuários");
    cmd->add_option("--endereco", o.endereco,
                    "Endereço em que atende (padrão: só este computador, 127.0.0.1)");
    cmd->add_option("--porta", o.porta, "Porta (padrão: 8080; 0: uma porta livre)")
        ->check(CLI::Range(0, 65535));
    cmd->footer(
        "Fora deste computador o serviço exige TLS (Certificado e Chave, arquivos PEM, na seção [WEB]\n"
        "do MANAD.INI) e ao menos um usuário (manad usuario adicionar). Os arquivos de cada geração\n"
        "ficam na pasta Pasta da seção [WEB] (padrão: MANAD-WEB, na pasta do -c) por ManterHoras\n"
        "horas (padrão: 24). Ctrl-C termina.\n\n"
        "Códigos de saída: 0 terminado, 3 configuração recusada, 5 endereço ou certificado com erro");
    return cmd;
}

}  // namespace manad::cli
