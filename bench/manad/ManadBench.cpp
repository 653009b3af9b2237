// manad_bench [--pares N] [--linhas TEXTO] [folder]: the manad command against the raw fetch of exactly the
// statements it sends, on the benchmark database (manad-gendb --scale bench) and on the demo
// database. Each program runs as a child process of its own, so that its wall time, CPU time
// and peak memory are its own; the raw fetch reads every row of the same statements through the
// same client library, in one read-only transaction.
//
// Each row runs as N interleaved pairs (5 by default), the program first in odd pairs and the
// fetch first in even ones, so that a slow minute of the machine or a warmer cache falls on
// both sides; the row reports the median of the pairs' ratios with their spread. Single runs
// of the same row were seen 0.85x and 1.24x apart on a quiet machine: one pair cannot tell 5 %
// apart, and the median of five ignores the two worst pairs whichever side they hit.
//
// The first run builds both databases (the benchmark one with low priority: it takes minutes)
// and copies the audit court's journal and chart into the suite's CONDIA, CONPLA and
// CONPLA_TALU for the balance calculator; later runs reuse them.
//
// manad_bench --buscar FILE DATABASE is the raw fetch itself (FILE as `manad --sql-log` writes it).

#include "../BenchArguments.h"
#include "../SuiteJournalFill.h"
#include "Measure.h"
#include "common/DayNumber.h"

#include "TaluIni.h"
#include "data/calc/Accounts.h"
#include "data/calc/CalcDate.h"
#include "data/calc/Statements.h"
#include "data/firebird/ClientLibrary.h"
#include "data/firebird/Connection.h"
#include "data/firebird/Statement.h"
#include "data/firebird/Transaction.h"

#include <fmt/format.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

namespace fs = std::filesystem;
using namespace manad;
using bench::Measure;

namespace {

fb::Connection attach(const fs::path& file) {
    fb::ConnectionSettings s;
    s.database = file.string();
    s.user = "ACIOMUG2";
    return fb::Connection::attach(fb::ClientLibrary::load(""), s);
}

void run(const std::string& command) {
    fmt::print("{}\n", command);
    if (std::system(command.c_str()) != 0) throw std::runtime_error("falhou: " + command);
}

// The database of `scale` in `folder`, generated when missing.
fs::path database(const fs::path& folder, const std::string& scale) {
    const fs::path file = folder / "ARQ2013" / "TALU2013.FDB";
    if (fs::exists(file)) return file;
    fs::create_directories(folder);
    // Minutes of work on a shared machine: the lowest priority that still gets done.
    run(fmt::format("nice -n 15 \"{}\" --scale {} --year 2013 --folder \"{}\"", MANAD_GENDB, scale,
                    folder.string()));
    return file;
}

// A configuration of the installation in `folder` as it stands now, written under `out`: the
// folder may have been moved since it was built, and the one it holds names the old place.
fs::path configuration(const fs::path& folder, const fs::path& out, const std::string& name) {
    const fs::path config = out / ("config-" + name);
    fs::create_directories(config);
    gendb::writeTaluIni(config, 2013, folder);
    return config;
}

void fillSuiteJournal(const fs::path& file) {
    fb::Connection c = attach(file);
    {
        fb::Transaction t = c.begin(fb::TransactionAccess::ReadOnly);
        fb::Statement probe = c.prepare(t, "SELECT FIRST 1 1 FROM CONDIA");
        fb::Cursor rows = probe.openCursor(t);
        const bool filled = rows.next();
        rows.close();
        t.commit();
        if (filled) return;
    }
    fmt::print("copiando o diário para CONDIA ...\n");
    fb::Transaction t = c.begin(fb::TransactionAccess::ReadWrite);
    for (const char* sql : bench::kSuiteJournalFill) c.executeImmediate(t, sql);
    t.commit();
    // The copy's indexes get current statistics, as the rest of the database has.
    fb::Transaction s = c.begin(fb::TransactionAccess::ReadWrite);
    for (const char* index : {"PK_CONPLA", "PK_CONPLA_TALU", "IX_CONDIA_BALCO"})
        c.executeImmediate(s, std::string("SET STATISTICS INDEX ") + index);
    s.commit();
}

std::vector<std::string> readStatements(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) throw std::runtime_error("não foi possível ler " + file.string());
    std::stringstream text;
    text << in.rdbuf();
    const std::string all = text.str();
    const std::string end = ";\n\n";
    std::vector<std::string> out;
    for (std::size_t at = 0; at < all.size();) {
        std::size_t stop = all.find(end, at);
        if (stop == std::string::npos) stop = all.size();
        std::string sql = all.substr(at, stop - at);
        at = stop + end.size();
        if (sql.rfind("-- ", 0) == 0) sql.erase(0, sql.find('\n') + 1);
        if (!sql.empty()) out.push_back(std::move(sql));
    }
    return out;
}

