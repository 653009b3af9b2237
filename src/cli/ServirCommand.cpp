#include "cli/ServirCommand.h"

#include "cli/ExitCodes.h"
#include "data/config/IniFile.h"
#include "manad/SettingsFile.h"
#include "web/Service.h"

#include <fmt/core.h>

#include <charconv>
#include <chrono>
#include <filesystem>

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

int runServirCommand(const ServirOptions& o, CancelOnInterrupt& interrupt) {
    web::ServiceOptions options;
    options.configFolder = o.configDir;
    options.address = o.endereco;
    options.port = o.porta;
    const config::IniFile ini((std::filesystem::path(o.configDir) / std::string(kSettingsFileName)).string());
    options.certificate = ini.readString("WEB", "Certificado");
    options.key = ini.readString("WEB", "Chave");
    options.runsFolder = ini.readString("WEB", "Pasta");
    const std::string hours = ini.readString("WEB", "ManterHoras", "24");
    int keep = 0;
    std::from_chars(hours.data(), hours.data() + hours.size(), keep);
    if (keep <= 0) {
        fmt::print(stderr, "{}: ManterHoras da seção [WEB] não é um número de horas: \"{}\"; usadas 24.\n",
                   kSettingsFileName, hours);
        keep = 24;
    }
    options.keepRuns = std::chrono::hours(keep);
    try {
        const std::size_t users = web::UserStore(web::UserStore::fileIn(o.configDir)).names().size();
        if (const auto refusal = web::startRefusal(options, users)) {
            fmt::print(stderr, "Recusado: {}\n", *refusal);
            return kExitRefused;
        }
        web::Service service(options);
        const int port = service.bind();
        if (port < 0) {
            fmt::print(stderr, "Erro: não foi possível atender em {}:{}\n", o.endereco, o.porta);
            return kExitError;
        }
        fmt::print("Atendendo em {}://{}:{}/ (Ctrl-C termina)\n",
                   options.certificate.empty() ? "http" : "https", o.endereco, port);
        std::fflush(stdout);
        const CancelOnInterrupt::Watch watch(interrupt, [&service] { service.stop(); });
        service.serve();
        return kExitSuccess;
    } catch (const std::exception& e) {
        fmt::print(stderr, "Erro: {}\n", e.what());
        return kExitError;
    }
}

}  // namespace manad::cli
