// The main window on a demo installation: start-up, runs through the controls compared with
// the manad command, refusals, cancel, the entity lookup, accessibility.
#include "WindowHarness.h"

#include "app/RunController.h"
#include "app/SuiteConnection.h"
#include "app/TfrmPrincipalRER.h"
#include "app/WindowMessages.h"
#include "app/dialogs/ReportPreview.h"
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
#include <QFileDialog>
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

namespace {

// The window as it is, for docs/img, when MANAD_SCREENSHOT_DIR names a folder.
void screenshot(QWidget& w, const char* name) {
    const QByteArray dir = qgetenv("MANAD_SCREENSHOT_DIR");
    if (dir.isEmpty()) return;
    QTest::qWait(100);
    w.grab().save(QString::fromLocal8Bit(dir) + QLatin1Char('/') + QLatin1String(name));
}

}  // namespace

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
        QTest::newRow("IBGE code of six digits")
            << 0 << "355030" << true << ""
            << "Informe o Código do IBGE do município com os seus 7 dígitos!"
            << "edIBGE";
        QTest::newRow("IBGE code with a letter")
            << 0 << "35503O8" << true << ""
            << "Informe o Código do IBGE do município com os seus 7 dígitos!"
            << "edIBGE";
        QTest::newRow("entity not a number") << 0 << "3550308" << true << "1 OR 1=1"
                                             << "Informe um Código de Entidade válido (somente números)!"
                                             << "edEmpresa";
        QTest::newRow("entity past TABEMPRESA's range")
            << 0 << "3550308" << true << "2147483648"
            << "Informe um Código de Entidade válido: de 0 a 2147483647!"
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

    // The window's output may name none of the suite's own files, as the command's may not.
    void theSuitesOwnFilesAreNoOutput_data() {
        QTest::addColumn<QString>("file");
        QTest::addColumn<QString>("what");
        QTest::addColumn<bool>("sameBytes");  // the open database's pages change by themselves
        QTest::newRow("database") << "ARQ2013/TALU2013.FDB"
                                  << "a base de dados do exercício" << false;
        QTest::newRow("TALU.INI") << "TALU.INI"
                                  << "o arquivo de configuração TALU.INI" << true;
        QTest::newRow("MANAD.INI, not made yet") << "MANAD.INI"
                                                 << "o arquivo de configuração MANAD.INI" << true;
    }
    void theSuitesOwnFilesAreNoOutput() {
        QFETCH(QString, file);
        QFETCH(QString, what);
        QFETCH(bool, sameBytes);
        const fs::path target = m_folder / file.toStdString();
        const bool existed = fs::exists(target);
        const std::string before = existed ? readFile(target) : std::string();
        Harness h(m_folder);
        h.run(0, QStringLiteral("3550308"), target);
        QCOMPARE(h.shown.size(), std::size_t(1));
        QCOMPARE(h.shown[0].text, QStringLiteral("O arquivo MANAD não pode ser gravado em \"%1\", que é %2! "
                                                 "Escolha outro arquivo.")
                                      .arg(QString::fromStdString(target.string()), what));
        QCOMPARE(QApplication::focusWidget(), h.find<QWidget>("btnAbrir"));
        QCOMPARE(fs::exists(target), existed);
        if (sameBytes) QVERIFY(readFile(target) == before);
        const std::string after = readFile(target);
        QVERIFY(after.size() >= before.size());
        QVERIFY(after.rfind("0000|", 0) != 0);
        QVERIFY(!fs::exists(parametersFile()));
        h.expectIdle();
    }
    void theParametersFileIsNoOutput() {
        // Written by an accepted run first, so that the refusal is of a file that exists.
        Harness h(m_folder);
        h.run(0, QStringLiteral("3550308"), path("antes.txt"));
        const fs::path parameters = parametersFile();
        const std::string before = readFile(parameters);
        QVERIFY(!before.empty());
        h.shown.clear();
        h.edit("edCaminho")->setText(QString::fromStdString(parameters.string()));
        h.pressGenerate();
        QCOMPARE(h.shown.size(), std::size_t(1));
        QVERIFY2(h.shown[0].text.endsWith(
                     QStringLiteral("que é o arquivo de parâmetros SRPPARAM.ini! Escolha outro arquivo.")),
                 qPrintable(h.shown[0].text));
        QCOMPARE(QApplication::focusWidget(), h.find<QWidget>("btnAbrir"));
        QVERIFY(readFile(parameters) == before);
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

    // A file the validator finds errors in: one commitment names a supplier that the
    // supplier table lacks, so L050 writes it and L750 (which reads the suppliers) does not.
    // The window tells the errors against L050 and the totals once the run is over, as the
    // command tells them.
    void theValidatorsErrorsShowInTheirRegistersRows() {
        const fs::path folder = makeDemoInstallation("window-validation");
        QVERIFY(!folder.empty());
        {
            config::SuiteConfigOptions o;
            o.programFolder = folder.string();
            config::SuiteConfig suite(o);
            SuiteConnection connection(suite, std::string());
            connection.Conexao().execute(
                "UPDATE DESPES SET CODIF = 999999 WHERE PKEMP = (SELECT MIN(A.PKEMP) FROM DESPES A "
                "INNER JOIN DESDIS B ON B.FICHA = A.FICHA WHERE B.EXTRA = 'N' "
                "AND A.DATAE BETWEEN '2013-01-01' AND '2013-12-31')");
        }
        const fs::path json = folder / "cli.json";
        const fs::path exe = fs::path(MANAD_BINARY_DIR) / "src" / "manad";
        const CommandResult cli = runCommand(
            test::shellQuoted(exe.string()) + " generate -c " + test::shellQuoted(folder.string()) +
            " -o 0 -r 00 -i 3550308 -s " + test::shellQuoted((folder / "cli.txt").string()) + " -j " +
            test::shellQuoted(json.string()));
        QVERIFY2(cli.exitCode == 1, cli.output.c_str());

        Harness h(folder);
        h.run(0, QStringLiteral("3550308"), folder / "janela.txt");
        QVERIFY(!h.shown.empty());
        QCOMPARE(h.shown.back().text,
                 QStringLiteral("Arquivos Gerados Com Erro, Clique em Visualizar Erros para Conferir!"));

        QTreeWidget* list = h.status();
        const QTreeWidgetItem* l050 = nullptr;
        for (int i = 0; i < list->topLevelItemCount(); ++i) {
            if (list->topLevelItem(i)->text(0).startsWith(QStringLiteral("L050")))
                l050 = list->topLevelItem(i);
        }
        QVERIFY(l050);
        QCOMPARE(l050->text(3), QStringLiteral("1"));
        QCOMPARE(l050->text(4), QStringLiteral("COM ERROS!"));
        QCOMPARE(l050->data(0, Qt::AccessibleDescriptionRole).toString(),
                 QStringLiteral("Dados incorretos no arquivo"));
        QVERIFY(l050->background(0).style() != Qt::NoBrush);

        // Every row as the command's summary has it, the revised one included.
        const QJsonObject summary =
            QJsonDocument::fromJson(QByteArray::fromStdString(readFile(json))).object();
        const QJsonArray registers = summary.value("registers").toArray();
        QCOMPARE(list->topLevelItemCount(), registers.size());
        for (int i = 0; i < registers.size(); ++i) {
            const QJsonObject r = registers.at(i).toObject();
            QCOMPARE(list->topLevelItem(i)->text(3), QString::number(r.value("errors").toInt()));
            QCOMPARE(list->topLevelItem(i)->text(4), r.value("status").toString());
        }

        // The totals stay in sight after the closing box, in the command's words.
        QLabel* status = h.find<QLabel>("lblStatus");
        QVERIFY2(status->text().startsWith(QStringLiteral("Validação do arquivo: 1 erro(s), ")),
                 qPrintable(status->text()));
        QVERIFY2(QString::fromStdString(cli.output).contains(status->text()), cli.output.c_str());
        QCOMPARE(status->accessibleDescription(), QStringLiteral("Validação do arquivo"));
        QAccessibleInterface* read = QAccessible::queryAccessibleInterface(status);
        QVERIFY(read);
        QCOMPARE(read->text(QAccessible::Name), status->text());
        QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(h.button("btnVisualizar")));
        if (qEnvironmentVariableIsSet("MANAD_SCREENSHOT_DIR")) {
            // Tall enough for most of the run's rows, the revised one in sight.
            h.window->resize(1200, 980);
            list->scrollToItem(l050);
            screenshot(*h.window, "window-validation.png");
        }

        // The next run starts without them.
        h.edit("edIBGE")->clear();
        h.pressGenerate();
        QVERIFY(status->text().isEmpty());
        QCOMPARE(status->accessibleDescription(), QStringLiteral("Registro em andamento"));
        fs::remove_all(folder);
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
        QCOMPARE(h.find<manad::ui::TEvDateEdit>("evDataIni")->dateText(), start);
        QCOMPARE(h.find<manad::ui::TEvDateEdit>("evDataFim")->dateText(), end);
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

        // Ten characters are still entity 2 by the run's rule, as the run itself reads them.
        code->setFocus();
        code->setText(QStringLiteral("0000000002"));
        QTest::keyClick(code, Qt::Key_Tab);
        QVERIFY2(h.find<QLabel>("lblNome")->text().startsWith(QStringLiteral("CÂMARA MUNICIPAL")),
                 qPrintable(h.find<QLabel>("lblNome")->text()));
    }

    void anUnknownEntityCodeOpensTheSearch_data() {
        QTest::addColumn<QString>("typed");
        QTest::newRow("not in TABEMPRESA") << QStringLiteral("999");
        QTest::newRow("not a number") << QStringLiteral("1' OR '1'='1");
        QTest::newRow("past TABEMPRESA's range") << QStringLiteral("2147483648");
        QTest::newRow("twenty digits") << QStringLiteral("99999999999999999999");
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
            if (auto* search =
                    qobject_cast<manad::app::TFrmPesquisaEmpresa*>(QApplication::activeModalWidget())) {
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

    // "Validar Arquivo..." asks for a file, validates it and shows the two reports in the
    // print preview; the button is off meanwhile, so a second click starts nothing.
    void validarArquivoShowsTheReportsInThePreview() {
        Harness h(m_folder);
        const fs::path file = m_folder / "validar.txt";
        {
            std::ofstream out(file, std::ios::binary);
            out << "0000|CAMARA TESTE|11222333000181||||SP||3550308|||1|01012013|31122013|003|61|2\r\n"
                   "0001|0\r\n0990|3\r\nK001|1\r\nK990|2\r\nL001|0\r\nL600|2013|00|GERAL\r\nL990|3\r\n"
                   "9001|0\r\n9900|0000|1\r\n9900|0001|1\r\n9900|0990|1\r\n9900|K001|1\r\n9900|K990|1\r\n"
                   "9900|L001|1\r\n9900|L600|1\r\n9900|L990|1\r\n9900|9001|1\r\n9900|9900|12\r\n"
                   "9900|9990|1\r\n9900|9999|1\r\n9990|15\r\n9999|23\r\n";
        }
        QPushButton* validar = h.button("spValidar");
        QVERIFY(validar);
        QCOMPARE(validar->accessibleName(), QStringLiteral("Validar Arquivo"));
        QString previewTitle;
        int pages = 0;
        bool buttonOffMeanwhile = false;
        QTimer poll;
        connect(&poll, &QTimer::timeout, this, [&] {
            QWidget* modal = QApplication::activeModalWidget();
            if (auto* dialog = qobject_cast<QFileDialog*>(modal)) {
                dialog->selectFile(QString::fromStdString(file.string()));
                static_cast<QDialog*>(dialog)->accept();  // public there, as a button press calls it
            } else if (auto* preview = qobject_cast<manad::app::ReportPreview*>(modal)) {
                previewTitle = preview->windowTitle();
                pages = preview->pageCount();
                buttonOffMeanwhile = !validar->isEnabled();
                preview->close();
            }
        });
        poll.start(10);
        validar->click();
        poll.stop();
        QCOMPARE(previewTitle, QStringLiteral("Visualizar Impressão - Relatório de Validação"));
        QCOMPARE(pages, 2);
        QVERIFY(buttonOffMeanwhile);
        QVERIFY(validar->isEnabled());
        QVERIFY(h.shown.empty());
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
        manad::ui::TEvGauge* gauge = h.gauge("GTodos");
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
