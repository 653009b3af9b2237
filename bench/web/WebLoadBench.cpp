// manad_web_bench [--pares N] [--clientes N] [--downloads N] [folder]: `manad servir` under
// load. During a whole-year run of option 0 on the benchmark database, N clients (20 by
// default) poll the run's status as the page does (the next request half a second after each
// answer, each client a session of its own, over a connection kept alive as a browser keeps it)
// and N others (2) download the files of an earlier run, a few seconds apart, as users do.
//
// Measured: the run's time through the service (from the request that starts it to the first
// client that sees it ended) against `manad gerar` with the same inputs in a process of its
// own, in interleaved pairs as manad_bench does (the service first in odd pairs, the command
// first in even ones; the median of the pairs' ratios with their spread); every request's
// answer (count, failures, worst latency); the service's peak resident memory after each
// pair, which must not grow from run to run. Each pair also runs the service with one client
// only (in the order with clients, command, alone, then reversed): the command starts a process
// and loads the database engine every time, the service once, so that comparison tells what the
// clients cost.
//
// The benchmark database is manad_bench's (folder/db, default build/<type>/bench-work): it is
// never built here. The runs write their files and the remembered parameters, so point it at a
// copy when another benchmark may use the same folder at the same time.

#include "../BenchArguments.h"
#include "Measure.h"
#include "TaluIni.h"

#include <fmt/format.h>
#include <httplib.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <mutex>
#include <sstream>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

