// merge_bench [--linhas N] [--folha M] [--programa MANAD]: times `manad juntar` (this build's, or
// MANAD, to compare with another build) on a whole-year file of layout 003
// (option 0, block K empty; about N lines, 700,000 by default) and a payroll file whose block
// K has about M lines (200,000 by default), both written here: wall time, CPU time and peak
// memory of the command, best of three. --forcar lets a payroll with block K findings through
// (they are listed in the report), so that the figure is the merge's whatever the validator
// thinks of the synthetic lines.
//
// The files are synthetic and valid by the layout's shapes: commitments with their
// settlement and payment lines; workers with a monthly pay (K250) and two pay items a month
// (K300).

#include "../ChildMeasure.h"

#include <fmt/format.h>

#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

constexpr const char* kCnpj = "11222333000181";

// Writes CR LF lines through a buffer and counts them per register, for block 9.
class Writer {
public:
    explicit Writer(const fs::path& path) : m_out(path, std::ios::binary | std::ios::trunc) {}
    ~Writer() { m_out << m_buf; }
    void line(const std::string& l) {
        m_buf += l;
        m_buf += "\r\n";
        ++m_lines;
        const std::string code = l.substr(0, 4);
        if (m_counts[code]++ == 0) m_order.push_back(code);
        if (m_buf.size() > (1 << 20)) {
            m_out << m_buf;
            m_buf.clear();
        }
    }
    std::size_t lines() const { return m_lines; }
    std::size_t since(std::size_t mark) const { return m_lines - mark; }
    // Block 9 of what was written so far.
    void closing() {
        line("9001|0");
        const std::vector<std::string> order = m_order;
        for (const std::string& code : order) line(fmt::format("9900|{}|{}", code, m_counts[code]));
        line(fmt::format("9900|9900|{}", order.size() + 3));
        line("9900|9990|1");
        line("9900|9999|1");
        line(fmt::format("9990|{}", order.size() + 6));
        line(fmt::format("9999|{}", m_lines + 1));
    }

private:
    std::ofstream m_out;
    std::string m_buf;
    std::size_t m_lines = 0;
    std::map<std::string, std::size_t> m_counts;
    std::vector<std::string> m_order;
};

std::string date(std::size_t i) {
    return fmt::format("{:02}{:02}2013", i % 28 + 1, i % 12 + 1);
}

std::string amount(std::size_t i) {
    return fmt::format("{},{:02}", 100 + i % 9000, i % 100);
}

// Our file, option 0 of 2013: n commitments, each settled and paid, and the tables they name.
void writeOurs(const fs::path& path, std::size_t n) {
    Writer w(path);
    w.line(fmt::format("0000|PREFEITURA TESTE|{}||||SP||3550308|||1|01012013|31122013|003|61|2", kCnpj));
    w.line("0001|0");
    w.line(
        fmt::format("0100|QUORVANE SISTEMAS|Analista Programador|01012007||{}|52998224725|11 3456 "
                    "7890|11 3456 7890|suporte@quorvane.example",
                    kCnpj));
    w.line("0990|4");
    w.line("K001|1");
    w.line("K990|2");
    const std::size_t l = w.lines();
    w.line("L001|0");
    for (std::size_t i = 1; i <= n; ++i)
        w.line(fmt::format("L050|1|0102|04|122|0001|0|2001|339030|01000||{}|{}|{}|D|{}|MATERIAL DE CONSUMO",
                           i, date(i), amount(i), i % 50 + 1));
    for (std::size_t i = 1; i <= n; ++i)
        w.line(fmt::format("L100|{}|1|{}|{}|D|MATERIAL DE CONSUMO", i, date(i), amount(i)));
    for (std::size_t i = 1; i <= n; ++i)
        w.line(fmt::format("L150|{}|{}|{}|{}|D|MATERIAL DE CONSUMO||||", i, i, date(i), amount(i)));
    w.line("L350|2013|1|PREFEITURA TESTE");
    w.line(fmt::format("L400|2013|1|102|GABINETE|01|{}", kCnpj));
    w.line("L450|2013|4|ADMINISTRACAO");
    w.line("L500|2013|122|ADMINISTRACAO GERAL");
    w.line("L550|2013|0001|GESTAO");
    w.line("L650|2013|2001|MANUTENCAO|02");
    w.line("L700|2013|339030|MATERIAL DE CONSUMO|A|5");
    for (int s = 1; s <= 50; ++s)
        w.line(fmt::format("L750|2013|{}|FORNECEDOR {}|0||||RUA B||SP|01234567|", s, s));
    w.line(fmt::format("L990|{}", w.since(l) + 1));
    w.closing();
}

