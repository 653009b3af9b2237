// How the window ends: a database that cannot be opened (missing, or held by another
// process), the signals of a shutdown or a closed session, the title bar's X during a run;
// and a run's warning that comes before its closing box, never under it.
#include "WindowHarness.h"

#include "app/EndSignals.h"
#include "data/config/IniFile.h"
#include "data/connection/BeforeConnect.h"
#include "ui/AppExceptionApplication.h"

#include <QProcess>
#include <QProcessEnvironment>
#include <QTimer>

#include <signal.h>

using namespace window_test;

namespace {

// Another program holding the embedded database open (isql-fb, waiting on its input).
class HeldDatabase {
public:
    HeldDatabase(const fs::path& folder, const std::string& database) {
        m_isql.start(QStringLiteral("isql-fb"),
                     {QStringLiteral("-user"), QStringLiteral("ACIOMUG2"), QStringLiteral("-password"),
                      QStringLiteral("mobu"), QString::fromStdString(database)});
        if (!m_isql.waitForStarted()) return;
        // Attached once it answers; a test of ours before that could take the file first.
        m_isql.write("select 'PRONTO' from rdb$database;\n");
        QByteArray output;
        while (!output.contains("PRONTO") && m_isql.waitForReadyRead(30000))
            output += m_isql.readAllStandardOutput();
        config::SuiteConfigOptions o;
        o.programFolder = folder.string();
        const config::SuiteConfig suite(o);
        m_held = connection::testDatabase(suite, "TALU2013.FDB", "D") == connection::DatabaseTest::InUse;
    }
    ~HeldDatabase() {
        m_isql.closeWriteChannel();
        if (!m_isql.waitForFinished(10000)) {
            m_isql.kill();
            m_isql.waitForFinished();
        }
    }
    bool held() const { return m_held; }

private:
    QProcess m_isql;
    bool m_held = false;
};

// Runs the application's event loop, as the program does, until the application is asked to
// exit; the exit status, or -1 when nothing ended it within two minutes.
int runUntilExit() {
    QTimer timeout;
    timeout.setSingleShot(true);
    QObject::connect(&timeout, &QTimer::timeout, [] { QCoreApplication::exit(-1); });
    timeout.start(120000);
    return QApplication::exec();
}

}  // namespace

class TestWindowEnding : public QObject {
    Q_OBJECT

    fs::path m_folder;

    fs::path path(const std::string& name) const { return m_folder / name; }
    void fill(Harness& h, int option, const fs::path& output) {
        h.button("spGera")->click();
        h.find<QRadioButton>(qPrintable(QStringLiteral("OptManad%1").arg(option)))->setChecked(true);
        h.edit("edIBGE")->setText(QStringLiteral("3550308"));
        h.edit("edCaminho")->setText(QString::fromStdString(output.string()));
        h.edit("edEmpresa")->clear();
    }

private slots:
    void initTestCase() {
        m_folder = makeDemoInstallation("window-ending");
        QVERIFY(!m_folder.empty());
    }
    void cleanupTestCase() { fs::remove_all(m_folder); }

