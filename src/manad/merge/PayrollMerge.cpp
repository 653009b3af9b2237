#include "manad/merge/PayrollMerge.h"

#include "manad/lines/FileIndex.h"
#include "manad/validator/Validator.h"

#include <fmt/core.h>

namespace manad::merge {
namespace {

using validator::Finding;
using validator::Severity;

std::string place(const Finding& f) {
    std::string out = fmt::format("linha {}", f.line);
    if (!f.record.empty()) out += ", registro " + f.record;
    if (f.field) out += fmt::format(", campo {}", f.field);
    return out;
}

}  // namespace

PayrollFindings payrollFindings(const std::filesystem::path& folha) {
    // Indexed as well: a file that is not MANAD is refused as such, not by its findings.
    PayrollFindings out;
    indexPayroll(folha, &out);
    return out;
}

std::string payrollFindingsText(const std::string& folha, const PayrollFindings& found) {
    if (found.findings.empty()) return {};
    std::string text = fmt::format("Bloco K do arquivo da folha \"{}\": {} erro(s), {} aviso(s)\n", folha,
                                   found.errors, found.findings.size() - found.errors);
    for (const Finding& f : found.findings) {
        text += fmt::format("  {} {}: {}\n", f.severity() == Severity::Error ? "ERRO " : "AVISO", place(f),
                            f.message);
    }
    return text;
}

std::string payrollRefusal(const std::string& option) {
    return fmt::format(
        "Recusado: corrija a folha de pagamento e gere o arquivo dela de novo, ou use {} para juntar assim "
        "mesmo.",
        option);
}

MergedPayroll mergeIntoWritten(const std::filesystem::path& saida, const std::filesystem::path& folha) {
    // The merge writes beside its output and renames at the end; our file is its input, so it
    // writes a sibling first, which then takes our file's place.
    std::filesystem::path merged = saida;
    merged += ".bloco-k";
    MergedPayroll out;
    out.merge = mergeBlockK(saida, folha, merged);
    std::filesystem::rename(merged, saida);
    const validator::Report check = validator::validateFile(saida);
    out.errors = check.errors();
    out.warnings = check.warnings();
    return out;
}

std::vector<std::string> mergedPayrollLines(const MergedPayroll& merged) {
    std::vector<std::string> lines{
        fmt::format("Bloco K da folha juntado: {} linha(s) no bloco K, {} no arquivo",
                    merged.merge.blockKLines, merged.merge.lines)};
    if (merged.merge.lfOnlyLines) {
        lines.push_back(fmt::format("{} linha(s) da folha terminavam só com LF e foram gravadas com CR LF.",
                                    merged.merge.lfOnlyLines));
    }
    return lines;
}

}  // namespace manad::merge
