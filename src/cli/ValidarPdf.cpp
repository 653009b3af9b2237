#include "cli/ValidarPdf.h"

#include "print/ValidationReport.h"

#include <QGuiApplication>

#include <fmt/core.h>

#include <memory>

namespace manad::cli {

std::string writeValidationPdfFile(const validator::Report& report, const std::string& fileName,
                                   const std::string& pdfPath) {
    // Fonts need a QGuiApplication; the offscreen platform needs no display, so the command
    // prints on a server too. Chosen here rather than left to QT_QPA_PLATFORM: a user's
    // setting for the window (xcb, wayland) would make the command fail where there is no
    // display.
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
    const bool written =
        print::writeValidationPdf(report, QString::fromStdString(fileName), QString::fromStdString(pdfPath));
    app.reset();
    qInstallMessageHandler(previous);
    if (!written) return fmt::format("não foi possível gravar o relatório PDF \"{}\"", pdfPath);
    return {};
}

}  // namespace manad::cli
