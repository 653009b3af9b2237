#include "manad/merge/BlockKMerge.h"

#include "manad/lines/AtomicFile.h"
#include "manad/lines/LineReader.h"
#include "manad/validator/Validator.h"

#include <fmt/core.h>

#include <map>
#include <vector>

namespace manad::merge {
namespace {

using lines::FileIndex;
using lines::Line;
using lines::LineReader;

std::string codeOf(std::string_view line) {
    return std::string(line.substr(0, line.find('|')));
}

bool inBlockK(std::string_view code) {
    return code.size() == 4 && code.front() == 'K';
}

std::string shownDate(const std::string& d) {
    if (d.size() != 8) return "\"" + d + "\"";
    return d.substr(0, 2) + "/" + d.substr(2, 2) + "/" + d.substr(4);
}

// yyyymm of a ddmmyyyy date, or -1.
int monthOf(const std::string& d) {
    if (d.size() != 8 || d.find_first_not_of("0123456789") != std::string::npos) return -1;
    const int month = std::stoi(d.substr(2, 2));
    if (month < 1 || month > 12) return -1;
    return std::stoi(d.substr(4)) * 100 + month;
}

std::string period(const FileIndex& f) {
    return shownDate(f.headerField(13)) + " a " + shownDate(f.headerField(14));
}

std::uint64_t blockKLines(const FileIndex& f) {
    std::uint64_t n = 0;
    for (const std::string& code : f.codes) {
        if (inBlockK(code)) n += f.linesOf(code);
    }
    return n;
}

class Merger {
public:
    Merger(const FileIndex& ours, const FileIndex& payroll, lines::AtomicFile& out)
        : m_ours(ours), m_payroll(payroll), m_out(out) {}

    MergeResult run() {
        LineReader reader(m_ours.path);
        Line line;
        bool blockKWritten = false;
        std::vector<std::string> registers;  // our 9900 list, in its order
        while (reader.next(line)) {
            checked(line, m_ours);
            const std::string code = codeOf(line.text);
            if (code == "9001") {
                m_out.line(line.text);
                continue;
            }
            if (code == "9900") {
                const auto bar = line.text.find('|', 5);
                registers.emplace_back(line.text.substr(5, bar == std::string_view::npos ? bar : bar - 5));
                continue;
            }
            if (code == "9990" || code == "9999") continue;
            if (inBlockK(code)) {
                if (!blockKWritten) writePayrollBlockK();
                blockKWritten = true;
                continue;
            }
            m_out.line(line.text);
            m_counts[code] += 1;
        }
        writeBlock9(registers);
        m_result.lines = m_out.lines();
        return m_result;
    }

private:
    void checked(const Line& line, const FileIndex& file) {
        if (line.cut) {
            throw MergeRefused(
                fmt::format("\"{}\": uma linha tem mais de {} bytes, o que nenhum registro do leiaute tem",
                            file.path.string(), LineReader::kMaxLine));
        }
        if (!line.cr) ++m_result.lfOnlyLines;
    }

    void writePayrollBlockK() {
        LineReader reader(m_payroll.path);
        Line line;
        std::uint64_t written = 0;
        while (reader.next(line)) {
            const std::string code = codeOf(line.text);
            if (!inBlockK(code) || code == "K990") continue;
            checked(line, m_payroll);
            m_out.line(line.text);
            if (m_counts[code]++ == 0) m_blockK.push_back(code);
            ++written;
        }
        m_out.line(fmt::format("K990|{}", written + 1));
        m_counts["K990"] = 1;
        m_blockK.push_back("K990");
        m_result.blockKLines = written + 1;
    }

    void writeBlock9(const std::vector<std::string>& ours) {
        // Our list keeps its registers without lines (L050 with 0); the payroll's K registers
        // take the place of ours.
        std::vector<std::string> listed;
        bool blockK = false;
        for (const std::string& code : ours) {
            if (code == "9900" || code == "9990" || code == "9999") continue;
            if (inBlockK(code)) {
                if (!blockK) listed.insert(listed.end(), m_blockK.begin(), m_blockK.end());
                blockK = true;
                continue;
            }
            listed.push_back(code);
        }
        if (!blockK)
            throw MergeRefused("o bloco 9 do arquivo MANAD não lista o bloco K (9900 de K001 e K990)");
        m_counts["9001"] = 1;
        for (const std::string& code : listed) m_out.line(fmt::format("9900|{}|{}", code, m_counts[code]));
        m_out.line(fmt::format("9900|9900|{}", listed.size() + 3));
        m_out.line("9900|9990|1");
        m_out.line("9900|9999|1");
        m_out.line(fmt::format("9990|{}", listed.size() + 6));
        m_out.line(fmt::format("9999|{}", m_out.lines() + 1));
    }

