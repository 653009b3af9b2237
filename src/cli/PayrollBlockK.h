#pragma once
// The payroll system's block K as `juntar` and `gerar --bloco-k` tell it on the terminal (the
// findings and the merge themselves are the engine's, merge/PayrollMerge.h).

#include <cstddef>
#include <cstdio>
#include <string>

namespace manad::cli {

// Validates the payroll file and prints its block K findings on standard error (the only
// part of it that goes into ours). Returns the number of errors among them. Throws
// lines::NotManadFile (Portuguese) for a file that is not MANAD or cannot be read.
std::size_t printPayrollFindings(const std::string& folha);

// The advice that follows a refusal for the payroll's errors; `option` is the flag that
// merges anyway ("--forcar").
std::string payrollRefusal(const char* option);

// Puts the payroll's block K into `saida` in place of its empty one, through a file beside
// it renamed over it, and validates the result; prints what was merged on `out`. Returns the
// merged file's validation errors. Throws merge::MergeRefused (the file stays as it was) or
// std::runtime_error when a file cannot be read or written.
std::size_t mergeIntoWritten(const std::string& saida, const std::string& folha, std::FILE* out);

}  // namespace manad::cli
