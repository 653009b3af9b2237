// validator_bench [--banco FDB] [--linhas N]: times the validation of a whole-year MANAD file
// against the generation of the same file.
//
// With the benchmark database (manad-gendb --scale bench, which calc_bench builds on first
// use, or --banco), it generates the COFIS 34/2012 file of 2013 without the check, then
// validates it. Without it, it writes a synthetic valid file of about N lines (700,000 by
// default: commitments with their settlement, payment and account lines) and validates it;
// the time to write that file is shown for scale.

#include "data/firebird/ClientLibrary.h"
#include "data/firebird/Connection.h"
#include "data/firebird/FirebirdDatabase.h"
#include "manad/Run.h"
#include "manad/validator/Validator.h"

#include <fmt/format.h>

#include <sys/resource.h>

#include <chrono>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <vector>

namespace fs = std::filesystem;
using namespace manad;
using Clock = std::chrono::steady_clock;

namespace {

double since(Clock::time_point start) {
    return std::chrono::duration<double>(Clock::now() - start).count();
}

long maxRssKb() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss;
}

// A valid COFIS 34/2012 file of 2013 with n commitments, each settled, paid and with its
// payment's account: 4n + 54 lines.
void writeSynthetic(const fs::path& path, std::size_t n) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    std::string buf;
    std::size_t lines = 0;
    auto line = [&](const std::string& l) {
        buf += l;
        buf += "\r\n";
        ++lines;
        if (buf.size() > (1 << 20)) {
            out << buf;
            buf.clear();
        }
    };
    line("0000|PREFEITURA TESTE|11222333000181||||SP||3550308|||1|01012013|31122013|004|61|2");
    line("0001|0");
    line(
        "0050|MARIA CONTADORA|11222333000181|52998224725|SP123456|01012013|31122013|RUA "
        "A|||CENTRO|01234567|SP|||"
        "1133334444||");
    line(
        "0100|QUORVANE SISTEMAS|Analista Programador|01012007||11222333000181|52998224725|11 3456 7890|11 "
        "3456 "
        "7890|suporte@quorvane.example");
    line("0990|5");
    const std::size_t blockLStart = lines;
    line("L001|0");
    for (std::size_t i = 1; i <= n; ++i) {
        const int day = static_cast<int>(i % 28) + 1;
        const int month = static_cast<int>(i % 12) + 1;
        line(fmt::format(
            "L050|1|0102|04|122|0001|2001|339030|01100|{}|{:02}{:02}2013|{},{:02}|O|{}|MATERIAL DE "
            "CONSUMO PARA A SECRETARIA",
            i, day, month, 100 + i % 9000, i % 100, i % 50 + 1));
    }
    for (std::size_t i = 1; i <= n; ++i) {
        line(fmt::format("L100|{}|1|{:02}{:02}2013|{},{:02}|D|MATERIAL DE CONSUMO PARA A SECRETARIA", i,
                         static_cast<int>(i % 28) + 1, static_cast<int>(i % 12) + 1, 100 + i % 9000,
                         i % 100));
    }
    for (std::size_t i = 1; i <= n; ++i) {
        line(fmt::format("L150|{}|{}|{:02}{:02}2013|{},{:02}|D|MATERIAL DE CONSUMO PARA A SECRETARIA|0", i, i,
                         static_cast<int>(i % 28) + 1, static_cast<int>(i % 12) + 1, 100 + i % 9000,
                         i % 100));
    }
    for (std::size_t i = 1; i <= n; ++i) {
        line(fmt::format("L180|{}|EV01|{}|111101|D|{},{:02}", i, i, 100 + i % 9000, i % 100));
    }
    line("L350|2013|1|PREFEITURA TESTE");
    line("L400|2013|1|102|GABINETE|01|11222333000181");
    line("L450|2013|4|ADMINISTRACAO");
    line("L500|2013|122|ADMINISTRACAO GERAL");
    line("L550|2013|0001|GESTAO");
    line("L650|2013|2001|MANUTENCAO|02");
    line("L700|2013|339030|MATERIAL DE CONSUMO|A|5");
    for (int s = 1; s <= 50; ++s)
        line(fmt::format("L750|2013|{}|FORNECEDOR {}|0||||RUA B||SP|01234567", s, s));
    line(fmt::format("L990|{}", lines - blockLStart + 1));
    const std::vector<std::pair<const char*, std::size_t>> counts = {
        {"0000", 1}, {"0001", 1}, {"0050", 1}, {"0100", 1},  {"0990", 1}, {"L001", 1}, {"L050", n},
        {"L100", n}, {"L150", n}, {"L180", n}, {"L350", 1},  {"L400", 1}, {"L450", 1}, {"L500", 1},
        {"L550", 1}, {"L650", 1}, {"L700", 1}, {"L750", 50}, {"L990", 1}, {"9001", 1}};
    line("9001|0");
    for (const auto& [code, c] : counts) line(fmt::format("9900|{}|{}", code, c));
    line(fmt::format("9900|9900|{}", counts.size() + 3));
    line("9900|9990|1");
    line("9900|9999|1");
    line(fmt::format("9990|{}", counts.size() + 6));
    line(fmt::format("9999|{}", lines + 1));
    out << buf;
}

