#pragma once
// The validator's two reports (summary and messages) on the printed reports' page layout,
// under a letterhead read from the file's own 0000: validating a file needs no database, so
// its report needs none either.

#include "manad/validator/Report.h"
#include "print/ReportLayout.h"

#include <QString>

namespace manad::print {

inline const QString kValidationTitle = QStringLiteral("RELATÓRIO DE VALIDAÇÃO DO ARQUIVO MANAD");

// The entity, CNPJ and exercise of the file's 0000 ("-" where the file has none), the file's
// name in the address line.
ReportLetterhead validationLetterhead(const validator::Report& report, const QString& fileName);

// The summary on the first page(s), the messages from a new page.
ReportLayout validationLayout(const validator::Report& report, const QString& fileName);

// Writes the report as an A4 PDF; false when the file cannot be written. Needs a
// QGuiApplication (fonts).
bool writeValidationPdf(const validator::Report& report, const QString& fileName, const QString& pdfPath);

}  // namespace manad::print