// The payroll system's file of the year: workers with a pay slip a month and two items each.
std::size_t writePayroll(const fs::path& path, std::size_t target) {
    Writer w(path);
    w.line(fmt::format("0000|FOLHA DA PREFEITURA|{}||||SP||3550308|||1|01012013|31122013|003|61|2", kCnpj));
    w.line("0001|0");
    w.line("0990|3");
    const std::size_t k = w.lines();
    w.line("K001|0");
    const std::size_t workers = target / 37;  // K050 + 12 K250 + 24 K300 each
    for (std::size_t i = 1; i <= workers; ++i)
        w.line(fmt::format("K050|{}|01012013|{}|52998224725|12345678901||SERVIDOR {}||||1|||", kCnpj,
                           1000 + i, i));
    w.line(fmt::format("K100|01012013|01|{}|SECRETARIA DE ADMINISTRACAO|{}", kCnpj, kCnpj));
    w.line(fmt::format("K150|{}|01012013|0001|SALARIO BASE", kCnpj));
    w.line(fmt::format("K150|{}|01012013|0002|GRATIFICACAO", kCnpj));
    for (std::size_t i = 1; i <= workers; ++i)
        for (int m = 1; m <= 12; ++m)
            w.line(fmt::format("K250|{}|1|01|{}|{:02}2013|28{:02}2013|252210|1|||||", kCnpj, 1000 + i, m, m));
    for (std::size_t i = 1; i <= workers; ++i)
        for (int m = 1; m <= 12; ++m)
            for (const char* item : {"0001", "0002"})
                w.line(fmt::format("K300|{}|1|01|{}|{:02}2013|{}|{}|P|1|1", kCnpj, 1000 + i, m, item,
                                   amount(i)));
    const std::size_t blockK = w.since(k) + 1;
    w.line(fmt::format("K990|{}", blockK));
    w.closing();
    return blockK;
}

}  // namespace

int main(int argc, char** argv) {
    std::size_t ours = 700'000, payroll = 200'000;
    std::string program = MANAD_PROGRAM;
    for (int i = 1; i + 1 < argc; i += 2) {
        if (std::strcmp(argv[i], "--programa") == 0) program = argv[i + 1];
        if (std::strcmp(argv[i], "--linhas") == 0) ours = std::strtoul(argv[i + 1], nullptr, 10);
        if (std::strcmp(argv[i], "--folha") == 0) payroll = std::strtoul(argv[i + 1], nullptr, 10);
    }
    const fs::path folder = MANAD_BENCH_DIR;
    fs::create_directories(folder);
    const fs::path nosso = folder / "MANAD-2013.txt";
    const fs::path folha = folder / "FOLHA-2013.txt";
    const fs::path saida = folder / "MANAD-2013-com-folha.txt";
    writeOurs(nosso, (ours - 72) / 3);
    const std::size_t blockK = writePayroll(folha, payroll);
    fmt::print("nosso arquivo: {} ({} MB); folha: {} ({} MB, {} linhas no bloco K)\n", nosso.string(),
               fs::file_size(nosso) / 1'000'000, folha.string(), fs::file_size(folha) / 1'000'000, blockK);

    const bench::Measure m = bench::best([&] {
        // The command runs in a child of the measuring child, which waits for it (its time and
        // peak memory are counted into the measure) and turns its exit codes 0 to 2, a file
        // written, into success. Its report goes to a file: the terminal is not measured.
        const pid_t pid = fork();
        if (pid == 0) {
            const std::string report = (folder / "juntar.txt").string();
            if (!std::freopen(report.c_str(), "w", stdout) || dup2(fileno(stdout), fileno(stderr)) < 0)
                std::_Exit(127);
            execl(program.c_str(), program.c_str(), "juntar", nosso.c_str(), folha.c_str(), "-s",
                  saida.c_str(), "--forcar", static_cast<char*>(nullptr));
            std::_Exit(127);
        }
        int status = 0;
        waitpid(pid, &status, 0);
        if (!WIFEXITED(status) || WEXITSTATUS(status) > 2) std::_Exit(1);
    });
    std::ifstream report(folder / "juntar.txt");
    for (std::string line; std::getline(report, line);) fmt::print("  {}\n", line);
    fmt::print("manad juntar: {:.2f} s, CPU {:.2f} s, memória máxima {} MiB (melhor de 3; {} MB gravados)\n",
               m.seconds, m.cpuSeconds, m.maxRssKb / 1024, fs::file_size(saida) / 1'000'000);
    return 0;
}
