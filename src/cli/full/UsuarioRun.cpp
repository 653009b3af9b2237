// `manad usuario`'s work, in manad-completo: libsodium stays out of `manad`.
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
