#include "cli/full/ReportPdf.h"

#include "print/ReportLayout.h"
#include "print/ValidationReport.h"

#include <QGuiApplication>

#include <fmt/core.h>

#include <functional>
#include <memory>

namespace manad::cli {
namespace {

// Paints under a QGuiApplication, which fonts need. The offscreen platform needs no display,
// so the command prints on a server too. Chosen here rather than left to QT_QPA_PLATFORM: a
// user's setting for the window (xcb, wayland) would make the command fail where there is no
// display.
std::string printPdf(const std::function<bool()>& write, const std::string& pdfPath) {
    // Qt's notes (no XDG_RUNTIME_DIR, a painter that cannot open the file) would precede the
    // command's own message in Portuguese; only its fatal ones are kept.
    const QtMessageHandler previous =
        qInstallMessageHandler([](QtMsgType type, const QMessageLogContext&, const QString& message) {
            if (type == QtCriticalMsg || type == QtFatalMsg)
                fmt::print(stderr, "{}\n", message.toStdString());
        });
    char name[] = "manad", option[] = "-platform", platform[] = "offscreen";
    char* argv[] = {name, option, platform, nullptr};
    int argc = 3;
    std::unique_ptr<QGuiApplication> app;
    if (!QGuiApplication::instance()) app = std::make_unique<QGuiApplication>(argc, argv);
    const bool written = write();
    app.reset();
    qInstallMessageHandler(previous);
    if (!written) return fmt::format("não foi possível gravar o relatório PDF \"{}\"", pdfPath);
    return {};
}

std::string writeValidationPdfFile(const validator::Report& report, const std::string& fileName,
                                   const std::string& pdfPath) {
    return printPdf(
        [&] {
            return print::writeValidationPdf(report, QString::fromStdString(fileName),
                                             QString::fromStdString(pdfPath));
        },
        pdfPath);
}

std::string writeInconsistencyPdfFile(const InconsistencyLetterhead& letterhead, const std::string& text,
                                      const std::string& pdfPath) {
    return printPdf(
        [&] {
            print::ReportLetterhead head;
            head.nome = QString::fromStdString(letterhead.nome);
            head.endereco = QString::fromStdString(letterhead.endereco);
            head.cgc = QString::fromStdString(letterhead.cnpj);
            head.exercicio = QStringLiteral("Exercício: ") + QString::fromStdString(letterhead.exercicio);
            return print::ReportLayout(head, QString::fromStdString(text))
                .writePdf(QString::fromStdString(pdfPath));
        },
        pdfPath);
}

}  // namespace

const PdfWriters& qtPdfWriters() {
    static const PdfWriters writers{&writeValidationPdfFile, &writeInconsistencyPdfFile};
    return writers;
}

}  // namespace manad::cli