int rawFetch(const fs::path& sqlFile, const fs::path& databaseFile) {
    const std::vector<std::string> statements = readStatements(sqlFile);
    fb::Connection c = attach(databaseFile);
    fb::Transaction t = c.begin(fb::TransactionAccess::ReadOnly);
    long rows = 0;
    for (const std::string& sql : statements) {
        fb::Statement statement = c.prepare(t, sql);
        fb::Cursor cursor = statement.openCursor(t);
        while (cursor.next()) ++rows;
        cursor.close();
    }
    t.commit();
    fmt::print("{} comandos, {} linhas\n", statements.size(), rows);
    return 0;
}

// The statements `manad saldos` sends for the whole installation and the period's end.
void writeSaldosStatements(const fs::path& file, db::Date end) {
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    // In the order the calculator sends them: the closing's sums before the journal.
    const std::string statements[] = {calc::kExerciseYearStatement,
                                      calc::kExerciseYearStatement,
                                      calc::openingSumsStatement(calc::kAccumulatedDeficit, ""),
                                      calc::openingSumsStatement(calc::kAccumulatedSurplus, ""),
                                      calc::resultSumsStatement(end, ""),
                                      calc::credits122Statement(end, ""),
                                      calc::debits112Statement(end, ""),
                                      calc::journalStatement(end, ""),
                                      calc::accountsStatement("")};
    for (const std::string& sql : statements) out << sql << ";\n\n";
}

struct Result;

// What a row of the table must reach: its text as printed and the test of it.
struct Target {
    std::string text;
    std::function<bool(const Result&)> met;
};

struct Case {
    std::string label;
    std::vector<std::string> program;
    fs::path sqlFile;
    fs::path databaseFile;
    Target target;
};

// The medians of a row's pairs, and the spread of their ratios.
struct Result {
    std::string label;
    Measure program;   // median wall, CPU and peak memory of the program's runs
    Measure fetch;     // the same of the fetch's
    double ratio = 0;  // median of the pairs' wall ratios
    double ratioMin = 0, ratioMax = 0;
    std::string load;  // the load average before the first pair and after the last
};

// Memory over the fetch's, and wall time as a multiple of the fetch's.
Target memoryOverFetch(double mib) {
    return {fmt::format("busca + {:.0f} MiB", mib),
            [mib](const Result& r) { return r.program.peakMiB - r.fetch.peakMiB <= mib; }};
}
Target wallRatio(double ratio, double peakMiB = 0) {
    const std::string text = peakMiB > 0 ? fmt::format("{:.0f} MiB, {:.1f}x parede", peakMiB, ratio)
                                         : fmt::format("{:.1f}x parede", ratio);
    return {text, [ratio, peakMiB](const Result& r) {
                return r.ratio <= ratio && (peakMiB <= 0 || r.program.peakMiB <= peakMiB);
            }};
}

// The 1, 5 and 15 minute load averages: every figure is read against them.
std::string loadAverage() {
    std::ifstream in("/proc/loadavg");
    std::string one, five, fifteen;
    in >> one >> five >> fifteen;
    return one + " " + five + " " + fifteen;
}

