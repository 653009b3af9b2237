#include "manad/validator/ReportText.h"

#include "manad/validator/LogLines.h"

#include <fmt/core.h>

#include <algorithm>
#include <map>
#include <vector>

namespace manad::validator {
namespace {

// ddmmyyyy as dd/mm/yyyy; anything else as written, so a broken header still shows.
std::string shownPeriodDate(const std::string& d) {
    const bool digits =
        d.size() == 8 && std::all_of(d.begin(), d.end(), [](char c) { return c >= '0' && c <= '9'; });
    return digits ? fmt::format("{}/{}/{}", d.substr(0, 2), d.substr(2, 2), d.substr(4)) : d;
}

std::string orDash(const std::string& s) {
    return s.empty() ? std::string("-") : printable(s);
}

}  // namespace

std::string summaryText(const Report& r, std::string_view fileName) {
    const FileSummary& s = r.summary;
    std::string out;
    out += fmt::format("Arquivo: {}\nLeiaute: {}  Linhas: {}\n", printable(fileName),
                       r.layout.empty() ? "-" : r.layout, r.lines);
    out += "\nRESUMO DA VALIDAÇÃO\n";
    out += fmt::format("  Leiaute:  {}\n", orDash(s.layoutTitle));
    out += fmt::format("  Entidade: {}\n", orDash(s.entity));
    out += fmt::format("  CNPJ:     {}\n", orDash(s.cnpj));
    if (s.periodStart.empty() && s.periodEnd.empty()) {
        out += "  Período:  -\n";
    } else {
        out += fmt::format("  Período:  {} a {}\n", printable(shownPeriodDate(s.periodStart)),
                           printable(shownPeriodDate(s.periodEnd)));
    }
    out += fmt::format("  Tamanho:  {} bytes\n", s.bytes);
    out += fmt::format("  SHA-256:  {}\n", s.sha256);
    out += fmt::format("  MD5:      {}\n", s.md5);
    out += "\n  Linhas por bloco:\n";
    for (std::size_t b = 0; b < s.blockLines.size(); ++b) {
        if (s.blockLines[b]) out += fmt::format("    Bloco {}  {:>10}\n", kBlockLetters[b], s.blockLines[b]);
    }
    out += "\n  Linhas por registro:\n";
    for (const auto& [code, lines] : s.recordLines)
        out += fmt::format("    {:<8} {:>10}\n", printable(code), lines);
    out += "\n  Ocorrências por tipo:\n";
    if (r.clean()) out += "    nenhuma\n";
    for (std::size_t i = 0; i < kCheckCount; ++i) {
        if (!r.counts[i]) continue;
        const Check check = static_cast<Check>(i);
        out += fmt::format("    {:>8}  {} ({})\n", r.counts[i], checkName(check),
                           severityOf(check) == Severity::Error ? "erro" : "aviso");
    }
    out += fmt::format("\n  Total: {} erro(s), {} aviso(s)\n", r.errors(), r.warnings());
    out += fmt::format("  Resultado: {}\n", r.verdict());
    return out;
}

std::string messagesText(const Report& r) {
    std::string out;
    if (r.clean()) {
        out += "\nNenhum problema encontrado.\n";
        return out;
    }
    // Grouped by register in file order of first appearance; findings of the whole file last.
    std::vector<std::string> order;
    std::map<std::string, std::vector<const Finding*>> byRecord;
    for (const Finding& f : r.findings) {
        const std::string key = f.record.empty() ? "(arquivo)" : f.record;
        auto [it, added] = byRecord.try_emplace(key);
        if (added) order.push_back(key);
        it->second.push_back(&f);
    }
    if (auto whole = std::find(order.begin(), order.end(), "(arquivo)"); whole != order.end()) {
        std::rotate(whole, whole + 1, order.end());
    }
    for (const std::string& key : order) {
        out += fmt::format("\nRegistro {}\n", printable(key));
        for (const Finding* f : byRecord[key]) {
            std::string place;
            if (f->line) place += fmt::format("linha {}", f->line);
            if (f->field) place += fmt::format("{}campo {}", place.empty() ? "" : ", ", f->field);
            out += fmt::format("  {} {}{}{}\n", f->severity() == Severity::Error ? "ERRO " : "AVISO", place,
                               place.empty() ? "" : ": ", printable(f->message));
            out += fmt::format("        Solução: {}\n", printable(f->solution));
        }
    }
    out += "\nOcorrências por tipo:\n";
    for (std::size_t i = 0; i < kCheckCount; ++i) {
        if (!r.counts[i]) continue;
        const Check check = static_cast<Check>(i);
        const std::size_t hidden =
            r.counts[i] > Report::kKeptPerCheck ? r.counts[i] - Report::kKeptPerCheck : 0;
        out += fmt::format("  {:>8}  {} ({}){}\n", r.counts[i], checkName(check),
                           severityOf(check) == Severity::Error ? "erro" : "aviso",
                           hidden ? fmt::format(", {} não listadas", hidden) : std::string());
    }
    out += fmt::format("\nTotal: {} erro(s), {} aviso(s)\n", r.errors(), r.warnings());
    return out;
}

std::string reportText(const Report& report, std::string_view fileName) {
    return summaryText(report, fileName) + messagesText(report);
}

}  // namespace manad::validator
