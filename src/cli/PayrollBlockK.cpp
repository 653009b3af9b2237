#include "cli/PayrollBlockK.h"

#include "common/Utf8Path.h"
#include "manad/merge/PayrollMerge.h"

#include <fmt/core.h>

namespace manad::cli {

std::size_t printPayrollFindings(const std::string& folha) {
    const merge::PayrollFindings found = merge::payrollFindings(common::pathFromUtf8(folha));
    fmt::print(stderr, "{}", merge::payrollFindingsText(folha, found));
    return found.errors;
}

std::string payrollRefusal(const char* option) {
    return merge::payrollRefusal(option);
}

std::size_t mergeIntoWritten(const std::string& saida, const std::string& folha, std::FILE* out) {
    const merge::MergedPayroll merged =
        merge::mergeIntoWritten(common::pathFromUtf8(saida), common::pathFromUtf8(folha));
    for (const std::string& line : merge::mergedPayrollLines(merged)) fmt::print(out, "{}\n", line);
    fmt::print(out, "Validação do arquivo com o bloco K: {} erro(s), {} aviso(s){}\n", merged.errors,
               merged.warnings,
               merged.errors || merged.warnings ? fmt::format(" (detalhes: manad validar {})", saida) : "");
    return merged.errors;
}

}  // namespace manad::cli