Measure once(const std::vector<std::string>& argv, const fs::path& output) {
    const Measure m = bench::measure(argv, output.string());
    if (m.exitCode > 1) throw std::runtime_error(fmt::format("{} terminou com {}", argv.front(), m.exitCode));
    return m;
}

double median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    const std::size_t n = values.size();
    return n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

Result pairs(const Case& c, int count, const std::vector<std::string>& fetch, const fs::path& out) {
    Result r;
    r.label = c.label;
    const std::string loadBefore = loadAverage();
    std::vector<Measure> programs, fetches;
    std::vector<double> ratios;
    for (int i = 0; i < count; ++i) {
        Measure p, f;
        if (i % 2 == 0) {
            p = once(c.program, out / "programa.out");
            f = once(fetch, out / "busca.out");
        } else {
            f = once(fetch, out / "busca.out");
            p = once(c.program, out / "programa.out");
        }
        programs.push_back(p);
        fetches.push_back(f);
        ratios.push_back(p.wall / f.wall);
        fmt::print("  par {}: programa {:.2f} s, busca {:.2f} s, {:.3f}x\n", i + 1, p.wall, f.wall,
                   ratios.back());
    }
    const auto medianOf = [](const std::vector<Measure>& ms) {
        std::vector<double> wall, cpu, peak;
        for (const Measure& m : ms) {
            wall.push_back(m.wall);
            cpu.push_back(m.cpu);
            peak.push_back(m.peakMiB);
        }
        Measure m;
        m.wall = median(wall);
        m.cpu = median(cpu);
        m.peakMiB = median(peak);
        return m;
    };
    r.program = medianOf(programs);
    r.fetch = medianOf(fetches);
    r.ratio = median(ratios);
    r.ratioMin = *std::min_element(ratios.begin(), ratios.end());
    r.ratioMax = *std::max_element(ratios.begin(), ratios.end());
    r.load = loadBefore + " / " + loadAverage();
    return r;
}

}  // namespace

