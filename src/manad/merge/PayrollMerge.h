#pragma once
// The payroll system's block K as both fronts take it (the command's `juntar` and
// `gerar --bloco-k`, the window's payroll field): its findings before anything is merged, and
// the merge of a file a run has just written.

#include "manad/merge/BlockKMerge.h"

#include <cstddef>
#include <filesystem>
#include <string>
#include <vector>

namespace manad::merge {

// Validates the payroll file and keeps its block K findings (PayrollFindings, BlockKMerge.h),
// in one read. Throws lines::NotManadFile (Portuguese) for a file that is not MANAD or cannot
// be read.
PayrollFindings payrollFindings(const std::filesystem::path& folha);

// The findings as the user reads them: a heading naming the file and the counts, then one
// line per finding ("  ERRO  linha 7, registro K300, campo 3: ..."), each ending with a line
// break. "" when there is none.
std::string payrollFindingsText(const std::string& folha, const PayrollFindings& found);

// The advice that follows a refusal for the payroll's errors; `option` names how to merge
// anyway ("--forcar", or the window's question).
std::string payrollRefusal(const std::string& option);

// What a merge into a written file did, and the merged file's validation.
struct MergedPayroll {
    MergeResult merge;
    std::size_t errors = 0;
    std::size_t warnings = 0;
};

// Puts the payroll's block K into `saida` in place of its empty one, through a file beside
// it renamed over it, and validates the result. Throws MergeRefused (the file stays as it
// was) or std::runtime_error when a file cannot be read or written.
MergedPayroll mergeIntoWritten(const std::filesystem::path& saida, const std::filesystem::path& folha);

// "Bloco K da folha juntado: 7 linha(s) no bloco K, 40 no arquivo", and the LF-only lines when
// there were any, one line each without the final line break.
std::vector<std::string> mergedPayrollLines(const MergedPayroll& merged);

}  // namespace manad::merge
