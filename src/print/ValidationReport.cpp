#include "print/ValidationReport.h"

#include "manad/validator/LogLines.h"
#include "manad/validator/ReportText.h"

#include <QFileInfo>

namespace manad::print {
namespace {

QString text(const std::string& utf8) {
    return utf8.empty() ? QStringLiteral("-") : QString::fromStdString(validator::printable(utf8));
}

}  // namespace

ReportLetterhead validationLetterhead(const validator::Report& report, const QString& fileName) {
    const validator::FileSummary& s = report.summary;
    ReportLetterhead letterhead;
    letterhead.titulo = kValidationTitle;
    letterhead.nome = text(s.entity);
    letterhead.endereco = QStringLiteral("Arquivo: ") + QFileInfo(fileName).fileName();
    letterhead.cgc = QStringLiteral("CNPJ: ") + text(s.cnpj);
    // The exercise is the year of the period's start (ddmmyyyy).
    letterhead.exercicio = QStringLiteral("Exercício: ") +
                           (s.periodStart.size() == 8 ? text(s.periodStart.substr(4)) : QStringLiteral("-"));
    return letterhead;
}

ReportLayout validationLayout(const validator::Report& report, const QString& fileName) {
    std::string body = validator::summaryText(report, fileName.toStdString());
    std::string messages = validator::messagesText(report);
    if (!messages.empty() && messages.front() == '\n') messages.erase(0, 1);
    body += "\f";
    body += messages;
    return ReportLayout(validationLetterhead(report, fileName), QString::fromStdString(body));
}

bool writeValidationPdf(const validator::Report& report, const QString& fileName, const QString& pdfPath) {
    return validationLayout(report, fileName).writePdf(pdfPath);
}

}  // namespace manad::print