namespace {

constexpr const char* kUser = "bench";
constexpr const char* kPassword = "uma senha de teste de carga";
constexpr const char* kRunForm = "opcao=0&referencia=00&ibge=3550308&empresa=";

std::string loadAverage() {
    std::ifstream in("/proc/loadavg");
    std::string one, five, fifteen;
    in >> one >> five >> fifteen;
    return one + " " + five + " " + fifteen;
}

// A value of /proc/<pid>/status in MiB ("VmHWM", "VmRSS").
double statusMiB(pid_t pid, const std::string& key) {
    std::ifstream in(fmt::format("/proc/{}/status", pid));
    for (std::string line; std::getline(in, line);) {
        if (line.rfind(key + ":", 0) == 0) return std::atof(line.c_str() + key.size() + 1) / 1024.0;
    }
    return 0;
}

// User and system CPU time of a process so far, in seconds: unlike wall time, the other work of
// a shared machine does not inflate it.
double cpuSeconds(pid_t pid) {
    std::ifstream in(fmt::format("/proc/{}/stat", pid));
    std::string stat((std::istreambuf_iterator<char>(in)), {});
    std::istringstream fields(stat.substr(stat.rfind(')') + 2));
    std::string field;
    double ticks = 0;
    for (int i = 3; i <= 15 && fields >> field; ++i) {
        if (i == 14 || i == 15) ticks += std::atof(field.c_str());
    }
    return ticks / static_cast<double>(sysconf(_SC_CLK_TCK));
}

double median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    const std::size_t n = values.size();
    return n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

std::string field(const std::string& json, const std::string& name) {
    const std::string key = "\"" + name + "\": \"";
    const std::size_t at = json.find(key);
    if (at == std::string::npos) return {};
    const std::size_t from = at + key.size();
    return json.substr(from, json.find('"', from) - from);
}

// A browser's session: its cookie and CSRF token, on a connection of its own.
struct Session {
    std::unique_ptr<httplib::Client> client;
    httplib::Headers headers;
};

Session login(int port) {
    Session s;
    s.client = std::make_unique<httplib::Client>("127.0.0.1", port);
    s.client->set_keep_alive(true);
    s.client->set_read_timeout(120, 0);
    auto res =
        s.client->Post("/entrar", fmt::format("usuario={}&senha={}", kUser, "uma+senha+de+teste+de+carga"),
                       "application/x-www-form-urlencoded");
    if (!res || res->status != 303) throw std::runtime_error("o login falhou");
    const std::string cookie = res->get_header_value("Set-Cookie");
    const std::string pair = cookie.substr(0, cookie.find(';'));
    auto session = s.client->Get("/api/sessao", {{"Cookie", pair}});
    if (!session || session->status != 200) throw std::runtime_error("a sessão não abriu");
    s.headers = {{"Cookie", pair}, {"X-CSRF-Token", field(session->body, "csrf")}};
    return s;
}

// What the clients saw during one run.
struct Requests {
    std::mutex mutex;
    long count = 0, failures = 0;
    double worstStatusMs = 0, worstDownloadMs = 0;
    std::vector<double> statusMs;
    void add(bool ok, double ms, bool download) {
        const std::lock_guard lock(mutex);
        ++count;
        if (!ok) ++failures;
        (download ? worstDownloadMs : worstStatusMs) =
            std::max(download ? worstDownloadMs : worstStatusMs, ms);
        if (!download) statusMs.push_back(ms);
    }
};

double msSince(Clock::time_point t) {
    return std::chrono::duration<double, std::milli>(Clock::now() - t).count();
}

// One run through the service under the clients' load; its time in seconds.
double serviceRun(std::vector<Session>& pollers, std::vector<Session>& downloaders,
                  const std::string& earlier, Requests& seen) {
    const Clock::time_point start = Clock::now();
    auto res = pollers.front().client->Post("/api/gerar", pollers.front().headers, kRunForm,
                                            "application/x-www-form-urlencoded");
    if (!res || res->status != 201)
        throw std::runtime_error("a geração não começou: " + (res ? res->body : ""));
    const std::string id = field(res->body, "id");
    std::atomic<bool> ended{false};
    std::mutex endMutex;
    Clock::time_point end = Clock::time_point::max();

    std::vector<std::thread> threads;
    for (std::size_t i = 0; i < pollers.size(); ++i) {
        threads.emplace_back([&, i] {
            Session& s = pollers[i];
            // Spread over the half second, as browsers opened at different moments are.
            std::this_thread::sleep_for(std::chrono::milliseconds(500 * i / pollers.size()));
            while (true) {
                const Clock::time_point asked = Clock::now();
                auto status = s.client->Get("/api/execucoes/" + id, s.headers);
                const bool ok = status && status->status == 200;
                seen.add(ok, msSince(asked), false);
                if (ok && status->body.find("\"andamento\": false") != std::string::npos) {
                    const std::lock_guard lock(endMutex);
                    end = std::min(end, Clock::now());
                    ended = true;
                    return;
                }
                if (ended) return;
                std::this_thread::sleep_for(std::chrono::milliseconds(500));
            }
        });
    }
    for (std::size_t i = 0; i < downloaders.size(); ++i) {
        threads.emplace_back([&, i] {
            Session& s = downloaders[i];
            std::this_thread::sleep_for(std::chrono::milliseconds(1000 * i));
            for (int n = 0; !ended; ++n) {
                const char* which = n % 2 ? "erros" : "manad";
                const Clock::time_point asked = Clock::now();
                auto file = s.client->Get("/api/execucoes/" + earlier + "/" + which, s.headers);
                seen.add(file && file->status == 200 && !file->body.empty(), msSince(asked), true);
                // A user reads what he downloaded before the next file.
                for (int w = 0; w < 30 && !ended; ++w)
                    std::this_thread::sleep_for(std::chrono::milliseconds(100));
            }
        });
    }
    for (std::thread& t : threads) t.join();
    return std::chrono::duration<double>(end - start).count();
}

}  // namespace

