// calc_bench [folder]: times the monthly balance calculation for the whole installation on
// the benchmark database against the raw fetch of its journal statement alone, and the
// parts of the calculation one by one. The calculation runs once on one attachment and
// twice (best kept) with the accounts read through a second one, as the command does.
//
// The benchmark scale of manad-gendb leaves the suite's own journal and charts empty, so
// the first run copies them from the audit court's journal and chart it does fill (about
// a million lines); later runs reuse the database.

#include "../BenchArguments.h"
#include "../SuiteJournalFill.h"
#include "common/DayNumber.h"
#include "data/calc/AccountBalances.h"
#include "data/calc/BalanceSums.h"
#include "data/calc/CalcDate.h"
#include "data/calc/DataPacket.h"
#include "data/calc/Journal.h"
#include "data/calc/PacketLayouts.h"
#include "data/calc/Statements.h"
#include "data/calc/TdmMensal.h"
#include "data/firebird/ClientLibrary.h"
#include "data/firebird/Connection.h"
#include "data/firebird/FirebirdDatabase.h"

#include <fmt/format.h>

#include <sys/resource.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <future>
#include <memory>
#include <vector>

namespace fs = std::filesystem;
using namespace manad;
using Clock = std::chrono::steady_clock;

namespace {

fb::FirebirdDatabase open(const fs::path& file) {
    fb::ConnectionSettings s;
    s.database = file.string();
    s.user = "ACIOMUG2";
    return fb::FirebirdDatabase(fb::Connection::attach(fb::ClientLibrary::load(""), s));
}

fs::path prepare(const fs::path& folder) {
    const fs::path file = folder / "ARQ2013" / "TALU2013.FDB";
    if (!fs::exists(file)) {
        fs::create_directories(folder);
        const std::string command =
            fmt::format("\"{}\" --scale bench --year 2013 --folder \"{}\"", MANAD_GENDB, folder.string());
        fmt::print("gerando {} ...\n", file.string());
        if (std::system(command.c_str()) != 0) throw std::runtime_error("manad-gendb falhou");
    }
    auto db = open(file);
    if (!db.query("SELECT FIRST 1 1 FROM CONDIA")->next()) {
        fmt::print("copiando o diário para CONDIA ...\n");
        for (const char* sql : bench::kSuiteJournalFill) db.execute(sql);
    }
    return file;
}

// CPU time of the whole process (every thread) so far.
double cpuSeconds() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    auto seconds = [](const timeval& t) { return double(t.tv_sec) + double(t.tv_usec) / 1e6; };
    return seconds(usage.ru_utime) + seconds(usage.ru_stime);
}

template <typename F>
double bestOf(int times, F&& work) {
    double best = 1e300;
    for (int i = 0; i < times; ++i) {
        const auto started = Clock::now();
        work();
        best = std::min(best, std::chrono::duration<double>(Clock::now() - started).count());
    }
    return best;
}

}  // namespace

int main(int argc, char** argv) {
    try {
        bench::refuseLeftOverOptions({argv + 1, argv + argc}, "calc_bench [pasta]");
        const fs::path folder = argc > 1 ? fs::path(argv[1]) : fs::path(MANAD_BENCH_DIR);
        const fs::path file = prepare(folder);
        auto db = open(file);
        const db::Date start = common::toDayNumber({2013, 12, 1});
        const db::Date end = common::toDayNumber({2013, 12, 31});

        std::size_t lines = 0;
        const double fetch = bestOf(2, [&] {
            auto rows = db.query(calc::journalStatement(end, ""));
            lines = 0;
            while (rows->next()) ++lines;
        });

        // Where the time goes, each part once.
        calc::Journal journal;
        const double fetchRows = bestOf(1, [&] {
            auto rows = db.query(calc::journalStatement(end, ""));
            journal = calc::readJournal(*rows);
        });
        std::vector<calc::BalanceRow> accounts;
        const double fetchAccounts = bestOf(1, [&] {
            auto rows = db.query(calc::accountsStatement(""));
            accounts = calc::readBalanceRows(*rows);
        });
        // Both statements at once, each on its own attachment, as the calculator reads them:
        // the CPU time against the wall time tells whether the engine really ran them side by side.
        double bothCpu = 0;
        const double both = bestOf(1, [&] {
            const double cpuStart = cpuSeconds();
            auto accountsAhead = std::async(std::launch::async, [&] {
                auto other = open(file);
                auto rows = other.query(calc::accountsStatement(""));
                return calc::readBalanceRows(*rows);
            });
            auto rows = db.query(calc::journalStatement(end, ""));
            journal = calc::readJournal(*rows);
            accounts = accountsAhead.get();
            bothCpu = cpuSeconds() - cpuStart;
        });
        std::size_t kept = 0;
        const double balances = bestOf(1, [&] {
            const calc::BalanceSums sums(calc::EntriesView{&journal, false, nullptr}, start, end);
            kept = calc::computeBalances(accounts, sums).size();
        });
        const fs::path out = folder / "saida";
        fs::create_directories(out);
        const double writeJournal = bestOf(1, [&] {
            calc::DataPacketWriter writer(out / "diario.xml", calc::entryFields());
            journal.forEach([&](const calc::EntryRow& row) { writer.writeRow(calc::toPacketRow(row)); });
            writer.finish();
        });
        fs::remove(out / "diario.xml");
        journal.clear();

        // One snapshot of the database for the whole call, every statement on one attachment.
        calc::SaldosResult result;
        const double calculation = bestOf(2, [&] {
            calc::TdmMensal calculator(db, out);
            result = calculator.GeraSaldosMensais("", start, end, true);
        });

        fmt::print("linhas do diário (S1): {}; contas (S2): {}, {} gravadas\n", lines, accounts.size(), kept);
        fmt::print("contas gravadas: {}, lançamentos gravados: {}, CALCULO: {}\n", result.balanceRows,
                   result.entryRows, result.calculo);
        fmt::print("busca de S1 (só as linhas):          {:8.3f} s\n", fetch);
        fmt::print("  S1 lida em memória:                {:8.3f} s\n", fetchRows);
        fmt::print("  S2 lida em memória:                {:8.3f} s\n", fetchAccounts);
        fmt::print("  S1 e S2 ao mesmo tempo:            {:8.3f} s  (CPU {:.3f} s)\n", both, bothCpu);
        fmt::print("  saldos em memória (índice):        {:8.3f} s\n", balances);
        fmt::print("  um arquivo XML do diário:          {:8.3f} s\n", writeJournal);
        fmt::print("GeraSaldosMensais (com encerramento): {:8.3f} s  ({:.2f} x a busca)\n", calculation,
                   calculation / fetch);
        return 0;
    } catch (const std::exception& e) {
        fmt::print(stderr, "calc_bench: {}\n", e.what());
        return 1;
    }
}
