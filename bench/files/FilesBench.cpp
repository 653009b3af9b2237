// files_bench [ARQUIVO]: what the register viewer and `manad exportar` cost on a whole-year file.
//
// ARQUIVO defaults to the file validator_bench leaves (run it first). Each measure runs in a
// child process of its own, so that each peak memory is its own; the best of three is shown.
//
// viewer: what opening a file costs before the first register is on screen (the line index,
// then the first screen of the largest register's lines), and scrolling to that register's
// end, a search that finds nothing (the whole file read) and a filter on one field.
// export: the whole file to XLSX and to CSV.

#include "export/Export.h"
#include "manad/lines/LineIndex.h"

#include "../ChildMeasure.h"

#include <fmt/format.h>

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <string>

namespace fs = std::filesystem;
using namespace manad;
using bench::best;
using bench::Measure;
using Clock = std::chrono::steady_clock;

namespace {

constexpr std::size_t kScreen = 60;  // rows a maximised table shows, with room to spare

const lines::LineIndex::Register& largest(const lines::LineIndex& index) {
    return *std::max_element(index.registers().begin(), index.registers().end(),
                             [](const auto& a, const auto& b) { return a.lines.size() < b.lines.size(); });
}

std::size_t readRows(const lines::LineIndex& index, const lines::LineIndex::Register& reg, std::size_t from) {
    std::size_t bytes = 0;
    for (std::size_t i = from; i < std::min(reg.lines.size(), from + kScreen); ++i)
        bytes += index.line(reg.lines[i]).size();
    return bytes;
}

void row(const char* what, const Measure& m, double fileMiB) {
    fmt::print("{:<44} {:>8.3f} s {:>8.1f} MiB ({:.2f} x the file)\n", what, m.seconds, m.maxRssKb / 1024.0,
               m.maxRssKb / 1024.0 / fileMiB);
}

}  // namespace

int main(int argc, char** argv) {
    const fs::path file = argc > 1 ? fs::path(argv[1]) : fs::path(MANAD_BENCH_FILE);
    if (!fs::exists(file)) {
        fmt::print(stderr, "{} não existe: rode validator_bench antes, ou dê o arquivo.\n", file.string());
        return 2;
    }
    const fs::path out = MANAD_BENCH_DIR;
    fs::create_directories(out);
    const double fileMiB = static_cast<double>(fs::file_size(file)) / (1024.0 * 1024.0);

    const auto index = lines::LineIndex::build(file);
    const auto& big = largest(index);
    fmt::print("{}: {:.1f} MiB, {} lines, {} registers; largest {} with {} lines\n\n", file.string(), fileMiB,
               index.lineCount(), index.registers().size(), big.code, big.lines.size());

    row("viewer: index + first screen of the largest", best([&] {
            const auto i = lines::LineIndex::build(file);
            readRows(i, largest(i), 0);
        }),
        fileMiB);
    row("viewer: index + its last screen", best([&] {
            const auto i = lines::LineIndex::build(file);
            const auto& r = largest(i);
            readRows(i, r, r.lines.size() - std::min(r.lines.size(), kScreen));
        }),
        fileMiB);
    row("viewer: index + search that finds nothing", best([&] {
            const auto i = lines::LineIndex::build(file);
            if (i.find("TEXTO QUE NAO EXISTE", 0, true)) std::abort();
        }),
        fileMiB);
    row("viewer: index + filter of the largest, field 2", best([&] {
            const auto i = lines::LineIndex::build(file);
            const auto& r = largest(i);
            i.filter(r, 2, "1", false);
        }),
        fileMiB);
    row("exportar: whole file to XLSX", best([&] { exporter::exportXlsx(file, out / "MANAD-2013.xlsx"); }),
        fileMiB);
    fmt::print("  XLSX: {:.1f} MiB\n",
               static_cast<double>(fs::file_size(out / "MANAD-2013.xlsx")) / (1024.0 * 1024.0));
    row("exportar: whole file to CSV", best([&] { exporter::exportCsv(file, out / "csv"); }), fileMiB);
    return 0;
}
