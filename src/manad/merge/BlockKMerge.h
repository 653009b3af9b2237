#pragma once
// Our file's empty block K replaced by a payroll system's block K, with the closing counts
// (K990, every 9900, 9990, 9999) recomputed and every other line kept as it was. Pure: no
// database, no Qt.

#include "manad/lines/FileIndex.h"
#include "manad/validator/Report.h"

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <vector>

namespace manad::merge {

// The files cannot be merged; the message (Portuguese) names both values.
struct MergeRefused : std::runtime_error {
    using std::runtime_error::runtime_error;
};

struct MergeResult {
    std::uint64_t lines = 0;        // of the merged file
    std::uint64_t blockKLines = 0;  // K001 to K990 as written
    std::uint64_t lfOnlyLines = 0;  // lines that ended with LF alone, written with CR LF
};

// Refuses what cannot be merged: our file of the COFIS 34/2012 layout or without an empty block
// K; a payroll file that is not of layout 003, of another CNPJ, of a period outside ours (by
// month: our January starts on the 2nd, a payroll's on the 1st), or without block K lines.
// Throws MergeRefused.
void checkMerge(const lines::FileIndex& ours, const lines::FileIndex& payroll);

// The findings of a payroll file's block K, the only part of it that goes into ours.
struct PayrollFindings {
    std::vector<validator::Finding> findings;
    std::size_t errors = 0;
};

// Indexes the payroll file and, when `findings` is given, validates it in the same read,
// keeping its block K findings there. Throws lines::NotManadFile.
lines::FileIndex indexPayroll(const std::filesystem::path& payroll, PayrollFindings* findings);

// Both files indexed and checked, ready to write.
struct MergePlan {
    lines::FileIndex ours;
    lines::FileIndex payroll;
    std::filesystem::path output;
};

// Reads both files once and checks them (checkMerge; an output that is one of the inputs; a file
// that is not MANAD); `findings`, when given, gets the payroll's block K findings from that same
// read. Throws MergeRefused.
MergePlan planMerge(const std::filesystem::path& ours, const std::filesystem::path& payroll,
                    const std::filesystem::path& output, PayrollFindings* findings = nullptr);

// Writes the plan's output. Throws as mergeBlockK.
MergeResult writeMerge(const MergePlan& plan);

// Writes `output` from `ours` with `payroll`'s block K, through a temporary file beside it that
// is renamed at the end, so a failure never leaves half a file. Lines are copied byte for byte
// and end with CR LF. Throws MergeRefused (checkMerge's refusals, a file that is not MANAD, an
// output that is one of the inputs, a line too long) or std::runtime_error when a file cannot
// be read or written.
MergeResult mergeBlockK(const std::filesystem::path& ours, const std::filesystem::path& payroll,
                        const std::filesystem::path& output);

}  // namespace manad::merge
