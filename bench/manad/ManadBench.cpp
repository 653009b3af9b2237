// manad_bench [folder]: the manad command against the raw fetch of exactly the statements it
// sends, on the benchmark database (manad-gendb --scale bench) and on the demo database.
// Each program runs as a child process of its own, so that its wall time, CPU time and peak
// memory are its own; the raw fetch reads every row of the same statements through the same
// client library, in one read-only transaction.
//
// The first run builds both databases (the benchmark one with low priority: it takes minutes)
// and copies the audit court's journal and chart into the suite's CONDIA, CONPLA and
// CONPLA_TALU for the balance calculator; later runs reuse them.
//
// manad_bench --buscar FILE DATABASE is the raw fetch itself (FILE as `manad --sql-log` writes it).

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
    const std::string statements[] = {calc::kExerciseYearStatement,
                                      calc::journalStatement(end, ""),
                                      calc::kExerciseYearStatement,
                                      calc::openingSumsStatement(calc::kAccumulatedDeficit, ""),
                                      calc::openingSumsStatement(calc::kAccumulatedSurplus, ""),
                                      calc::resultSumsStatement(end, ""),
                                      calc::credits122Statement(end, ""),
                                      calc::debits112Statement(end, ""),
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
    int repeat = 1;
    Target target;
};

struct Result {
    std::string label;
    Measure program;
    Measure fetch;
    std::string load;  // the load average as the program started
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
                return r.program.wall <= ratio * r.fetch.wall &&
                       (peakMiB <= 0 || r.program.peakMiB <= peakMiB);
            }};
}

// The 1, 5 and 15 minute load averages: every figure is read against them.
std::string loadAverage() {
    std::ifstream in("/proc/loadavg");
    std::string one, five, fifteen;
    in >> one >> five >> fifteen;
    return one + " " + five + " " + fifteen;
}

Measure best(const std::vector<std::string>& argv, int repeat, const fs::path& output) {
    Measure b;
    for (int i = 0; i < repeat; ++i) {
        const Measure m = bench::measure(argv, output.string());
        if (m.exitCode > 1)
            throw std::runtime_error(fmt::format("{} terminou com {}", argv.front(), m.exitCode));
        if (i == 0 || m.cpu < b.cpu) b = m;
    }
    return b;
}

}  // namespace

int main(int argc, char** argv) {
    try {
        if (argc == 4 && std::string(argv[1]) == "--buscar") return rawFetch(argv[2], argv[3]);
        const fs::path folder = argc > 1 ? fs::path(argv[1]) : fs::path(MANAD_BENCH_DIR);
        const fs::path benchFolder = folder / "db";
        const fs::path demoFolder = folder / "demo";
        const fs::path out = folder / "saida";
        fs::create_directories(out / "saldos");
        const fs::path benchDb = database(benchFolder, "bench");
        fillSuiteJournal(benchDb);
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
             benchDb, 1, memoryOverFetch(16)},
            {"generate -o 2, ano (bench)", generate(benchConfig, 2, "bench-o2"), out / "bench-o2.sql",
             benchDb, 1, memoryOverFetch(16)},
            {"saldos 12/2013 c/ encerramento",
             {MANAD_CLI, "saldos", "--inicio", "01/12/2013", "--fim", "31/12/2013", "--encerramento", "-p",
              (out / "saldos").string(), "-c", benchConfig.string()},
             out / "saldos.sql",
             benchDb,
             1,
             wallRatio(1.3, 300)},
            {"generate -o 0, ano (demo)", generate(demoConfig, 0, "demo-o0"), out / "demo-o0.sql", demoDb, 5,
             wallRatio(1.2)},
            {"generate -o 2, ano (demo)", generate(demoConfig, 2, "demo-o2"), out / "demo-o2.sql", demoDb, 5,
             wallRatio(1.2)},
        };

        std::vector<Result> results;
        for (const Case& c : cases) {
            fmt::print("{} ...\n", c.label);
            const std::string load = loadAverage();
            Result r{c.label, best(c.program, c.repeat, out / "programa.out"), {}, load};
            r.fetch = best({self, "--buscar", c.sqlFile.string(), c.databaseFile.string()}, c.repeat,
                           out / "busca.out");
            results.push_back(r);
        }

        // Wall times are only comparable on a quiet machine: the load is printed beside each row.
        fmt::print("\n{:<32} {:>27} | {:>27} | {:>22} | {:<30} {:<14}\n", "", "programa", "busca crua",
                   "programa / busca", "meta", "carga");
        fmt::print("{:<32} {:>8} {:>8} {:>9} | {:>8} {:>8} {:>9} | {:>6} {:>6} {:>8} |\n", "", "parede",
                   "CPU", "memória", "parede", "CPU", "memória", "parede", "CPU", "memória");
        for (std::size_t i = 0; i < results.size(); ++i) {
            const Result& r = results[i];
            const Target& target = cases[i].target;
            fmt::print(
                "{:<32} {:>7.2f}s {:>7.2f}s {:>5.0f} MiB | {:>7.2f}s {:>7.2f}s {:>5.0f} MiB | {:>5.2f}x "
                "{:>5.2f}x "
                "{:>+4.0f} MiB | {:<22} {:<7} {:<14}\n",
                r.label, r.program.wall, r.program.cpu, r.program.peakMiB, r.fetch.wall, r.fetch.cpu,
                r.fetch.peakMiB, r.program.wall / r.fetch.wall, r.program.cpu / r.fetch.cpu,
                r.program.peakMiB - r.fetch.peakMiB, target.text, target.met(r) ? "cumpre" : "NÃO", r.load);
        }
        return 0;
    } catch (const std::exception& e) {
        fmt::print(stderr, "manad_bench: {}\n", e.what());
        return 1;
    }
}
