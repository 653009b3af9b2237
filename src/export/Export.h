#pragma once
// A MANAD file as spreadsheets: one sheet (XLSX) or one file (CSV) per register, a heading row
// of field names, amounts as numbers, dates as dates, codes as text with their leading zeros.

#include <cstdint>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <vector>

namespace manad::exporter {

// A register asked for is not in the file, or the output is the input. The message is
// Portuguese. (An input that is not a MANAD file throws lines::NotManadFile.)
struct ExportRefused : std::runtime_error {
    using std::runtime_error::runtime_error;
};

struct ExportOptions {
    std::vector<std::string> registers;  // codes to export; empty: every register of the file
};

struct ExportResult {
    std::size_t sheets = 0;
    std::uint64_t rows = 0;  // data rows, headings apart
};

// Writes an XLSX workbook (libxlsxwriter, constant memory) through a temporary file renamed at
// the end. A register of more lines than a sheet holds continues on "CODE (2)", ... Throws
// ExportRefused, lines::NotManadFile (input not MANAD or unreadable), or std::runtime_error when
// the output cannot be written.
ExportResult exportXlsx(const std::filesystem::path& manad, const std::filesystem::path& xlsx,
                        const ExportOptions& options = {});

// Writes CODE.csv per register into `folder` (created when missing) for Excel in Brazilian
// Portuguese: Windows-1252, ';' between fields, CR LF, decimal comma, dates dd/mm/yyyy, text of
// digits as ="0201" so Excel keeps it as text. Throws as exportXlsx.
ExportResult exportCsv(const std::filesystem::path& manad, const std::filesystem::path& folder,
                       const ExportOptions& options = {});

}  // namespace manad::exporter
