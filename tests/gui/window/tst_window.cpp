// The main window on a demo installation: start-up, runs through the controls compared with
// the manad command, refusals, cancel, the entity lookup, accessibility.
#include "WindowHarness.h"

#include "app/RunController.h"
#include "app/SuiteConnection.h"
#include "app/TfrmPrincipalRER.h"
#include "app/WindowMessages.h"
#include "app/dialogs/TFrmPesquisaEmpresa.h"
#include "data/config/IniFile.h"
#include "data/config/SuiteConfig.h"
#include "manad/Text.h"
#include "support/Command.h"
#include "support/firebird/TestDatabase.h"
#include "ui/AppException.h"
#include "ui/TEvDateEdit.h"
#include "ui/TEvGauge.h"

#include <QAccessible>
#include <QApplication>
#include <QComboBox>
#include <QFile>
#include <QGroupBox>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTimer>
#include <QTreeWidget>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>

using namespace manad;
using namespace manad::app;
using namespace window_test;
namespace fs = std::filesystem;
using manad::test::CommandResult;
using manad::test::runCommand;

class TestWindow : public QObject {
    Q_OBJECT

private:
    fs::path m_folder;
    bool m_ready = false;

    fs::path path(const std::string& name) const { return m_folder / name; }
    fs::path parametersFile() const {
        config::SuiteConfigOptions o;
        o.programFolder = m_folder.string();
        return config::SuiteConfig(o).RetornaCaminho("D") + "SRPPARAM.ini";
    }
    CommandResult manad(const std::string& arguments) const {
        const fs::path exe = fs::path(MANAD_BINARY_DIR) / "src" / "manad";
        return runCommand(test::shellQuoted(exe.string()) + " generate -c " +
                          test::shellQuoted(m_folder.string()) + " " + arguments);
    }

private slots:
    void initTestCase() {
        m_folder = test::TestDatabase::workDir() / ("window-installation-" + std::to_string(::getpid()));
        fs::remove_all(m_folder);
        fs::create_directories(m_folder);
        const fs::path gendb = fs::path(MANAD_BINARY_DIR) / "tools" / "gendb" / "manad-gendb";
        const CommandResult r =
            runCommand(test::shellQuoted(gendb.string()) + " --year 2013 --scale demo --replace --folder " +
                       test::shellQuoted(m_folder.string()));
        QVERIFY2(r.exitCode == 0, r.output.c_str());
        m_ready = true;
    }
    void cleanupTestCase() { fs::remove_all(m_folder); }
    void init() {
        if (!m_ready) QSKIP("no demo installation");
        fs::remove(parametersFile());
    }

