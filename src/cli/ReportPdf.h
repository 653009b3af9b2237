#pragma once
// The command's PDF reports (`manad validar --pdf`, `manad relatorio`), through the printed
// reports' page layout. The only file of the command that needs Qt: a build without it leaves
// this file and `manad relatorio` out (MANAD_CLI_PDF off) and the command has no --pdf.

#include "manad/validator/Report.h"

#include <string>

namespace manad::cli {

// Writes the summary and the messages of report, about the file fileName, to pdfPath.
// Returns "" when written, else the reason in Portuguese. Never throws but bad_alloc.
std::string writeValidationPdfFile(const validator::Report& report, const std::string& fileName,
                                   const std::string& pdfPath);

// The inconsistency report's letterhead as the window prints it (UTF-8).
struct InconsistencyLetterhead {
    std::string nome;       // the installation's name
    std::string endereco;   // its address
    std::string cnpj;       // its CNPJ
    std::string exercicio;  // the exercise year, without "Exercício: "
};

// Writes the inconsistency report (text: the log's lines, UTF-8) under letterhead to pdfPath,
// as the window's "Imprimir" does. Returns "" when written, else the reason in Portuguese.
std::string writeInconsistencyPdfFile(const InconsistencyLetterhead& letterhead, const std::string& text,
                                      const std::string& pdfPath);

}  // namespace manad::cli
