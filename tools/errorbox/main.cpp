#include <QCommandLineParser>
#include <QMessageBox>
#include <QTimer>

#include "ErrorBoxWindow.h"
#include "ui/AppException.h"
#include "ui/AppExceptionApplication.h"
#include "ui/AppExceptionComponents.h"

int main(int argc, char* argv[]) {
    manad::ui::AppExceptionApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("manad-errorbox"));

    QCommandLineParser parser;
    parser.setApplicationDescription(
        QStringLiteral("Mostra a mensagem de cada tipo de erro do gerador MANAD"));
    parser.addHelpOption();
    const QCommandLineOption screenshot(
        QStringLiteral("screenshot"),
        QStringLiteral("Grava a caixa de mensagem do erro num arquivo PNG e termina."),
        QStringLiteral("arquivo"));
    const QCommandLineOption which(QStringLiteral("erro"),
                                   QStringLiteral("Número do erro a provocar (padrão 1)."),
                                   QStringLiteral("n"), QStringLiteral("1"));
    parser.addOption(screenshot);
    parser.addOption(which);
    parser.process(app);

    manad::ui::InstalaTratadorExcecoes();
    ErrorBoxWindow window;
    // A stand-in for the database data module, so the reconnection can be seen.
    auto* dm = new manad::ui::DataModuleComponent(&app);
    new manad::ui::ConnectionComponent(
        dm, [] {}, [&window] { window.noteReconnection(); });
    window.show();
    if (!parser.isSet(screenshot)) return QApplication::exec();

    int result = 1;
    // The box is modal: it is looked for and grabbed from inside its own event loop.
    auto* poll = new QTimer(&window);
    QObject::connect(poll, &QTimer::timeout, &window, [&] {
        for (QWidget* top : QApplication::topLevelWidgets()) {
            auto* box = qobject_cast<QMessageBox*>(top);
            if (!box || !box->isVisible()) continue;
            poll->stop();
            result = box->grab().save(parser.value(screenshot)) ? 0 : 1;
            box->accept();
            return;
        }
    });
    QTimer::singleShot(300, &window, [&] {
        poll->start(200);
        const bool pressed = window.press(parser.value(which).toInt() - 1);
        if (!pressed) result = 1;
        QApplication::quit();
    });
    // Never hang a script: a box that does not come up ends the program with an error.
    QTimer::singleShot(15000, &window, [] { QApplication::exit(1); });
    QApplication::exec();
    return result;
}
