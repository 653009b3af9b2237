// window_bench --config PASTA [--banco BASE] [--opcao N] [--repeticoes N] [--screenshots PASTA]
//
// Runs the whole year through the window's controls while a 10 ms timer probes the event loop,
// and times the manad command on the same inputs. Prints the longest gap between two ticks and
// both wall times (median of the repetitions).
#include "app/Fonts.h"
#include "app/SuiteConnection.h"
#include "app/TfrmPrincipalRER.h"
#include "app/WindowMessages.h"
#include "data/config/SuiteConfig.h"
#include "ui/AppException.h"
#include "ui/AppExceptionApplication.h"

#include <fmt/core.h>

#include <QCommandLineParser>
#include <QDir>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>

#include <algorithm>
#include <vector>

using namespace manad;
using namespace manad::app;

namespace {

class Silent final : public WindowMessages {
public:
    void show(const QString&, const QString& text, MessageIcon) override { last = text; }
    bool confirm(const QString&, const QString&) override { return false; }
    QString last;
};

struct Timing {
    double wallSeconds = 0;
    double longestGapMs = 0;
};

double median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v.empty() ? 0 : v[v.size() / 2];
}

template <typename T>
T* child(QWidget* window, const char* name) {
    return window->findChild<T*>(QString::fromLatin1(name));
}

void fill(TfrmPrincipalRER& window, int option, const QString& empresa, const QString& output) {
    child<QPushButton>(&window, "spGera")->click();
    child<QRadioButton>(&window, qPrintable(QStringLiteral("OptManad%1").arg(option)))->setChecked(true);
    child<QLineEdit>(&window, "edIBGE")->setText(QStringLiteral("3550308"));
    child<QLineEdit>(&window, "edCaminho")->setText(output);
    child<QLineEdit>(&window, "edEmpresa")->setText(empresa);
}

// One run through the button, the probe ticking every 10 ms until the run has finished.
Timing runWindow(TfrmPrincipalRER& window) {
    QEventLoop loop;
    QElapsedTimer clock;
    QElapsedTimer sinceTick;
    Timing t;
    QTimer probe;
    probe.setInterval(10);
    QObject::connect(&probe, &QTimer::timeout, [&] {
        t.longestGapMs = std::max(t.longestGapMs, sinceTick.nsecsElapsed() / 1e6);
        sinceTick.restart();
    });
    QObject::connect(&window.runController(), &RunController::finished, &loop, &QEventLoop::quit);
    clock.start();
    sinceTick.start();
    probe.start();
    child<QPushButton>(&window, "btnGeraArq")->click();
    loop.exec();
    probe.stop();
    t.wallSeconds = clock.nsecsElapsed() / 1e9;
    return t;
}

// The longest gap between ticks while nothing runs, for as long as a run took: what the machine's
// own load does to the probe.
double idleGap(double seconds) {
    QEventLoop loop;
    QElapsedTimer sinceTick;
    double longest = 0;
    QTimer probe;
    probe.setInterval(10);
    QObject::connect(&probe, &QTimer::timeout, [&] {
        longest = std::max(longest, sinceTick.nsecsElapsed() / 1e6);
        sinceTick.restart();
    });
    QTimer::singleShot(static_cast<int>(seconds * 1000), &loop, &QEventLoop::quit);
    sinceTick.start();
    probe.start();
    loop.exec();
    return longest;
}

double runCommand(const QStringList& arguments) {
    QElapsedTimer clock;
    clock.start();
    QProcess p;
    p.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    p.setStandardOutputFile(QProcess::nullDevice());
    p.start(QStringLiteral(MANAD_COMMAND), arguments);
    p.waitForFinished(-1);
    return clock.nsecsElapsed() / 1e9;
}

void saveShot(QWidget& window, const QString& folder, const char* name) {
    const QString file = folder + QStringLiteral("/window-") + QLatin1String(name) + QStringLiteral(".png");
    window.grab().save(file);
    fmt::print("imagem: {}\n", file.toStdString());
}