    // Start-up on a database that cannot be opened: its message, then the connect's own error
    // through the error handler, then the program ends with a non-zero status instead of
    // leaving an empty window. The manad command tells a database in use the same way.
    void aDatabaseThatCannotBeOpenedEndsTheProgram_data() {
        QTest::addColumn<bool>("held");
        QTest::addColumn<QString>("message");
        QTest::newRow("missing") << false
                                 << "Base de Dados do sistema não encontrada !!! O Sistema será finalizado.";
        QTest::newRow("held by another program")
            << true
            << "Base de Dados do sistema em uso por outro programa neste computador !!! Feche o outro "
               "programa e tente novamente. O Sistema será finalizado.";
    }
    void aDatabaseThatCannotBeOpenedEndsTheProgram() {
        QFETCH(bool, held);
        QFETCH(QString, message);
        const fs::path empty = path("sem-talu-ini");
        fs::create_directories(empty);
        std::unique_ptr<HeldDatabase> other;
        if (held) {
            other =
                std::make_unique<HeldDatabase>(m_folder, (m_folder / "ARQ2013" / "TALU2013.FDB").string());
            QVERIFY2(other->held(), "isql-fb did not open the database");
        }
        const fs::path folder = held ? m_folder : empty;

        config::SuiteConfigOptions o;
        o.programFolder = folder.string();
        o.onIniFolderLookup = manad::ui::appExceptionInstaller();
        config::SuiteConfig suite(o);
        SuiteConnection connection(suite, std::string());
        PrincipalOptions options;
        options.programFolder = QString::fromStdString(folder.string());
        TfrmPrincipalRER window(suite, connection, options);
        std::vector<Shown> shown;
        window.setMessages(std::make_unique<Recorder>(shown));
        std::vector<errors::UserMessage> handled;
        manad::ui::InstalaTratadorExcecoes()->setPresenter(std::make_unique<HandlerRecorder>(handled));

        QCOMPARE(window.exec(), 1);
        QCOMPARE(shown.size(), std::size_t(1));
        QCOMPARE(shown[0].title, QStringLiteral("Erro na Base de Dados"));
        QCOMPARE(shown[0].text, message);
        QCOMPARE(shown[0].icon, MessageIcon::Error);
        QCOMPARE(handled.size(), std::size_t(1));

        if (held) {
            const fs::path exe = fs::path(MANAD_BINARY_DIR) / "src" / "manad";
            const test::CommandResult cli = test::runCommand(
                test::shellQuoted(exe.string()) + " generate -c " + test::shellQuoted(m_folder.string()) +
                " -o 0 -r 00 -i 3550308 -s " + test::shellQuoted(path("cli-em-uso.txt").string()));
            QVERIFY2(cli.exitCode != 0, cli.output.c_str());
            QVERIFY2(QString::fromStdString(cli.output).contains(message), cli.output.c_str());
        }
    }

