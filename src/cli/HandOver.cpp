#include "cli/HandOver.h"

#include "cli/ExitCodes.h"
#include "data/config/SystemAccess.h"

#include <fmt/core.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include <unistd.h>

namespace manad::cli {
namespace {

namespace fs = std::filesystem;

// Beside this program in the build folder; where the package puts it (libexec) otherwise.
std::vector<fs::path> candidates(const fs::path& folder) {
    return {folder / "manad-completo", folder / MANAD_FULL_FROM_BINDIR};
}

}  // namespace

int handOverToFullProgram(char** argv) {
    const std::string self = config::LocalSystem().executablePath();
    if (self.empty()) {
        fmt::print(stderr, "Erro: não foi possível localizar o programa manad\n");
        return kExitError;
    }
    const std::vector<fs::path> places = candidates(fs::path(self).parent_path());
    for (const fs::path& program : places) {
        if (::access(program.c_str(), X_OK) != 0) continue;
        // Only a pending notice of ours is in the buffers; nothing else has been written yet.
        std::fflush(stdout);
        std::fflush(stderr);
        ::execv(program.c_str(), argv);
        const int error = errno;
        fmt::print(stderr, "Erro: não foi possível iniciar \"{}\": {}\n", program.string(),
                   std::strerror(error));
        return kExitError;
    }
    fmt::print(stderr,
               "Erro: esta operação é feita pelo programa manad-completo, que não foi encontrado (procurado "
               "em \"{}\" e \"{}\"); reinstale o manad\n",
               places[0].string(), places[1].lexically_normal().string());
    return kExitError;
}

}  // namespace manad::cli
