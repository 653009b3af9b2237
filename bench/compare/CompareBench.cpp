// compare_bench [ARQUIVO]: times `compare::compareFiles` of a whole-year MANAD file against a
// changed copy of it, and the validation of the file, each in a child process of its own so
// that each peak memory is its own.
//
// ARQUIVO defaults to the file validator_bench leaves (run it first). The copy changes the
// history of every 100th L050 line, drops every 1000th L100 line and adds a payment after every
// 1000th L150 line.

#include "manad/compare/Comparison.h"
#include "manad/validator/Validator.h"

#include "../ChildMeasure.h"

#include <fmt/format.h>

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

namespace fs = std::filesystem;
using namespace manad;
using bench::best;
using bench::Measure;
using Clock = std::chrono::steady_clock;

namespace {

void writeChangedCopy(const fs::path& from, const fs::path& to) {
    std::ifstream in(from, std::ios::binary);
    std::ofstream out(to, std::ios::binary | std::ios::trunc);
    std::string line;
    std::size_t l050 = 0, l100 = 0, l150 = 0;
    while (std::getline(in, line)) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        const std::string code = line.substr(0, 4);
        if (code == "L050" && ++l050 % 100 == 0) line += " REVISTO";
        if (code == "L100" && ++l100 % 1000 == 0) continue;
        out << line << "\r\n";
        if (code == "L150" && ++l150 % 1000 == 0) {
            const std::size_t bar = line.find('|', 5);
            out << line.substr(0, bar + 1) << "9" << line.substr(bar + 1) << "\r\n";
        }
    }
}

}  // namespace

int main(int argc, char** argv) {
    const fs::path older = argc > 1 ? fs::path(argv[1]) : fs::path(MANAD_BENCH_FILE);
    if (!fs::exists(older)) {
        fmt::print(stderr, "{} não existe: rode validator_bench antes ou indique um arquivo\n",
                   older.string());
        return 2;
    }
    const fs::path newer = older.parent_path() / (older.stem().string() + "-alterado.txt");
    writeChangedCopy(older, newer);
    fmt::print("arquivo: {} ({} MB)\n", older.string(), fs::file_size(older) / 1'000'000);

    const Measure validation = best([&] { validator::validateFile(older); });
    compare::Comparison result;
    const Measure comparison = best([&] {
        result = compare::compareFiles(older, newer);
        std::uint64_t added = 0, removed = 0, changed = 0;
        for (const auto& r : result.registers) {
            added += r.added;
            removed += r.removed;
            changed += r.changed;
        }
        fmt::print("  diferenças: {} incluídas, {} excluídas, {} alteradas\n", added, removed, changed);
    });
    fmt::print("validação de um arquivo: {:.2f} s, memória máxima {} MiB (melhor de 3)\n", validation.seconds,
               validation.maxRssKb / 1024);
    fmt::print("comparação dos dois:     {:.2f} s, memória máxima {} MiB (melhor de 3)\n", comparison.seconds,
               comparison.maxRssKb / 1024);
    fmt::print("comparação / validação: {:.2f} ×\n", comparison.seconds / validation.seconds);
    return 0;
}
