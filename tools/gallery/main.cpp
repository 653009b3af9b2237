/*
 * Starts the component gallery. With --screenshot FILE, it saves the window as a PNG and exits
 * with 0 on success or 1 on failure. Without it, the window stays open for interactive use.
 */
#include <QApplication>
#include <QCommandLineParser>
#include <QTimer>

#include "GalleryWindow.h"
#include "ui/TEvXPStyle.h"

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("manad-gallery"));

    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral("Galeria dos componentes visuais do gerador MANAD"));
    parser.addHelpOption();
    const QCommandLineOption screenshot(QStringLiteral("screenshot"),
                                        QStringLiteral("Grava a janela num arquivo PNG e termina."),
                                        QStringLiteral("arquivo"));
    parser.addOption(screenshot);
    parser.process(app);

    // Like the main window: one restyler for the whole application, skip tag 99.
    manad::ui::TEvXPStyle restyler;
    restyler.setSkipTag(99);

    GalleryWindow window;
    window.show();
    if (!parser.isSet(screenshot)) return QApplication::exec();

    // Stays 1 unless the save succeeds.
    int result = 1;
    // The delay lets the shown window finish layout and painting before saveScreenshot runs.
    QTimer::singleShot(300, &window, [&] {
        result = window.saveScreenshot(parser.value(screenshot)) ? 0 : 1;
        QApplication::quit();
    });
    QApplication::exec();
    return result;
}
