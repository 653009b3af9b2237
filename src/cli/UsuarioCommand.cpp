#include "cli/UsuarioCommand.h"

#include "cli/ExitCodes.h"
#include "web/UserStore.h"

#include <fmt/core.h>

#include <iostream>

#include <termios.h>
#include <unistd.h>

namespace manad::cli {
namespace {

// One line from standard input; on a terminal, asked with `prompt` and without echo.
std::string readSecret(const char* prompt) {
    const bool terminal = isatty(STDIN_FILENO);
    termios saved{};
    if (terminal) {
        fmt::print(stderr, "{}", prompt);
        tcgetattr(STDIN_FILENO, &saved);
        termios quiet = saved;
        quiet.c_lflag &= ~static_cast<tcflag_t>(ECHO);
        tcsetattr(STDIN_FILENO, TCSANOW, &quiet);
    }
    std::string line;
    std::getline(std::cin, line);
    if (terminal) {
        tcsetattr(STDIN_FILENO, TCSANOW, &saved);
        fmt::print(stderr, "\n");
    }
    if (!line.empty() && line.back() == '\r') line.pop_back();
    return line;
}

}  // namespace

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

int runUsuarioCommand(const UsuarioOptions& o) {
    try {
        web::UserStore store(web::UserStore::fileIn(o.configDir));
        if (o.listar->parsed()) {
            for (const std::string& name : store.names()) fmt::print("{}\n", name);
            return kExitSuccess;
        }
        if (o.remover->parsed()) {
            store.remove(o.nome);
            fmt::print("Usuário \"{}\" removido.\n", o.nome);
            return kExitSuccess;
        }
        const std::string password = readSecret("Senha: ");
        if (isatty(STDIN_FILENO) && readSecret("Repita a senha: ") != password) {
            fmt::print(stderr, "Recusado: as duas senhas não são iguais.\n");
            return kExitRefused;
        }
        store.add(o.nome, password);
        fmt::print("Usuário \"{}\" cadastrado.\n", o.nome);
        return kExitSuccess;
    } catch (const web::UserError& e) {
        fmt::print(stderr, "Recusado: {}\n", e.what());
        return kExitRefused;
    } catch (const std::exception& e) {
        fmt::print(stderr, "Erro: {}\n", e.what());
        return kExitError;
    }
}

}  // namespace manad::cli