// Idle with the fields shown, during a run (half the registers done), after a run with errors.
void screenshots(TfrmPrincipalRER& window, const QString& folder, const QString& output) {
    QDir().mkpath(folder);
    fill(window, 0, QStringLiteral("3"), output);  // entity 3 lacks its postal code: 0050 logs it
    window.EdEmpresaExit();
    QEventLoop settle;
    QTimer::singleShot(200, &settle, &QEventLoop::quit);
    settle.exec();
    saveShot(window, folder, "idle");
    bool taken = false;
    auto during =
        QObject::connect(&window.runController(), &RunController::registerStarted, [&](const StatusRow& row) {
            if (taken || row.caption.rfind("L250", 0) != 0) return;
            taken = true;
            saveShot(window, folder, "running");
        });
    runWindow(window);
    QObject::disconnect(during);
    saveShot(window, folder, "errors");
}

}  // namespace

int main(int argc, char** argv) {
    manad::ui::AppExceptionApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Gerador de Arquivos - SRP"));
    ensureTahoma();
    QCommandLineParser parser;
    parser.addOptions({{"config", "Pasta do TALU.INI", "pasta"},
                       {"banco", "Base de dados", "base"},
                       {"opcao", "Arquivo 0, 1 ou 2", "n", "0"},
                       {"repeticoes", "Execuções de cada lado", "n", "3"},
                       {"screenshots", "Grava as imagens da janela nesta pasta", "pasta"}});
    parser.addHelpOption();
    parser.process(app);
    const QString configFolder = parser.value("config");
    const QString database = parser.value("banco");
    const int option = parser.value("opcao").toInt();
    const int repetitions = std::max(1, parser.value("repeticoes").toInt());

    config::SuiteConfigOptions o;
    o.programFolder = configFolder.toStdString();
    o.onIniFolderLookup = manad::ui::appExceptionInstaller();
    const config::SuiteConfig suite(o);
    SuiteConnection connection(suite, database.toStdString());
    PrincipalOptions options;
    options.usuario = QStringLiteral("demo");
    TfrmPrincipalRER window(suite, connection, options);
    auto messages = std::make_unique<Silent>();
    Silent* said = messages.get();
    window.setMessages(std::move(messages));
    // Tall enough for the 27 rows of a run, so the row with errors shows after it.
    window.resize(1200, 980);
    window.show();

    const QString output = QDir::tempPath() + QStringLiteral("/manad-window-bench.txt");
    if (parser.isSet("screenshots")) {
        screenshots(window, parser.value("screenshots"), output);
        return 0;
    }

    fill(window, option, QString(), output);
    QStringList cli = {"generate",
                       "-c",
                       configFolder,
                       "-o",
                       QString::number(option),
                       "-r",
                       "00",
                       "-i",
                       "3550308",
                       "-s",
                       QDir::tempPath() + QStringLiteral("/manad-window-bench-cli.txt")};
    if (!database.isEmpty()) cli << "-b" << database;

    std::vector<double> windowTimes, commandTimes, gaps, idleGaps;
    for (int i = 0; i < repetitions; ++i) {
        // The embedded engine lets one process at a time open the file: both sides attach afresh.
        connection.Conexao().close();
        connection.runConnection().close();
        commandTimes.push_back(runCommand(cli));
        const Timing t = runWindow(window);
        windowTimes.push_back(t.wallSeconds);
        gaps.push_back(t.longestGapMs);
        idleGaps.push_back(idleGap(t.wallSeconds));
        fmt::print(
            "execução {}: janela {:.2f} s (maior intervalo {:.1f} ms; parada {:.1f} ms), manad {:.2f} s  "
            "[{}]\n",
            i + 1, t.wallSeconds, t.longestGapMs, idleGaps.back(), commandTimes.back(),
            said->last.toStdString());
    }
    const double w = median(windowTimes);
    const double c = median(commandTimes);
    fmt::print(
        "mediana: janela {:.2f} s, manad {:.2f} s, razão {:.3f}; maior intervalo do laço de eventos: mediana "
        "{:.1f} ms, "
        "máximo {:.1f} ms (parada: mediana {:.1f} ms, máximo {:.1f} ms)\n",
        w, c, c > 0 ? w / c : 0, median(gaps), *std::max_element(gaps.begin(), gaps.end()), median(idleGaps),
        *std::max_element(idleGaps.begin(), idleGaps.end()));
    return 0;
}
