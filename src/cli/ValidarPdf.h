#pragma once
// `manad validar --pdf`: the validation report as a PDF, through the printed reports' page
// layout. The only file of the command that needs Qt: a build without it leaves this file out
// (MANAD_CLI_PDF off) and the command has no --pdf.

#include "manad/validator/Report.h"

#include <string>

namespace manad::cli {

// Writes the summary and the messages of report, about the file fileName, to pdfPath.
// Returns "" when written, else the reason in Portuguese. Never throws but bad_alloc.
std::string writeValidationPdfFile(const validator::Report& report, const std::string& fileName,
                                   const std::string& pdfPath);

}  // namespace manad::cli