int main(int argc, char** argv) {
    try {
        if (argc == 4 && std::string(argv[1]) == "--buscar") return rawFetch(argv[2], argv[3]);
        int pairCount = 5;
        std::vector<std::string> rest(argv + 1, argv + argc);
        std::string only;  // the rows whose label holds this text; every row when empty
        for (bool more = true; more;) {
            more = false;
            if (rest.size() >= 2 && rest[0] == "--pares") {
                pairCount = std::max(1, std::atoi(rest[1].c_str()));
                rest.erase(rest.begin(), rest.begin() + 2);
                more = true;
            } else if (rest.size() >= 2 && rest[0] == "--linhas") {
                only = rest[1];
                rest.erase(rest.begin(), rest.begin() + 2);
                more = true;
            }
        }
        bench::refuseLeftOverOptions(rest, "manad_bench [--pares N] [--linhas TEXTO] [pasta]");
        const fs::path folder = !rest.empty() ? fs::path(rest[0]) : fs::path(MANAD_BENCH_DIR);
        const fs::path benchFolder = folder / "db";
        const fs::path demoFolder = folder / "demo";
        const fs::path out = folder / "saida";
        fs::create_directories(out / "saldos");
        const fs::path benchDb = database(benchFolder, "bench");
        // The calculator's tables, filled only when its row runs: a minute or more on a large
        // database that only generates.
        const std::string saldosLabel = "saldos 12/2013 c/ encerramento";
        if (saldosLabel.find(only) != std::string::npos) fillSuiteJournal(benchDb);
        const fs::path demoDb = database(demoFolder, "demo");
        const fs::path benchConfig = configuration(benchFolder, out, "bench");
        const fs::path demoConfig = configuration(demoFolder, out, "demo");
        const std::string self = fs::read_symlink("/proc/self/exe").string();

        auto generate = [&](const fs::path& installation, int option, const std::string& name) {
            return std::vector<std::string>{MANAD_CLI,   "generate",
                                            "-o",        std::to_string(option),
                                            "-r",        "00",
                                            "-i",        "3550308",
                                            "-u",        "bench",
                                            "-c",        installation.string(),
                                            "-s",        (out / (name + ".txt")).string(),
                                            "-j",        (out / (name + ".json")).string(),
                                            "--sql-log", (out / (name + ".sql")).string()};
        };
        const db::Date end = common::toDayNumber({2013, 12, 31});
        writeSaldosStatements(out / "saldos.sql", end);
        const std::vector<Case> cases = {
            {"generate -o 0, ano (bench)", generate(benchConfig, 0, "bench-o0"), out / "bench-o0.sql",
             benchDb, memoryOverFetch(16)},
            {"generate -o 2, ano (bench)", generate(benchConfig, 2, "bench-o2"), out / "bench-o2.sql",
             benchDb, memoryOverFetch(16)},
            {saldosLabel,
             {MANAD_CLI, "saldos", "--inicio", "01/12/2013", "--fim", "31/12/2013", "--encerramento", "-p",
              (out / "saldos").string(), "-c", benchConfig.string()},
             out / "saldos.sql",
             benchDb,
             wallRatio(1.1, 150)},
            {"generate -o 0, ano (demo)", generate(demoConfig, 0, "demo-o0"), out / "demo-o0.sql", demoDb,
             wallRatio(1.1)},
            {"generate -o 2, ano (demo)", generate(demoConfig, 2, "demo-o2"), out / "demo-o2.sql", demoDb,
             wallRatio(1.1)},
        };

        std::vector<Result> results;
        std::vector<Case> chosen;
        for (const Case& c : cases)
            if (c.label.find(only) != std::string::npos) chosen.push_back(c);
        for (const Case& c : chosen) {
            fmt::print("{} ...\n", c.label);
            // The fetch reads the statements the program's first run logs.
            if (!fs::exists(c.sqlFile)) once(c.program, out / "programa.out");
            results.push_back(
                pairs(c, pairCount, {self, "--buscar", c.sqlFile.string(), c.databaseFile.string()}, out));
        }

        // Wall times are only comparable on a quiet machine: the load is printed beside each row.
        fmt::print("\n{} pares por linha; medianas\n", pairCount);
        fmt::print("\n{:<32} {:>27} | {:>27} | {:>32} | {:<30} {:<14}\n", "", "programa", "busca crua",
                   "programa / busca", "meta", "carga antes / depois");
        fmt::print("{:<32} {:>8} {:>8} {:>9} | {:>8} {:>8} {:>9} | {:>6} {:>11} {:>6} {:>8} |\n", "",
                   "parede", "CPU", "memória", "parede", "CPU", "memória", "parede", "(mín-máx)", "CPU",
                   "memória");
        for (std::size_t i = 0; i < results.size(); ++i) {
            const Result& r = results[i];
            const Target& target = chosen[i].target;
            fmt::print(
                "{:<32} {:>7.2f}s {:>7.2f}s {:>5.0f} MiB | {:>7.2f}s {:>7.2f}s {:>5.0f} MiB | {:>5.2f}x "
                "({:.2f}-{:.2f}) {:>5.2f}x {:>+4.0f} MiB | {:<22} {:<7} {}\n",
                r.label, r.program.wall, r.program.cpu, r.program.peakMiB, r.fetch.wall, r.fetch.cpu,
                r.fetch.peakMiB, r.ratio, r.ratioMin, r.ratioMax, r.program.cpu / r.fetch.cpu,
                r.program.peakMiB - r.fetch.peakMiB, target.text, target.met(r) ? "cumpre" : "NÃO", r.load);
        }
        return 0;
    } catch (const std::exception& e) {
        fmt::print(stderr, "manad_bench: {}\n", e.what());
        return 1;
    }
}
