#pragma once
// The command's PDF reports (`manad validar --pdf`, `manad relatorio`) as the commands see
// them: two functions they are handed. Only manad-completo has them (cli/full/, Qt Gui).

#include "manad/validator/Report.h"

#include <string>

namespace manad::cli {

// The inconsistency report's letterhead as the window prints it (UTF-8).
struct InconsistencyLetterhead {
    std::string nome;       // the installation's name
    std::string endereco;   // its address
    std::string cnpj;       // its CNPJ
    std::string exercicio;  // the exercise year, without "Exercício: "
};

struct PdfWriters {
    // Writes the summary and the messages of report, about the file fileName, to pdfPath.
    // Returns "" when written, else the reason in Portuguese. Never throws but bad_alloc.
    std::string (*validation)(const validator::Report& report, const std::string& fileName,
                              const std::string& pdfPath);
    // Writes the inconsistency report (text: the log's lines, UTF-8) under letterhead to
    // pdfPath, as the window's "Imprimir" does. Returns "" when written, else the reason.
    std::string (*inconsistency)(const InconsistencyLetterhead& letterhead, const std::string& text,
                                 const std::string& pdfPath);
};

}  // namespace manad::cli
