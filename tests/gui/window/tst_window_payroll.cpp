// The window's payroll field: a payroll system's MANAD file whose block K goes into the run's
// file, remembered between starts, only for the options whose layout has block K, refused or
// asked about as the command refuses it.
#include "WindowHarness.h"

#include "data/config/IniFile.h"
#include "support/PayrollFile.h"

#include <QAccessible>
#include <QApplication>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

#include <vector>

using namespace window_test;

namespace {

std::vector<std::string> payrollLines(const std::string& cnpj, bool withK250 = true) {
    return manad_test::payrollLines(cnpj, "2013", withK250);
}

std::string crlf(const std::vector<std::string>& lines) {
    return manad_test::crlfText(lines);
}

std::vector<std::string> linesOf(const fs::path& file) {
    std::istringstream in(readFile(file));
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        lines.push_back(line);
    }
    return lines;
}

// The lines from the first of `first` to the last of `last`, both included.
std::vector<std::string> block(const std::vector<std::string>& lines, const std::string& first,
                               const std::string& last) {
    std::vector<std::string> out;
    bool in = false;
    for (const std::string& l : lines) {
        if (l.rfind(first, 0) == 0) in = true;
        if (in) out.push_back(l);
        if (in && l.rfind(last, 0) == 0) in = false;
    }
    return out;
}

// The window as it is, for docs/img, when MANAD_SCREENSHOT_DIR names a folder.
void screenshot(QWidget& w, const char* name) {
    const QByteArray dir = qgetenv("MANAD_SCREENSHOT_DIR");
    if (dir.isEmpty()) return;
    QTest::qWait(100);
    w.grab().save(QString::fromLocal8Bit(dir) + QLatin1Char('/') + QLatin1String(name));
}

}  // namespace

class TestWindowPayroll : public QObject {
    Q_OBJECT

    fs::path m_folder;
    std::string m_cnpj;
    std::string m_plain;  // option 0 of the installation without a payroll

    fs::path path(const std::string& name) const { return m_folder / name; }
    QString text(const fs::path& p) const { return QString::fromStdString(p.string()); }

private slots:
    void initTestCase() {
        m_folder = makeDemoInstallation("window-payroll");
        QVERIFY(!m_folder.empty());
        Harness h(m_folder);
        h.run(0, QStringLiteral("3550308"), path("sem-folha.txt"));
        m_plain = readFile(path("sem-folha.txt"));
        const std::vector<std::string> lines = linesOf(path("sem-folha.txt"));
        QVERIFY(!lines.empty());
        std::istringstream header(lines.front());
        for (int i = 0; i < 3; ++i) std::getline(header, m_cnpj, '|');
        QCOMPARE(m_cnpj.size(), std::size_t{14});
    }
    void cleanupTestCase() { fs::remove_all(m_folder); }
    void init() { fs::remove(parametersFileOf(m_folder)); }

    // Kept under its own key; the COFIS option disables the field without hiding or emptying it.
    void theFieldIsRememberedAndOnlyForOptionsWithBlockK() {
        {
            config::IniFile ini(parametersFileOf(m_folder).string());
            ini.writeString("SRP", "CAMINHO", "/tmp/manad.txt");
            ini.writeString("SRP", "BLOCOK", "/tmp/folha de mar\xE7o.txt");  // Windows-1252
            ini.save();
        }
        Harness h(m_folder);
        QLineEdit* field = h.edit("edBlocoK");
        QCOMPARE(field->text(), QStringLiteral("/tmp/folha de março.txt"));
        QCOMPARE(h.edit("edCaminho")->text(), QStringLiteral("/tmp/manad.txt"));
        QCOMPARE(field->accessibleName(), QStringLiteral("Bloco K (folha de pagamento)"));
        QCOMPARE(h.button("btnBlocoK")->accessibleName(),
                 QStringLiteral("Escolher o arquivo da folha de pagamento"));

        h.button("spGera")->click();
        struct Case {
            const char* option;
            bool enabled;
        };
        for (const Case& c : {Case{"OptManad2", false}, Case{"OptManad1", true}, Case{"OptManad0", true}}) {
            h.find<QRadioButton>(c.option)->setChecked(true);
            QCOMPARE(field->isEnabled(), c.enabled);
            QCOMPARE(h.button("btnBlocoK")->isEnabled(), c.enabled);
            QVERIFY(field->isVisible());
            QCOMPARE(field->text(), QStringLiteral("/tmp/folha de março.txt"));
        }
        QTest::keyClick(h.window.get(), Qt::Key_K, Qt::AltModifier);
        QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(field));
        screenshot(*h.window, "window-payroll.png");

        // A payroll refused before the run (no such file) leaves the parameters as they were.
        const fs::path chosen = path("não existe.txt");
        field->setText(text(chosen));
        h.edit("edIBGE")->setText(QStringLiteral("3550308"));
        h.button("btnGeraArq")->click();
        QVERIFY(!h.window->runController().running());
        QVERIFY2(h.shown.back().text.startsWith(QStringLiteral("Recusado: não foi possível abrir")),
                 qPrintable(h.shown.back().text));
        QCOMPARE(config::IniFile(parametersFileOf(m_folder).string()).readString("SRP", "BLOCOK"),
                 std::string("/tmp/folha de mar\xE7o.txt"));

