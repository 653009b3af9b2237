#include "cli/OutputPaths.h"

#include <fmt/core.h>

#include <filesystem>
#include <string_view>

namespace manad::cli {

namespace {

namespace fs = std::filesystem;

struct Output {
    std::string_view option;
    std::string_view what;
    const std::string& path;
};

bool names(const std::string& path) {
    return !path.empty() && path != "-";
}

bool sameFile(const std::string& a, const std::string& b) {
    std::error_code ec;
    if (fs::equivalent(a, b, ec) && !ec) return true;
    // Files not made yet: the same path once links and ".." are resolved.
    const fs::path ca = fs::weakly_canonical(fs::absolute(a, ec), ec);
    const fs::path cb = fs::weakly_canonical(fs::absolute(b, ec), ec);
    return !ca.empty() && ca == cb;
}

}  // namespace

std::optional<std::string> sameOutputFile(const std::string& saida, const std::string& log,
                                          const std::string& json) {
    const Output outputs[] = {{"-s", "do arquivo MANAD", saida},
                              {"-l", "do arquivo de inconsistências", log},
                              {"-j", "do resumo JSON", json}};
    for (std::size_t i = 0; i < std::size(outputs); ++i) {
        for (std::size_t k = i + 1; k < std::size(outputs); ++k) {
            const Output& a = outputs[i];
            const Output& b = outputs[k];
            if (!names(a.path) || !names(b.path) || !sameFile(a.path, b.path)) continue;
            return fmt::format(
                "Os caminhos {} ({}) e {} ({}) indicam o mesmo arquivo: \"{}\". Informe arquivos diferentes!",
                a.what, a.option, b.what, b.option, b.path);
        }
    }
    return std::nullopt;
}

}  // namespace manad::cli