    const FileIndex& m_ours;
    const FileIndex& m_payroll;
    lines::AtomicFile& m_out;
    std::map<std::string, std::uint64_t> m_counts;
    std::vector<std::string> m_blockK;
    MergeResult m_result;
};

bool sameFile(const std::filesystem::path& a, const std::filesystem::path& b) {
    std::error_code ec;
    return std::filesystem::equivalent(a, b, ec);
}

}  // namespace

void checkMerge(const FileIndex& ours, const FileIndex& payroll) {
    const std::string version = ours.headerField(15);
    if (version == "004") {
        throw MergeRefused(
            "O arquivo MANAD é do leiaute COFIS 34/2012 (versão 004), que não tem bloco K: só os arquivos "
            "das "
            "opções 0 e 1 (leiaute 003) recebem o bloco K da folha de pagamento.");
    }
    if (version != "003") {
        throw MergeRefused(fmt::format(
            "O arquivo MANAD não é do leiaute 003 (IN SRP 12/2006): o 0000 traz a versão \"{}\".", version));
    }
    if (!ours.linesOf("K001") || !ours.linesOf("K990")) {
        throw MergeRefused("O arquivo MANAD não tem bloco K (K001 e K990).");
    }
    if (const std::uint64_t k = blockKLines(ours); k > 2) {
        throw MergeRefused(
            fmt::format("O arquivo MANAD já tem bloco K com dados ({} linhas): junte a folha a um arquivo "
                        "gerado sem ela.",
                        k));
    }
    const std::string payrollVersion = payroll.headerField(15);
    if (payrollVersion != "003") {
        throw MergeRefused(fmt::format(
            "O arquivo da folha não é do leiaute 003 (IN SRP 12/2006): o 0000 traz a versão \"{}\".",
            payrollVersion));
    }
    if (ours.headerField(3) != payroll.headerField(3)) {
        throw MergeRefused(
            fmt::format("O CNPJ do arquivo da folha ({}) é diferente do CNPJ do arquivo MANAD ({}).",
                        payroll.headerField(3), ours.headerField(3)));
    }
    const int ourStart = monthOf(ours.headerField(13)), ourEnd = monthOf(ours.headerField(14));
    const int start = monthOf(payroll.headerField(13)), end = monthOf(payroll.headerField(14));
    if (start < 0 || end < 0 || ourStart < 0 || ourEnd < 0 || start < ourStart || end > ourEnd ||
        start > end) {
        throw MergeRefused(fmt::format(
            "O período do arquivo da folha ({}) não está dentro do período do arquivo MANAD ({}): as "
            "competências da folha devem ser meses do período do arquivo.",
            period(payroll), period(ours)));
    }
    if (!payroll.linesOf("K001")) {
        throw MergeRefused("O arquivo da folha não tem o registro K001, que abre o bloco K.");
    }
    const std::uint64_t k = blockKLines(payroll);
    if (k <= payroll.linesOf("K001") + payroll.linesOf("K990")) {
        throw MergeRefused(
            "O arquivo da folha não tem bloco K com dados (nenhum registro K além de K001 e K990).");
    }
}

lines::FileIndex indexPayroll(const std::filesystem::path& payroll, PayrollFindings* findings) {
    if (!findings) return lines::indexFile(payroll);
    // The validator takes the bytes as the index reads them: one read of the file for both.
    validator::Validator check;
    lines::FileIndex index =
        lines::indexFile(payroll, [&check](std::string_view bytes) { check.feed(bytes); });
    *findings = {};
    for (validator::Finding& f : check.finish().findings) {
        if (f.record.size() != 4 || f.record.front() != 'K') continue;
        findings->errors += f.severity() == validator::Severity::Error;
        findings->findings.push_back(std::move(f));
    }
    return index;
}

MergePlan planMerge(const std::filesystem::path& ours, const std::filesystem::path& payroll,
                    const std::filesystem::path& output, PayrollFindings* findings) {
    if (sameFile(output, ours) || sameFile(output, payroll)) {
        throw MergeRefused(
            fmt::format("O arquivo de saída \"{}\" é um dos arquivos que serão juntados.", output.string()));
    }
    MergePlan plan;
    try {
        plan.ours = lines::indexFile(ours);
        plan.payroll = indexPayroll(payroll, findings);
    } catch (const lines::NotManadFile& e) {
        throw MergeRefused(e.what());
    }
    checkMerge(plan.ours, plan.payroll);
    plan.output = output;
    return plan;
}

MergeResult writeMerge(const MergePlan& plan) {
    lines::AtomicFile out(plan.output);
    MergeResult result = Merger(plan.ours, plan.payroll, out).run();
    out.commit();
    return result;
}

MergeResult mergeBlockK(const std::filesystem::path& ours, const std::filesystem::path& payroll,
                        const std::filesystem::path& output) {
    return writeMerge(planMerge(ours, payroll, output));
}

}  // namespace manad::merge