        // An accepted run writes the field as it stands with its own keys; option 2's run
        // ignores the payroll and still remembers it.
        h.find<QRadioButton>("OptManad2")->setChecked(true);
        h.run(2, QStringLiteral("3550308"), path("cofis.txt"));
        const config::IniFile ini(parametersFileOf(m_folder).string());
        QCOMPARE(QString::fromLatin1(ini.readString("SRP", "BLOCOK").c_str()), text(chosen));
        QCOMPARE(ini.readString("SRP", "CAMINHO"), path("cofis.txt").string());
        Harness again(m_folder);
        QCOMPARE(again.edit("edBlocoK")->text(), text(chosen));
    }

    // The payroll's block K in place of the empty one, our other lines as they were, block 9
    // counted again.
    void aRunMergesThePayrollsBlockK() {
        const fs::path folha = path("folha.txt");
        writeFile(folha, crlf(payrollLines(m_cnpj)));
        Harness h(m_folder);
        h.edit("edBlocoK")->setText(text(folha));
        const fs::path output = path("com-folha.txt");
        h.run(0, QStringLiteral("3550308"), output);

        QVERIFY(!h.shown.empty());
        QVERIFY2(
            h.shown.back().text.startsWith(QStringLiteral("Arquivos Gerados Com Sucesso!\n\nBloco K da folha "
                                                          "juntado: 7 linha(s) no bloco K")),
            qPrintable(h.shown.back().text));
        const std::vector<std::string> merged = linesOf(output);
        const std::vector<std::string> plain = linesOf(path("sem-folha.txt"));
        const std::vector<std::string> expectedK = {
            "K001|0",
            "K050|" + m_cnpj + "|01032013|1001|12345678909|12345678901||MARIA DA SILVA||||1|||",
            "K100|01032013|01|" + m_cnpj + "|SECRETARIA DE SAUDE|" + m_cnpj,
            "K150|" + m_cnpj + "|01032013|0001|SALARIO BASE",
            "K250|" + m_cnpj + "|1|01|1001|032013|31032013|252210|1|||||",
            "K300|" + m_cnpj + "|1|01|1001|032013|0001|2500,00|P|1|1",
            "K990|7",
        };
        QVERIFY(block(merged, "K001", "K990") == expectedK);
        QVERIFY(block(plain, "K001", "K990") == (std::vector<std::string>{"K001|1", "K990|2"}));
        // Blocks 0, I and L as they were.
        QVERIFY(block(merged, "0000", "0990") == block(plain, "0000", "0990"));
        QVERIFY(block(merged, "L001", "L990") == block(plain, "L001", "L990"));
        QVERIFY(block(merged, "I001", "I990") == block(plain, "I001", "I990"));
        for (const char* line : {"9900|K050|1", "9900|K300|1", "9900|K990|1"})
            QVERIFY2(std::find(merged.begin(), merged.end(), line) != merged.end(), line);
        QCOMPARE(merged.back(), "9999|" + std::to_string(merged.size()));
        QVERIFY(readFile(output).find("\r\n9999|") != std::string::npos);
        h.expectIdle();
    }

    // The command's refusals, in boxes; block K errors are a question listing them.
    void refusalsAndTheQuestion_data() {
        QTest::addColumn<QString>("payroll");  // "saida": the output itself
        QTest::addColumn<bool>("answer");
        QTest::addColumn<QString>("told");  // in the last box, or in the question
        QTest::addColumn<QString>("file");  // the output afterwards: antes, gerado, juntado
        QTest::newRow("the output itself") << "saida" << false << "indicam o mesmo arquivo"
                                           << "antes";
        QTest::newRow("not MANAD") << "TALU.INI" << false << "não é um arquivo MANAD"
                                   << "antes";
        QTest::newRow("another CNPJ")
            << "outra.txt" << false << "ficou como foi gerado, sem o bloco K da folha"
            << "gerado";
        QTest::newRow("K300 without K250, no") << "sem-k250.txt" << false << "ERRO  linha "
                                               << "antes";
        QTest::newRow("K300 without K250, yes") << "sem-k250.txt" << true << "ERRO  linha "
                                                << "juntado";
    }
    void refusalsAndTheQuestion() {
        QFETCH(QString, payroll);
        QFETCH(bool, answer);
        QFETCH(QString, told);
        QFETCH(QString, file);
        writeFile(path("outra.txt"), crlf(payrollLines("11222333000181")));
        writeFile(path("sem-k250.txt"), crlf(payrollLines(m_cnpj, false)));
        const fs::path output = path("saida.txt");
        writeFile(output, "ANTERIOR\r\n");

        Harness h(m_folder);
        h.recorder->confirmAnswer = answer;
        h.edit("edBlocoK")->setText(payroll == "saida" ? text(output) : text(path(payroll.toStdString())));
        h.run(0, QStringLiteral("3550308"), output);
        const bool asked = payroll == "sem-k250.txt";
        QCOMPARE(h.shown.empty(), asked && !answer);
        QCOMPARE(h.recorder->questions, asked ? 1 : 0);
        const QString where = asked ? h.recorder->lastQuestion : h.shown.back().text;
        QVERIFY2(where.contains(told), qPrintable(where));
        if (asked) QVERIFY2(where.contains(QStringLiteral("registro K300")), qPrintable(where));
        if (file == "antes") {
            QCOMPARE(readFile(output), std::string("ANTERIOR\r\n"));
            QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(h.edit("edBlocoK")));
        } else if (file == "gerado") {
            QVERIFY(readFile(output) == m_plain);
        } else {
            const std::vector<std::string> merged = linesOf(output);
            QVERIFY(std::find(merged.begin(), merged.end(), "9900|K300|1") != merged.end());
            QVERIFY(std::find(merged.begin(), merged.end(), "K990|6") != merged.end());
        }
        h.expectIdle();
    }
};

QTEST_MAIN(TestWindowPayroll)
#include "tst_window_payroll.moc"
