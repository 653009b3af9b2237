// manad-janela: the desktop window of the MANAD generator.
//
//   manad-janela [--config PASTA] [--banco BASE] [ARG1 [USUARIO]]
//
// The suite starts it with the user's name as the second argument. TALU.INI is read from
// --config, else from the folder in MANAD_CONFIG, else from the program's folder.
#include "app/EndSignals.h"
#include "app/Fonts.h"
#include "app/SuiteConnection.h"
#include "app/TfrmPrincipalRER.h"
#include "app/Translations.h"
#include "app/dialogs/TfrmAguardeVista.h"
#include "data/calc/TdmMensal.h"
#include "data/config/SuiteConfig.h"
#include "data/dm/Tdm.h"
#include "data/firebird/FileNames.h"
#include "ui/AppException.h"
#include "ui/AppExceptionApplication.h"
#include "ui/AppExceptionComponents.h"

#include <QCommandLineParser>
#include <QPointer>
#include <QTimer>

#include <cstdio>

int main(int argc, char** argv) {
    using namespace manad;
    ui::AppExceptionApplication app(argc, argv);
    // Database paths with accents: the client library converts them through LC_CTYPE. After
    // the application, whose construction sets the whole locale from the environment.
    fb::useUtf8FileNames();
    QApplication::setApplicationName(QStringLiteral("Gerador de Arquivos - SRP"));
    app::ensureTahoma();
    if (!app::installPortugueseTranslations(app))
        std::fprintf(stderr,
                     "manad-janela: traduções do Qt para português (qtbase_pt_BR.qm) não encontradas\n");
    // From the start: a signal before the window is up ends the program the same way.
    app::EndSignals endSignals;

    QCommandLineParser parser;
    const QCommandLineOption configOption({QStringLiteral("c"), QStringLiteral("config")},
                                          QStringLiteral("Pasta do TALU.INI"), QStringLiteral("pasta"));
    const QCommandLineOption databaseOption({QStringLiteral("b"), QStringLiteral("banco")},
                                            QStringLiteral("Base de dados, em vez da indicada pelo TALU.INI"),
                                            QStringLiteral("base"));
    parser.addOptions({configOption, databaseOption});
    parser.parse(QCoreApplication::arguments());  // the suite's own arguments are not ours to refuse
    QString configFolder = parser.value(configOption);
    if (configFolder.isEmpty()) configFolder = qEnvironmentVariable("MANAD_CONFIG");
    const QStringList arguments = parser.positionalArguments();

    config::SuiteConfigOptions configOptions;
    configOptions.programFolder = configFolder.toStdString();
    configOptions.onIniFolderLookup = ui::appExceptionInstaller();
    const config::SuiteConfig suite(configOptions);
    app::SuiteConnection connection(suite, parser.value(databaseOption).toStdString());

    // The data modules, then the main window, then the database data module.
    // Its wait box goes over the main window, which does not exist yet: found when first shown.
    QPointer<QWidget> waitBoxParent;
    calc::WaitBoxCallback waitBox;
    calc::TdmMensal mensal(connection.Conexao(), suite.programFolder(),
                           [&waitBoxParent, &waitBox](const calc::WaitBox& box) {
                               if (!waitBox) waitBox = manad::app::waitBoxOver(waitBoxParent);
                               waitBox(box);
                               if (box.closed) waitBox = nullptr;
                           });

    app::PrincipalOptions options;
    options.usuario = arguments.size() > 1 ? arguments.at(1) : QString();
    app::TfrmPrincipalRER window(suite, connection, options);
    waitBoxParent = &window;

    dm::Tdm tdm([&connection] { return connection.database(); });
    // The error handler finds the data module's connection by these names after a network failure.
    auto* dmComponent = new ui::DataModuleComponent(&app);
    new ui::ConnectionComponent(
        dmComponent, [&tdm] { tdm.Conexao().close(); }, [&tdm] { tdm.Conexao().open(); });

    QObject::connect(&endSignals, &app::EndSignals::endRequested, &window,
                     &app::TfrmPrincipalRER::endBySignal);
    // Shown, the window has connected: the client library's own signal handlers give way.
    QTimer::singleShot(0, &window, [] { app::EndSignals::install(); });
    return window.exec();
}