// Generates the COFIS file of the exercise without the check, returning its seconds.
double generate(const fs::path& database, const fs::path& file) {
    fb::ConnectionSettings s;
    s.database = database.string();
    s.user = "ACIOMUG2";
    fb::FirebirdDatabase db(fb::Connection::attach(fb::ClientLibrary::load(""), s));
    FileLayout layout = FileLayout::standard();
    layout.wholeFile = false;  // the generation alone
    RunObserver observer;
    NoParameterStore parameters;
    Run run(db, observer, parameters, EngineSettings{}, layout);
    RunInputs in;
    in.option = 2;
    in.referencia = "00 - ANUAL";
    in.ibge = "3550308";
    in.caminho = file.string();
    in.mexer = "2013";
    const auto start = Clock::now();
    const RunEnd end = run.execute(in);
    const double seconds = since(start);
    fmt::print("geração: {:.2f} s, {} linhas ({})\n", seconds, run.counters().qtdTotal, end.message);
    return seconds;
}

}  // namespace

int main(int argc, char** argv) {
    fs::path database = MANAD_BENCH_DATABASE;
    std::size_t target = 700'000;
    for (int i = 1; i + 1 < argc; i += 2) {
        if (std::strcmp(argv[i], "--banco") == 0) database = argv[i + 1];
        if (std::strcmp(argv[i], "--linhas") == 0) target = std::strtoul(argv[i + 1], nullptr, 10);
    }
    const fs::path folder = MANAD_BENCH_DIR;
    fs::create_directories(folder);
    const fs::path file = folder / "MANAD-2013.txt";

    double reference = 0;
    if (fs::exists(database)) {
        fmt::print("base de benchmark: {}\n", database.string());
        reference = generate(database, file);
    } else {
        fmt::print("sem base de benchmark ({}): arquivo sintético\n", database.string());
        const auto start = Clock::now();
        writeSynthetic(file, (target - 54) / 4);
        reference = since(start);
        fmt::print("gravação do arquivo sintético: {:.2f} s (só para escala; a geração lê a base também)\n",
                   reference);
    }

    const long rssBefore = maxRssKb();
    double best = 1e9;
    validator::Report report;
    for (int round = 0; round < 3; ++round) {
        const auto start = Clock::now();
        report = validator::validateFile(file);
        best = std::min(best, since(start));
    }
    fmt::print("validação: {:.3f} s (melhor de 3), {} linhas, {:.0f} mil linhas/s, {} erros, {} avisos\n",
               best, report.lines, report.lines / best / 1000, report.errors(), report.warnings());
    fmt::print("memória máxima do processo: {} MiB (antes da validação: {} MiB)\n", maxRssKb() / 1024,
               rssBefore / 1024);
    fmt::print("validação / referência: {:.1f} %\n", 100.0 * best / reference);
    return 0;
}
