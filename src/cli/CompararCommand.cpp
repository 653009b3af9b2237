#include "cli/CompararCommand.h"

#include "common/Utf8Path.h"
#include "manad/compare/Comparison.h"
#include "manad/compare/ComparisonReport.h"

#include <fmt/core.h>

#include <filesystem>
#include <fstream>
#include <new>

namespace manad::cli {
namespace {

constexpr int kEqual = 0;
constexpr int kDifferent = 1;
constexpr int kUnreadable = 2;

bool sameFile(const std::string& a, const std::string& b) {
    std::error_code ec;
    return std::filesystem::equivalent(a, b, ec);
}

}  // namespace

CLI::App* addCompararCommand(CLI::App& app, CompararOptions& o) {
    CLI::App* cmd = app.add_subcommand(
        "comparar", "Compara dois arquivos MANAD registro a registro, pela chave de cada registro.");
    cmd->add_option("antigo", o.antigo, "Arquivo MANAD entregue antes")->required();
    cmd->add_option("novo", o.novo, "Arquivo MANAD novo")->required();
    cmd->add_option("-j,--json", o.jsonPath, "Grava o resultado em JSON; - para a saída padrão");
    cmd->add_option("--limite", o.limite, "Diferenças listadas por registro (as contagens cobrem todas)")
        ->check(CLI::PositiveNumber);
    cmd->footer(
        "Códigos de saída:\n"
        "  0  os arquivos são iguais\n"
        "  1  os arquivos diferem\n"
        "  2  um dos arquivos não é um arquivo MANAD ou não pôde ser lido");
    return cmd;
}

int runCompararCommand(const CompararOptions& o) {
    const bool jsonToStdout = o.jsonPath == "-";
    if (!o.jsonPath.empty() && !jsonToStdout &&
        (sameFile(o.jsonPath, o.antigo) || sameFile(o.jsonPath, o.novo))) {
        fmt::print(stderr, "Erro: o arquivo JSON \"{}\" é um dos arquivos comparados\n", o.jsonPath);
        return kUnreadable;
    }
    compare::Comparison comparison;
    try {
        compare::Options options;
        options.detailsPerRegister = o.limite;
        comparison =
            compare::compareFiles(common::pathFromUtf8(o.antigo), common::pathFromUtf8(o.novo), options);
    } catch (const std::bad_alloc&) {
        // The older file's keys of one register are held; they did not fit.
        fmt::print(stderr,
                   "Erro: memória insuficiente para comparar os arquivos: as chaves do maior registro não "
                   "cabem na memória deste computador\n");
        return kUnreadable;
    } catch (const std::exception& e) {
        fmt::print(stderr, "Erro: {}\n", e.what());
        return kUnreadable;
    }
    fmt::print(jsonToStdout ? stderr : stdout, "{}", compare::comparisonText(comparison));
    if (!o.jsonPath.empty()) {
        const std::string json = compare::comparisonJson(comparison);
        if (jsonToStdout) {
            fmt::print("{}", json);
        } else {
            std::ofstream f(common::pathFromUtf8(o.jsonPath), std::ios::binary | std::ios::trunc);
            f << json;
            if (!f.flush()) {
                fmt::print(stderr, "Erro: não foi possível gravar \"{}\"\n", o.jsonPath);
                return kUnreadable;
            }
        }
    }
    return comparison.equal() ? kEqual : kDifferent;
}

}  // namespace manad::cli
