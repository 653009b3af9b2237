#pragma once
// `manad usuario adicionar|remover|listar`: the users of the web service (`manad servir`).

#include <CLI/CLI.hpp>

#include <string>

namespace manad::cli {

struct UsuarioOptions {
    std::string configDir = ".";  // the folder of TALU.INI and MANAD.INI
    std::string nome;
    CLI::App* adicionar = nullptr;
    CLI::App* remover = nullptr;
    CLI::App* listar = nullptr;
};

// Declares the subcommand and its three actions on `app`; the options land in `options`.
CLI::App* addUsuarioCommand(CLI::App& app, UsuarioOptions& options);

// Runs the action given. "adicionar" asks for the password twice on a terminal, without echo,
// or reads one line from standard input otherwise. Returns 0 done, 3 refused (a bad name or
// password, a user that exists or not), 5 the file cannot be read or written. Never throws but
// bad_alloc.
int runUsuarioCommand(const UsuarioOptions& options);

}  // namespace manad::cli
