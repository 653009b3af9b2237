#include "manad/validator/LogLines.h"

#include <fmt/core.h>

namespace manad::validator {
namespace {

// The log's separator lines are 67 characters long.
std::string ruled(std::string_view title) {
    std::string line = fmt::format("====================== {} ", title);
    if (line.size() < 67) line.append(67 - line.size(), '=');
    return line;
}

std::string described(const Finding& f) {
    return placeOf(f) + ": " + f.message;
}

}  // namespace

std::string placeOf(const Finding& f) {
    std::string place = "Arquivo MANAD";
    if (f.line) place += fmt::format(", linha {}", f.line);
    if (!f.record.empty()) place += fmt::format(", registro {}", f.record);
    if (f.field) place += fmt::format(", campo {}", f.field);
    return place;
}

std::vector<std::pair<std::string, std::string>> errorPairs(const Report& report) {
    std::vector<std::pair<std::string, std::string>> pairs;
    for (const Finding& f : report.findings) {
        if (f.severity() == Severity::Error) pairs.emplace_back(described(f), f.solution);
    }
    for (std::size_t i = 0; i < kCheckCount; ++i) {
        const Check check = static_cast<Check>(i);
        if (severityOf(check) != Severity::Error || report.counts[i] <= Report::kKeptPerCheck) continue;
        pairs.emplace_back(fmt::format("Arquivo MANAD: mais {} ocorrências de \"{}\" não listadas",
                                       report.counts[i] - Report::kKeptPerCheck, checkName(check)),
                           "Corrija as ocorrências listadas e gere o arquivo novamente");
    }
    return pairs;
}

std::vector<std::string> warningSection(const Report& report) {
    if (report.warnings() == 0) return {};
    std::vector<std::string> lines{ruled("AVISOS DA VALIDACAO DO ARQUIVO"), ""};
    for (const Finding& f : report.findings) {
        if (f.severity() != Severity::Warning) continue;
        lines.push_back(described(f));
        lines.push_back("    " + f.solution);
    }
    for (std::size_t i = 0; i < kCheckCount; ++i) {
        const Check check = static_cast<Check>(i);
        if (severityOf(check) != Severity::Warning || report.counts[i] <= Report::kKeptPerCheck) continue;
        lines.push_back(fmt::format("mais {} avisos de \"{}\" não listados",
                                    report.counts[i] - Report::kKeptPerCheck, checkName(check)));
    }
    lines.push_back("");
    lines.push_back(ruled("FIM DOS AVISOS"));
    return lines;
}

std::string printable(std::string_view s) {
    std::string out;
    out.reserve(s.size());
    for (std::size_t i = 0; i < s.size(); ++i) {
        const auto b = static_cast<unsigned char>(s[i]);
        if (b < 0x20 || b == 0x7F) {
            out += fmt::format("\\x{:02X}", b);
        } else if (b == 0xC2 && i + 1 < s.size() && static_cast<unsigned char>(s[i + 1]) >= 0x80 &&
                   static_cast<unsigned char>(s[i + 1]) <= 0x9F) {
            out += fmt::format("\\u00{:02X}", static_cast<unsigned char>(s[++i]));
        } else {
            out += s[i];
        }
    }
    return out;
}

}  // namespace manad::validator