int main(int argc, char** argv) {
    // Each pair's line as it ends, also into a file: the whole takes many minutes.
    std::setvbuf(stdout, nullptr, _IOLBF, 0);
    try {
        int pairCount = 5, clientCount = 20, downloadCount = 2;
        std::vector<std::string> rest(argv + 1, argv + argc);
        for (const std::string option : {"--pares", "--clientes", "--downloads"}) {
            const auto it = std::find(rest.begin(), rest.end(), option);
            if (it == rest.end() || it + 1 == rest.end()) continue;
            const int value = std::max(option == "--downloads" ? 0 : 1, std::atoi((it + 1)->c_str()));
            (option == "--pares" ? pairCount : option == "--clientes" ? clientCount : downloadCount) = value;
            rest.erase(it, it + 2);
        }
        manad::bench::refuseLeftOverOptions(
            rest, "manad_web_bench [--pares N] [--clientes N] [--downloads N] [pasta]");
        const fs::path folder = !rest.empty() ? fs::path(rest[0]) : fs::path(MANAD_BENCH_DIR);
        const fs::path database = folder / "db" / "ARQ2013" / "TALU2013.FDB";
        if (!fs::exists(database)) {
            fmt::print(stderr, "Falta a base de dados de teste {}: o manad_bench a constrói ({}).\n",
                       database.string(), folder.string());
            return 2;
        }
        const fs::path out = folder / "saida-web";
        const fs::path config = out / "config";
        fs::remove_all(config / "MANAD-WEB");
        fs::create_directories(config);
        manad::gendb::writeTaluIni(config, 2013, folder / "db");
        fs::remove(config / "MANAD.USUARIOS");
        const std::string add = fmt::format("echo '{}' | '{}' usuario -c '{}' adicionar {} >/dev/null",
                                            kPassword, MANAD_CLI, config.string(), kUser);
        if (std::system(add.c_str()) != 0) throw std::runtime_error("não foi possível criar o usuário");

        const int port = 20000 + static_cast<int>(getpid() % 20000);
        const pid_t service = fork();
        if (service == 0) {
            const std::string log = (out / "servir.log").string();
            std::freopen(log.c_str(), "w", stdout);
            std::freopen(log.c_str(), "a", stderr);
            const std::string portText = std::to_string(port), configText = config.string();
            execl(MANAD_CLI, MANAD_CLI, "servir", "-c", configText.c_str(), "--porta", portText.c_str(),
                  static_cast<char*>(nullptr));
            _exit(127);
        }
        httplib::Client probe("127.0.0.1", port);
        for (int i = 0; i < 200 && !probe.Get("/estilo.css"); ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(50));

        std::vector<Session> pollers, downloaders;
        for (int i = 0; i < clientCount; ++i) pollers.push_back(login(port));
        for (int i = 0; i < downloadCount; ++i) downloaders.push_back(login(port));

        // A first run whose files the downloaders fetch; it warms the file cache for both sides.
        fmt::print("geração inicial pelo serviço ...\n");
        const Clock::time_point firstStart = Clock::now();
        auto first = pollers.front().client->Post("/api/gerar", pollers.front().headers, kRunForm,
                                                  "application/x-www-form-urlencoded");
        if (!first || first->status != 201) throw std::runtime_error("a geração inicial não começou");
        const std::string earlier = field(first->body, "id");
        while (pollers.front()
                   .client->Get("/api/execucoes/" + earlier, pollers.front().headers)
                   ->body.find("\"andamento\": false") == std::string::npos)
            std::this_thread::sleep_for(std::chrono::milliseconds(500));
        // The first run of a process also loads the database engine, as every `manad gerar` does.
        fmt::print(
            "geração inicial: {:.1f} s (±0,5 s); memória do serviço: pico {:.0f} MiB, atual {:.0f} MiB\n",
            std::chrono::duration<double>(Clock::now() - firstStart).count(), statusMiB(service, "VmHWM"),
            statusMiB(service, "VmRSS"));

        const std::vector<std::string> command = {MANAD_CLI, "gerar",
                                                  "-o",      "0",
                                                  "-r",      "00",
                                                  "-i",      "3550308",
                                                  "-u",      kUser,
                                                  "-c",      config.string(),
                                                  "-s",      (out / "comando.txt").string()};
        const std::string loadBefore = loadAverage();
        std::vector<double> ratios, serviceTimes, commandTimes, aloneTimes, loadRatios;
        std::vector<double> cpuRatios, cpuServiceAll, cpuAloneAll, cpuCommandAll;
        Requests seen, unseen;
        // The same run through the service with one client only: what the clients themselves cost.
        std::vector<Session> one, none;
        one.push_back(login(port));
        for (int i = 0; i < pairCount; ++i) {
            double byService = 0, byCommand = 0, alone = 0, cpuService = 0, cpuAlone = 0, cpuCommand = 0;
            const auto commandRun = [&] {
                const manad::bench::Measure m =
                    manad::bench::measure(command, (out / "comando.out").string());
                if (m.exitCode > 1)
                    throw std::runtime_error(fmt::format("manad gerar terminou com {}", m.exitCode));
                cpuCommand = m.cpu;
                return m.wall;
            };
            // The service's CPU time over a run: the clients' answers included.
            const auto timed = [&](std::vector<Session>& clients, std::vector<Session>& downloads,
                                   Requests& r, double& cpu) {
                const double before = cpuSeconds(service);
                const double wall = serviceRun(clients, downloads, earlier, r);
                cpu = cpuSeconds(service) - before;
                return wall;
            };
            if (i % 2 == 0) {
                byService = timed(pollers, downloaders, seen, cpuService);
                byCommand = commandRun();
                alone = timed(one, none, unseen, cpuAlone);
            } else {
                alone = timed(one, none, unseen, cpuAlone);
                byCommand = commandRun();
                byService = timed(pollers, downloaders, seen, cpuService);
            }
            serviceTimes.push_back(byService);
            commandTimes.push_back(byCommand);
            aloneTimes.push_back(alone);
            ratios.push_back(byService / byCommand);
            loadRatios.push_back(byService / alone);
            cpuRatios.push_back(cpuService / cpuAlone);
            cpuServiceAll.push_back(cpuService);
            cpuAloneAll.push_back(cpuAlone);
            cpuCommandAll.push_back(cpuCommand);
            fmt::print(
                "  par {}: serviço {:.2f} s, comando {:.2f} s, {:.3f}x; serviço com um cliente {:.2f} s, "
                "{:.3f}x; "
                "memória do serviço: pico {:.0f} MiB, atual {:.0f} MiB; carga {}\n"
                "         CPU: serviço {:.2f} s, com um cliente {:.2f} s ({:.3f}x), comando {:.2f} s\n",
                i + 1, byService, byCommand, ratios.back(), alone, loadRatios.back(),
                statusMiB(service, "VmHWM"), statusMiB(service, "VmRSS"), loadAverage(), cpuService, cpuAlone,
                cpuRatios.back(), cpuCommand);
        }
        const double peak = statusMiB(service, "VmHWM");
        kill(service, SIGTERM);
        int status = 0;
        waitpid(service, &status, 0);

        std::sort(seen.statusMs.begin(), seen.statusMs.end());
        const double p99 = seen.statusMs.empty() ? 0 : seen.statusMs[seen.statusMs.size() * 99 / 100];
        fmt::print("\n{} pares, {} clientes lendo a situação, {} baixando arquivos\n", pairCount, clientCount,
                   downloadCount);
        fmt::print("geração do ano (bench, opção 0): serviço {:.2f} s, comando {:.2f} s (medianas)\n",
                   median(serviceTimes), median(commandTimes));
        fmt::print("serviço / comando: {:.3f}x ({:.3f}-{:.3f}); meta 1,05x: {}\n", median(ratios),
                   *std::min_element(ratios.begin(), ratios.end()),
                   *std::max_element(ratios.begin(), ratios.end()),
                   median(ratios) <= 1.05 ? "atingida" : "NÃO atingida");
        fmt::print(
            "com os clientes / com um cliente: {:.3f}x ({:.3f}-{:.3f}); serviço com um cliente {:.2f} s\n",
            median(loadRatios), *std::min_element(loadRatios.begin(), loadRatios.end()),
            *std::max_element(loadRatios.begin(), loadRatios.end()), median(aloneTimes));
        fmt::print(
            "CPU do serviço: com os clientes {:.2f} s, com um cliente {:.2f} s, {:.3f}x ({:.3f}-{:.3f}); "
            "comando {:.2f} s (medianas)\n",
            median(cpuServiceAll), median(cpuAloneAll), median(cpuRatios),
            *std::min_element(cpuRatios.begin(), cpuRatios.end()),
            *std::max_element(cpuRatios.begin(), cpuRatios.end()), median(cpuCommandAll));
        fmt::print(
            "pedidos: {}, falhas: {}; situação: pior {:.0f} ms, 99 % até {:.0f} ms; download: pior {:.0f} "
            "ms\n",
            seen.count, seen.failures, seen.worstStatusMs, p99, seen.worstDownloadMs);
        fmt::print("memória do serviço: pico {:.0f} MiB\n", peak);
        fmt::print("carga antes / depois: {} / {}\n", loadBefore, loadAverage());
        return seen.failures == 0 && unseen.failures == 0 ? 0 : 1;
    } catch (const std::exception& e) {
        fmt::print(stderr, "Erro: {}\n", e.what());
        return 1;
    }
}
