#include "cli/PayrollBlockK.h"

#include "manad/lines/FileIndex.h"
#include "manad/merge/BlockKMerge.h"
#include "manad/validator/Validator.h"

#include <fmt/core.h>

#include <filesystem>
#include <vector>

namespace manad::cli {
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

std::size_t printPayrollFindings(const std::string& folha) {
    lines::indexFile(folha);  // a file that is not MANAD is refused as such, not by its findings
    std::vector<Finding> found;
    for (const Finding& f : validator::validateFile(folha).findings) {
        if (f.record.size() == 4 && f.record.front() == 'K') found.push_back(f);
    }
    std::size_t errors = 0;
    for (const Finding& f : found) errors += f.severity() == Severity::Error;
    if (found.empty()) return 0;
    fmt::print(stderr, "Bloco K do arquivo da folha \"{}\": {} erro(s), {} aviso(s)\n", folha, errors,
               found.size() - errors);
    for (const Finding& f : found) {
        fmt::print(stderr, "  {} {}: {}\n", f.severity() == Severity::Error ? "ERRO " : "AVISO", place(f),
                   f.message);
    }
    return errors;
}

std::string payrollRefusal(const char* option) {
    return fmt::format(
        "Recusado: corrija a folha de pagamento e gere o arquivo dela de novo, ou use {} para juntar assim "
        "mesmo.",
        option);
}

std::size_t mergeIntoWritten(const std::string& saida, const std::string& folha, std::FILE* out) {
    // The merge writes beside its output and renames at the end; our file is its input, so it
    // writes a sibling first, which then takes our file's place.
    const std::filesystem::path merged = saida + ".bloco-k";
    const merge::MergeResult result = merge::mergeBlockK(saida, folha, merged);
    std::filesystem::rename(merged, saida);
    fmt::print(out, "Bloco K da folha juntado: {} linha(s) no bloco K, {} no arquivo\n", result.blockKLines,
               result.lines);
    if (result.lfOnlyLines) {
        fmt::print(out, "{} linha(s) da folha terminavam só com LF e foram gravadas com CR LF.\n",
                   result.lfOnlyLines);
    }
    const validator::Report check = validator::validateFile(saida);
    fmt::print(out, "Validação do arquivo com o bloco K: {} erro(s), {} aviso(s){}\n", check.errors(),
               check.warnings(), check.clean() ? "" : fmt::format(" (detalhes: manad validar {})", saida));
    return check.errors();
}

}  // namespace manad::cli