    // The program started in the C locale (a service, a bare session) on an installation
    // whose path has accents: the client library gets the database's name as the file system
    // has it, so the window opens that database (it holds the file) instead of ending.
    void aDatabasePathWithAccentsOpensInTheCLocale() {
        const fs::path folder = makeDemoInstallation("janela-acentuação");
        QVERIFY(!folder.empty());
        const fs::path database = fs::canonical(folder / "ARQ2013" / "TALU2013.FDB");
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("LC_ALL"), QStringLiteral("C"));
        env.insert(QStringLiteral("LANG"), QStringLiteral("C"));
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        QProcess program;
        program.setProcessEnvironment(env);
        program.setProcessChannelMode(QProcess::ForwardedChannels);
        program.start(
            QString::fromStdString((fs::path(MANAD_BINARY_DIR) / "src" / "app" / "manad-janela").string()),
            {QStringLiteral("--config"), QString::fromStdString(folder.string())});
        QVERIFY(program.waitForStarted());
        const fs::path fds = fs::path("/proc") / std::to_string(program.processId()) / "fd";
        const auto holdsDatabase = [&] {
            std::error_code error;
            for (const auto& fd : fs::directory_iterator(fds, error)) {
                if (fs::read_symlink(fd.path(), error) == database) return true;
            }
            return false;
        };
        bool held = false;
        for (int i = 0; i < 600 && !held && program.state() == QProcess::Running; ++i) {
            held = holdsDatabase();
            if (!held) QTest::qWait(100);
        }
        program.kill();
        program.waitForFinished();
        fs::remove_all(folder);
        QVERIFY(held);
    }

    // A signal during a run cancels it at the next register as "Cancelar" does, keeps the
    // remembered parameters, shows no box, and ends the program with status 0.
    void aSignalCancelsTheRunAndEnds_data() {
        QTest::addColumn<int>("signal");
        QTest::newRow("SIGTERM") << SIGTERM;
        QTest::newRow("SIGINT") << SIGINT;
        QTest::newRow("SIGHUP") << SIGHUP;
    }
    void aSignalCancelsTheRunAndEnds() {
        QFETCH(int, signal);
        fs::remove(parametersFileOf(m_folder));
        Harness h(m_folder);
        EndSignals endSignals;
        QObject::connect(&endSignals, &EndSignals::endRequested, h.window.get(),
                         &TfrmPrincipalRER::endBySignal);
        TfrmPrincipalRER* window = h.window.get();
        const fs::path output = path("sinal.txt");
        fill(h, 0, output);
        AtRegister at(window, "0100", [signal] { ::raise(signal); });
        // The signal reaches the window through its pipe: the run waits until the window has it.
        struct WaitForEnd final : RunObserver {
            TfrmPrincipalRER* window;
            void registerStarted(const StatusRow& row) override {
                if (row.caption.rfind("0100", 0) != 0) return;
                bool requested = false;
                while (!requested)
                    QMetaObject::invokeMethod(
                        window, [&] { requested = window->endRequested(); }, Qt::BlockingQueuedConnection);
            }
        } wait;
        wait.window = window;
        struct Both final : RunObserver {
            RunObserver* first;
            RunObserver* second;
            void registerStarted(const StatusRow& row) override {
                first->registerStarted(row);
                second->registerStarted(row);
            }
        } both;
        both.first = &at;
        both.second = &wait;
        window->runController().setWorkerObserver(&both);
        h.button("btnGeraArq")->click();
        QCOMPARE(runUntilExit(), 0);
        window->runController().setWorkerObserver(nullptr);

        QVERIFY(!window->runController().running());
        QCOMPARE(codesOf(output), (std::vector<std::string>{"0000", "0001", "0050", "0100"}));
        QVERIFY(h.shown.empty());
        const config::IniFile ini(parametersFileOf(m_folder).string());
        QCOMPARE(ini.readString("SRP", "CAMINHO"), output.string());
    }

    // The title bar's X during a run asks as "Sair" does: Yes cancels the run at the next
    // register and ends; No lets the run finish and keeps the window.
    void closingDuringARunAsks_data() {
        QTest::addColumn<bool>("yes");
        QTest::newRow("yes") << true;
        QTest::newRow("no") << false;
    }
    void closingDuringARunAsks() {
        QFETCH(bool, yes);
        Harness h(m_folder);
        h.recorder->confirmAnswer = yes;
        TfrmPrincipalRER* window = h.window.get();
        const fs::path output = path("fechar.txt");
        fill(h, 0, output);
        AtRegister at(window, "0100", [window] { window->close(); });
        window->runController().setWorkerObserver(&at);
        h.button("btnGeraArq")->click();
        if (yes) {
            QCOMPARE(runUntilExit(), 0);
            QCOMPARE(codesOf(output), (std::vector<std::string>{"0000", "0001", "0050", "0100"}));
            QVERIFY(h.shown.empty());
        } else {
            QTRY_VERIFY_WITH_TIMEOUT(!window->runController().running(), 120000);
            QVERIFY(window->isVisible());
            QVERIFY(!window->endRequested());
            QCOMPARE(h.shown.back().text, QStringLiteral("Arquivos Gerados Com Sucesso!"));
            QCOMPARE(codesOf(output).back(), std::string("9999"));
        }
        window->runController().setWorkerObserver(nullptr);
        QCOMPARE(h.recorder->questions, 1);
    }

    // Option 1's warning: the run goes on behind it, and its closing box opens only once the
    // warning is closed.
    void theClosingBoxWaitsForTheWarning() {
        Harness h(m_folder);
        TfrmPrincipalRER* window = h.window.get();
        bool ranBehind = false;
        h.recorder->onShow = [&](const Shown& box) {
            if (box.text != QStringLiteral("Esse arquivo é apenas para empresas privadas!")) return;
            // The user reads the warning for as long as the run takes.
            QTRY_VERIFY_WITH_TIMEOUT(!window->runController().running(), 120000);
            ranBehind = true;
        };
        fill(h, 1, path("privada.txt"));
        h.button("btnGeraArq")->click();
        QTRY_VERIFY_WITH_TIMEOUT(h.shown.size() == 2, 120000);
        QVERIFY(ranBehind);
        QCOMPARE(h.shown[0].text, QStringLiteral("Esse arquivo é apenas para empresas privadas!"));
        QCOMPARE(h.shown[1].text, QStringLiteral("Arquivos Gerados Com Sucesso!"));
        for (const Shown& box : h.shown) QCOMPARE(box.openBoxes, 0);
        h.expectIdle();
    }
};

int main(int argc, char** argv) {
    // The program's application object: an error thrown while the window is shown goes to
    // the error handler, as in manad-janela.
    manad::ui::AppExceptionApplication app(argc, argv);
    TestWindowEnding test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_window_ending.moc"
