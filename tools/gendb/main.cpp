// manad-gendb: creates a suite exercise database full of made-up but consistent data, for
// demonstrations (--scale demo) and for measuring the generator (--scale bench).

#include "FirebirdLoader.h"
#include "Generation.h"
#include "Scale.h"
#include "TaluIni.h"
#include "data/firebird/FileNames.h"

#include <fmt/format.h>
#include <CLI/CLI.hpp>

#include <chrono>
#include <cstdint>
#include <exception>
#include <filesystem>

namespace fs = std::filesystem;
using namespace manad::gendb;

namespace {

// The schema scripts: installed beside the program (<prefix>/bin and <prefix>/share/manad/schema)
// when run from an installation, else those of the source tree it was built from.
fs::path defaultSchemaDir() {
    std::error_code ec;
    const fs::path exe = fs::read_symlink("/proc/self/exe", ec);
    if (!ec) {
        const fs::path installed = (exe.parent_path() / MANAD_INSTALLED_SCHEMA_DIR).lexically_normal();
        if (fs::is_directory(installed, ec)) return installed;
    }
    return MANAD_SCHEMA_DIR;
}

}  // namespace

int main(int argc, char** argv) {
    // A folder with accents: the client library converts the path through LC_CTYPE.
    manad::fb::useUtf8FileNames();
    CLI::App app{"Cria o banco de dados TALU<ano>.FDB de demonstração ou de medição, com o seu TALU.INI"};
    int year = 2013;
    std::string scaleName = "demo";
    std::string folder = "demo";
    std::uint64_t seed = 20130101;
    std::string schemaDir = defaultSchemaDir().string();
    bool replace = false;
    std::string charSet = "WIN1252";
    app.add_option("--year", year, "Exercício (ano com quatro dígitos)")->check(CLI::Range(1900, 2999));
    app.add_option("--scale", scaleName,
                   "Volume de dados: demo, bench, half (metade das linhas de bench) ou double (o dobro)")
        ->check(CLI::IsMember({"demo", "bench", "half", "double"}));
    app.add_option("--folder", folder, "Pasta da instalação: recebe TALU.INI e ARQ<ano>/TALU<ano>.FDB");
    app.add_option("--seed", seed, "Semente dos dados gerados (a mesma semente gera os mesmos dados)");
    app.add_option("--schema", schemaDir, "Pasta dos scripts do banco (*.sql, executados em ordem de nome)");
    app.add_flag("--replace", replace, "Substitui um banco já existente");
    app.add_option("--charset", charSet,
                   "Conjunto de caracteres padrão do banco: WIN1252 (o da suíte), NONE ou UTF8 (uma "
                   "instalação migrada); os mesmos dados em qualquer um deles")
        ->check(CLI::IsMember({"WIN1252", "NONE", "UTF8"}));
    CLI11_PARSE(app, argc, argv);

    const Scale scale = *scaleNamed(scaleName);
    const fs::path base = fs::absolute(folder).lexically_normal();
    const fs::path dataDir = base / fmt::format("ARQ{}", year);
    const fs::path database = dataDir / fmt::format("TALU{}.FDB", year);
    try {
        fs::create_directories(dataDir);
        if (fs::exists(database)) {
            if (!replace) {
                fmt::print(stderr, "manad-gendb: {} já existe (use --replace para substituí-lo)\n",
                           database.string());
                return 1;
            }
            fs::remove(database);
        }
        const auto started = std::chrono::steady_clock::now();
        std::map<std::string, long> counts;
        try {
            FirebirdLoader loader(database, schemaDir, charSet);
            Generation g(loader, scale, year, seed);
            generate(g);
            loader.finish();
            counts = loader.rowCounts();
        } catch (...) {
            std::error_code ignored;
            fs::remove(database, ignored);  // half a database would only mislead the next run
            throw;
        }
        writeTaluIni(base, year);
        const double seconds =
            std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();

        fmt::print("Instalação: {} - exercício {}\n", entityPlans().front().nome, year);
        fmt::print("Volume: {} (semente {})\n", scale.name, seed);
        long total = 0;
        for (const auto& [table, rows] : counts) {
            fmt::print("  {:<18} {:>9}\n", table, rows);
            total += rows;
        }
        fmt::print("  {:<18} {:>9}\n", "total", total);
        fmt::print("Banco de dados: {} ({:.1f} MB, {:.1f} s)\n", database.string(),
                   static_cast<double>(fs::file_size(database)) / (1024.0 * 1024.0), seconds);
        fmt::print("Configuração: {}\n", (base / "TALU.INI").string());
        fmt::print("Esquema: {}\n", fs::absolute(schemaDir).lexically_normal().string());
        return 0;
    } catch (const std::exception& e) {
        fmt::print(stderr, "manad-gendb: {}\n", e.what());
        return 1;
    }
}