    void startUpShowsTheInstallationAndTheRememberedParameters() {
        config::IniFile ini(parametersFile().string());
        ini.writeString("SRP", "EMPRESA", "2");
        ini.writeString("SRP", "NOME", "C\xC2MARA");  // Windows-1252, as the suite writes it
        ini.writeString("SRP", "REFERENCIA", "03 - Mar\xE7o");
        ini.writeString("SRP", "CAMINHO", "/tmp/manad.txt");
        ini.writeString("SRP", "IBGE", "3550308");
        ini.save();

        Harness h(m_folder);
        QCOMPARE(h.panel(0), QStringLiteral("2013"));
        auto rows = h.connection->Conexao().query("SELECT CLNT1 FROM CADCLI");
        QVERIFY(rows->next());
        QCOMPARE(h.panel(1), QString::fromLatin1(std::get<db::Text>(rows->value(0).storage()).bytes.c_str()));
        QCOMPARE(h.panel(2), QStringLiteral("Versão : ") + QString::fromStdString(VersaoExe()));
        QCOMPARE(h.panel(3), QStringLiteral("Usuário: maria"));
        QCOMPARE(h.window->Mexer(), QStringLiteral("2013"));
        QCOMPARE(h.edit("edEmpresa")->text(), QStringLiteral("2"));
        QCOMPARE(h.find<QLabel>("lblNome")->text(), QStringLiteral("CÂMARA"));
        QCOMPARE(h.edit("edCaminho")->text(), QStringLiteral("/tmp/manad.txt"));
        QCOMPARE(h.edit("edIBGE")->text(), QStringLiteral("3550308"));
        QCOMPARE(h.reference()->currentIndex(), 0);
        QCOMPARE(h.reference()->currentText(), QStringLiteral("00 - ANUAL"));
        // Row 0 chosen without its change handler: the hidden dates are still empty.
        QVERIFY(h.find<QWidget>("grpPeriodo")->isHidden());
        QVERIFY(h.find<QWidget>("rzBase")->isHidden());
        // The keyboard starts on "Gerar MANAD".
        QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(h.button("spGera")));
        QCOMPARE(h.window->windowTitle(),
                 QStringLiteral("Gerador de Arquivos - Secretaria da Receita Previdenciária"));
        QVERIFY(!h.button("BitParar")->isEnabled());
        QVERIFY(h.button("btnVisualizar")->isHidden());
    }

    void startUpWithoutUserAndWithTheModuleFile() {
        const fs::path programFolder = path("programa");
        fs::create_directories(programFolder);
        writeFile(programFolder / "SRP_TALU8.exe", "x");
        PrincipalOptions options;
        options.usuario = QStringLiteral("");
        options.programFolder = QString::fromStdString(programFolder.string());
        Harness h(m_folder, options);
        QCOMPARE(h.panel(3), QStringLiteral("Usuário: "));
        const QString title = h.window->windowTitle();
        QVERIFY2(title.startsWith(QStringLiteral("Gerador de Arquivos - SRP - Atualizado dia ")),
                 qPrintable(title));
        QVERIFY2(title.endsWith(QStringLiteral("   Versão : ") + QString::fromStdString(VersaoExe())),
                 qPrintable(title));
        // Nothing remembered: empty fields.
        QVERIFY(h.edit("edEmpresa")->text().isEmpty());
        QVERIFY(h.edit("edIBGE")->text().isEmpty());
    }

    void aRunWritesWhatTheCommandWrites_data() {
        QTest::addColumn<int>("option");
        QTest::addColumn<QString>("empresa");
        QTest::addColumn<QString>("closing");
        QTest::newRow("option 0, installation")
            << 0 << QString() << QStringLiteral("Arquivos Gerados Com Sucesso!");
        QTest::newRow("option 1, installation")
            << 1 << QString() << QStringLiteral("Arquivos Gerados Com Sucesso!");
        // Entity 3 has no postal code: 0050 logs it.
        QTest::newRow("option 2, entity 3")
            << 2 << QStringLiteral("3")
            << QStringLiteral("Arquivos Gerados Com Erro, Clique em Visualizar Erros para Conferir!");
    }
    void aRunWritesWhatTheCommandWrites() {
        QFETCH(int, option);
        QFETCH(QString, empresa);
        QFETCH(QString, closing);
        const fs::path cliFile = path("cli.txt");
        const fs::path json = path("cli.json");
        const CommandResult cli =
            manad(fmt_args(option, empresa) + " -s " + test::shellQuoted(cliFile.string()) + " -j " +
                  test::shellQuoted(json.string()));
        QVERIFY2(cli.exitCode == 0 || cli.exitCode == 1, cli.output.c_str());

        Harness h(m_folder);
        const fs::path windowFile = path("janela.txt");
        h.run(option, QStringLiteral("3550308"), windowFile, empresa);
        QVERIFY(!readFile(windowFile).empty());
        QVERIFY(readFile(windowFile) == readFile(cliFile));

        const QJsonArray registers = QJsonDocument::fromJson(QByteArray::fromStdString(readFile(json)))
                                         .object()
                                         .value("registers")
                                         .toArray();
        QTreeWidget* list = h.status();
        QCOMPARE(list->topLevelItemCount(), registers.size());
        for (int i = 0; i < registers.size(); ++i) {
            const QJsonObject r = registers.at(i).toObject();
            const QTreeWidgetItem* item = list->topLevelItem(i);
            QCOMPARE(item->text(0), r.value("description").toString());
            QCOMPARE(item->text(1), QString::number(r.value("lines").toInt()));
            QCOMPARE(item->text(2), r.value("date").toString());
            QCOMPARE(item->text(3), QString::number(r.value("errors").toInt()));
            QCOMPARE(item->text(4), r.value("status").toString());
            // A row with errors is drawn on the button face.
            QCOMPARE(item->background(0).style() != Qt::NoBrush,
                     r.value("status").toString() == "COM ERROS!");
        }
        QCOMPARE(h.find<QListWidget>("lstContador")->count(), registers.size());

        QVERIFY(!h.shown.empty());
        QCOMPARE(h.shown.back().text, closing);
        const bool withErrors = closing.startsWith(QStringLiteral("Arquivos Gerados Com Erro"));
        QCOMPARE(h.shown.back().title,
                 withErrors ? QStringLiteral("Gerador de Arquivos - SRP") : QStringLiteral("Atenção"));
        QCOMPARE(h.button("btnVisualizar")->isHidden(), !withErrors);
        if (option == 1) {
            QCOMPARE(h.shown.front().text, QStringLiteral("Esse arquivo é apenas para empresas privadas!"));
            QCOMPARE(h.shown.front().icon, MessageIcon::Warning);
        }
        h.expectIdle();

        // The window remembered the run in the file the command reads and writes.
        const config::IniFile ini(parametersFile().string());
        QCOMPARE(ini.readString("SRP", "CAMINHO"), windowFile.string());
        QCOMPARE(ini.readString("SRP", "REFERENCIA"), std::string("00 - ANUAL"));
    }

    void refusals_data() {
        QTest::addColumn<int>("reference");
        QTest::addColumn<QString>("ibge");
        QTest::addColumn<bool>("withPath");
        QTest::addColumn<QString>("empresa");
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("focus");
        QTest::newRow("separator row") << 1 << "3550308" << true << ""
                                       << "Escolha uma Referência Válida antes de continuar!"
                                       << "cbMesRef";
        QTest::newRow("no reference") << -1 << "3550308" << true << ""
                                      << "Escolha uma Referência !"
                                      << "cbMesRef";
        QTest::newRow("no IBGE code") << 0 << "  " << true << ""
                                      << "Informe o Código do IBGE, Antes de Gerar os Arquivos!"
                                      << "edIBGE";
        QTest::newRow("no path") << 0 << "3550308" << false << ""
                                 << "Escolha uma pasta para salvar o arquivo TXT antes de continuar!"
                                 << "btnAbrir";
        QTest::newRow("entity not a number") << 0 << "3550308" << true << "1 OR 1=1"
                                             << "Informe um Código de Entidade válido (somente números)!"
                                             << "edEmpresa";
    }
    void refusals() {
        QFETCH(int, reference);
        QFETCH(QString, ibge);
        QFETCH(bool, withPath);
        QFETCH(QString, empresa);
        QFETCH(QString, message);
        QFETCH(QString, focus);
        const fs::path output = path("recusado.txt");
        writeFile(output, "ANTERIOR\r\n");
        Harness h(m_folder);
        h.button("spGera")->click();
        h.reference()->setCurrentIndex(reference);
        h.edit("edIBGE")->setText(ibge);
        h.edit("edCaminho")->setText(withPath ? QString::fromStdString(output.string()) : QString());
        h.edit("edEmpresa")->setText(empresa);
        h.pressGenerate();
        QCOMPARE(h.shown.size(), std::size_t(1));
        QCOMPARE(h.shown[0].text, message);
        QCOMPARE(h.shown[0].title, QStringLiteral("Atenção"));
        QCOMPARE(h.shown[0].icon, MessageIcon::Information);
        QCOMPARE(QApplication::focusWidget(), h.find<QWidget>(qPrintable(focus)));
        QCOMPARE(readFile(output), std::string("ANTERIOR\r\n"));
        QVERIFY(!fs::exists(parametersFile()));
        h.expectIdle();
    }

    void aMonthWithoutBalancesIsRefused() {
        Harness h(m_folder);
        // December of entity 4 loses its balances; no other test uses them.
        h.connection->Conexao().execute("DELETE FROM CONPLA_TCE_MES WHERE MES = 12 AND UG = 4");
        const int month = 12;
        const fs::path output = path("mensal.txt");
        fs::remove(output);
        h.button("spGera")->click();
        h.reference()->setCurrentIndex(month + 1);
        h.edit("edIBGE")->setText("3550308");
        h.edit("edCaminho")->setText(QString::fromStdString(output.string()));
        h.edit("edEmpresa")->setText(QStringLiteral("4"));
        h.pressGenerate();
        QCOMPARE(h.shown.size(), std::size_t(1));
        QCOMPARE(h.shown[0].title, QStringLiteral("Geração Com Problemas!!!"));
        QCOMPARE(h.shown[0].icon, MessageIcon::Error);
        QVERIFY(h.shown[0].text.startsWith(
            QStringLiteral("Não foram encontrados Lançamentos do Balancete de Verificação!")));
        QVERIFY(!fs::exists(output));
        QVERIFY(!fs::exists(parametersFile()));
    }

    void theReferenceSetsTheHiddenDates_data() {
        QTest::addColumn<int>("row");
        QTest::addColumn<QString>("start");
        QTest::addColumn<QString>("end");
        QTest::newRow("year") << 0 << "01/01/2013"
                              << "31/12/2013";
        QTest::newRow("January starts on the 2nd") << 2 << "02/01/2013"
                                                   << "31/01/2013";
        QTest::newRow("February") << 3 << "01/02/2013"
                                  << "28/02/2013";
        QTest::newRow("separator row") << 1 << "30/12/1899"
                                       << "30/12/1899";
    }
    void theReferenceSetsTheHiddenDates() {
        QFETCH(int, row);
        QFETCH(QString, start);
        QFETCH(QString, end);
        Harness h(m_folder);
        h.reference()->setCurrentIndex(row == 0 ? 4 : 0);  // a change, whatever the row
        h.reference()->setCurrentIndex(row);
        QCOMPARE(h.find<TEvDateEdit>("evDataIni")->dateText(), start);
        QCOMPARE(h.find<TEvDateEdit>("evDataFim")->dateText(), end);
    }

    void aRunEndedByAnErrorIsToldOnceByTheHandler() {
        Harness h(m_folder);
        h.run(0, QStringLiteral("3550308"), path("sem-pasta") / "x" / "manad.txt");
        QVERIFY(h.shown.empty());
        QCOMPARE(h.handled.size(), std::size_t(1));
        h.expectIdle();
        QVERIFY(h.button("btnVisualizar")->isHidden());
        // The keyboard is back on "Gerar Arquivos", never on "Sair".
        QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(h.button("btnGeraArq")));
    }

    void cancelStopsAtTheNextRegisterAndASecondRunStartsClean() {
        Harness h(m_folder);
        CancelAt cancel(h.button("BitParar"), "0100");
        h.window->runController().setWorkerObserver(&cancel);
        const fs::path output = path("cancelado.txt");
        h.run(0, QStringLiteral("3550308"), output);
        h.window->runController().setWorkerObserver(nullptr);

        QCOMPARE(h.shown.size(), std::size_t(1));
        QCOMPARE(h.shown[0].text, QStringLiteral("Operação Cancelada!!"));
        QCOMPARE(h.shown[0].title, QStringLiteral("Atenção"));
        // The register in progress was written to its end; none after it.
        std::istringstream lines(readFile(output));
        std::string line;
        std::vector<std::string> codes;
        while (std::getline(lines, line)) codes.push_back(line.substr(0, 4));
        QCOMPARE(codes, (std::vector<std::string>{"0000", "0001", "0050", "0100"}));
        QCOMPARE(h.status()->topLevelItemCount(), 4);
        QVERIFY(h.button("btnVisualizar")->isHidden());
        h.expectIdle();

        h.shown.clear();
        h.pressGenerate();
        QCOMPARE(h.shown.back().text, QStringLiteral("Arquivos Gerados Com Sucesso!"));
        QCOMPARE(h.status()->topLevelItemCount(), 27);
        QCOMPARE(h.status()->topLevelItem(0)->text(0).left(4), QStringLiteral("0000"));
        QVERIFY(readFile(output).find("9999|") != std::string::npos);
        h.expectIdle();
    }

    void leavingTheEntityCodeShowsItsName() {
        Harness h(m_folder);
        h.button("spGera")->click();
        QLineEdit* code = h.edit("edEmpresa");
        code->setFocus();
        code->setText(QStringLiteral("2"));
        QTest::keyClick(code, Qt::Key_Tab);
        QVERIFY2(h.find<QLabel>("lblNome")->text().startsWith(QStringLiteral("CÂMARA MUNICIPAL")),
                 qPrintable(h.find<QLabel>("lblNome")->text()));

        code->setFocus();
        code->clear();
        QTest::keyClick(code, Qt::Key_Tab);
        QVERIFY(h.find<QLabel>("lblNome")->text().isEmpty());
    }

    void anUnknownEntityCodeOpensTheSearch_data() {
        QTest::addColumn<QString>("typed");
        QTest::newRow("not in TABEMPRESA") << QStringLiteral("999");
        QTest::newRow("not a number") << QStringLiteral("1' OR '1'='1");
    }
    void anUnknownEntityCodeOpensTheSearch() {
        QFETCH(QString, typed);
        Harness h(m_folder);
        h.button("spGera")->click();
        QLabel* nome = h.find<QLabel>("lblNome");
        nome->setText(QStringLiteral("ANTERIOR"));
        QLineEdit* code = h.edit("edEmpresa");
        code->setFocus();
        code->setText(typed);
        bool opened = false;
        QTimer::singleShot(0, [&opened] {
            // Cancelled: code and name stay as they were.
            if (auto* search = qobject_cast<TFrmPesquisaEmpresa*>(QApplication::activeModalWidget())) {
                opened = true;
                search->reject();
            }
        });
        QTest::keyClick(code, Qt::Key_Tab);
        QVERIFY(opened);
        QCOMPARE(code->text(), typed);
        QCOMPARE(nome->text(), QStringLiteral("ANTERIOR"));
        QTRY_COMPARE(h.window->focusWidget(), static_cast<QWidget*>(code));
    }

    void everyFieldHasItsOwnAccessibleName() {
        Harness h(m_folder);
        h.button("spGera")->click();
        QStringList names;
        for (const char* field : {"cbMesRef", "edCaminho", "edIBGE", "edEmpresa", "evDataIni", "evDataFim"}) {
            QWidget* w = h.find<QWidget>(field);
            QVERIFY2(w, field);
            QAccessibleInterface* a = QAccessible::queryAccessibleInterface(w);
            QVERIFY2(a && !a->text(QAccessible::Name).isEmpty(), field);
            names << a->text(QAccessible::Name);
        }
        names.removeDuplicates();
        QCOMPARE(names.size(), 6);
        for (const char* field : {"cbMesRef", "edCaminho", "edIBGE", "edEmpresa"}) {
            // The name comes from the field's own label, its buddy.
            bool hasBuddy = false;
            for (QLabel* label : h.window->findChildren<QLabel*>())
                hasBuddy = hasBuddy || label->buddy() == h.find<QWidget>(field);
            QVERIFY2(hasBuddy, field);
        }
    }

    // A read-only progress bar: its text is the percentage shown, its description the count,
    // and it offers no action (no Increase/Decrease on an indicator nobody can move).
    void theGaugesReadAsProgressBars() {
        Harness h(m_folder);
        TEvGauge* gauge = h.gauge("GTodos");
        gauge->setMaxValue(27);
        gauge->setProgress(9);
        QAccessibleInterface* a = QAccessible::queryAccessibleInterface(gauge);
        QVERIFY(a);
        QCOMPARE(a->role(), QAccessible::ProgressBar);
        QCOMPARE(a->text(QAccessible::Name), QStringLiteral("Progresso geral"));
        QCOMPARE(a->text(QAccessible::Value), QStringLiteral("33%"));
        QCOMPARE(a->text(QAccessible::Description), QStringLiteral("9 de 27"));
        QVERIFY(a->state().readOnly);
        QVERIFY(!a->valueInterface());
        QVERIFY(!a->actionInterface() || a->actionInterface()->actionNames().isEmpty());
        QAccessibleTextInterface* text = a->textInterface();
        QVERIFY(text);
        QCOMPARE(text->text(0, text->characterCount()), QStringLiteral("33%"));
        gauge->setProgress(0);
    }

private:
    static std::string fmt_args(int option, const QString& empresa) {
        std::string a = "-o " + std::to_string(option) + " -r 00 -i 3550308";
        if (!empresa.isEmpty()) a += " -e " + empresa.toStdString();
        return a;
    }
};

QTEST_MAIN(TestWindow)
#include "tst_window.moc"
