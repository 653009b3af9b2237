// `manad servir`'s work, in manad-completo: the web service's libraries (HTTP, TLS,
// libsodium) stay out of `manad`.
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
