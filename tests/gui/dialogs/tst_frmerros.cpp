// The inconsistency report window: the memo, "Imprimir" with the letterhead read from the
// installation record, and the report itself as the user saves it from the preview (a PDF
// read back with pdftotext).
#include <QtTest>

#include "app/dialogs/ReportPreview.h"
#include "app/dialogs/TFrmErros.h"
#include "support/Command.h"
#include "support/firebird/TestDatabase.h"

#include <QAccessible>
#include <QFontInfo>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QTimer>

#include <functional>
#include <memory>

using manad::app::ReportPreview;
using manad::test::TestDatabase;

namespace {

const QString kHeaderLine =
    QStringLiteral("====================== RELACAO DE ERROS E INCONCISTENCIAS =========");
const QString kProblemLine =
    QStringLiteral("====================== PROBLEMA ===================================");
const QString kSolutionLine =
    QStringLiteral("SOLUCAO: ----------------------------------------------------------");
const QString kDashLine =
    QStringLiteral("-------------------------------------------------------------------");
const QString kEndLine =
    QStringLiteral("====================== FIM ========================================");

const QString kTitle = QStringLiteral("RELATORIO DE ERROS EXPORTAÇÃO ROVADE");
const QString kLongName =
    QStringLiteral("CÂMARA MUNICIPAL DE VEREADORES DA ESTÂNCIA TURÍSTICA DE SÃO JOSÉ DO RIO PARDO SP");
const QString kTypedLine = QStringLiteral("LINHA DIGITADA ANTES DE IMPRIMIR");

// A line of 300 characters in words of 9, so that it must break inside the page's width.
QString longLine() {
    QString line;
    for (int i = 1; line.size() < 300; ++i)
        line += QStringLiteral("L300-%1 ").arg(i, 3, 10, QLatin1Char('0'));
    return line.left(300);
}

// The log of a run, as the main window's memo holds it: header, pairs, closing line.
QString logOf(int pairs, bool withLongLine) {
    QStringList lines{kHeaderLine, QString()};
    for (int i = 1; i <= pairs; ++i) {
        lines << kProblemLine
              << QStringLiteral("Entidade %1 sem CEP no cadastro (Código %2)")
                     .arg(i, 3, 10, QLatin1Char('0'))
                     .arg(i)
              << kSolutionLine
              << QStringLiteral("Informe o CEP da entidade %1 no cadastro.").arg(i, 3, 10, QLatin1Char('0'))
              << kDashLine << QString();
        if (withLongLine && i == pairs / 2) lines << longLine();
    }
    lines << kEndLine;
    return lines.join(QLatin1Char('\n'));
}

QString withoutBlanks(const QString& text) {
    QString out;
    for (const QChar c : text)
        if (!c.isSpace()) out.append(c);
    return out;
}

// The pages of a PDF as pdftotext reads them, line by line as printed (without -layout it
// takes a dash at the end of a line for a hyphen and drops it).
QStringList pdfPages(const QString& pdf) {
    const auto result = manad::test::runCommand("pdftotext -layout -enc UTF-8 " +
                                                manad::test::shellQuoted(pdf.toStdString()) + " -");
    if (result.exitCode != 0) return {};
    QStringList pages = QString::fromStdString(result.output).split(QLatin1Char('\f'));
    if (!pages.isEmpty() && pages.last().trimmed().isEmpty()) pages.removeLast();
    return pages;
}

// What is left of a page (blanks removed) once each letterhead text is taken out of it;
// missing names the first text the page lacks.
QString detailOf(const QString& pageText, const QStringList& letterhead, QString& missing) {
    QString page = withoutBlanks(pageText);
    for (const QString& text : letterhead) {
        const qsizetype at = page.indexOf(withoutBlanks(text));
        if (at < 0) {
            missing = text;
            return {};
        }
        page.remove(at, withoutBlanks(text).size());
    }
    return page;
}

QString screenshotDir() {
    return qEnvironmentVariable("MANAD_SCREENSHOT_DIR");
}

}  // namespace

class FrmErrosTest : public QObject {
    Q_OBJECT

    std::unique_ptr<TestDatabase> db;

    QPushButton* button(manad::app::TFrmErros& frm, const char* name) {
        return frm.findChild<QPushButton*>(name);
    }
    QPlainTextEdit* memo(manad::app::TFrmErros& frm) { return frm.findChild<QPlainTextEdit*>("Memo1"); }

    // Presses "Imprimir" and, in the preview it opens, does what the user does there.
    void inPreview(manad::app::TFrmErros& frm, const std::function<void(ReportPreview&)>& action) {
        bool seen = false;
        QTimer::singleShot(0, &frm, [&] {
            auto* preview = frm.findChild<ReportPreview*>();
            if (!preview) return;
            seen = true;
            action(*preview);
            preview->close();
        });
        QTest::mouseClick(button(frm, "BitBtn1"), Qt::LeftButton);
        QVERIFY2(seen, "\"Imprimir\" opened no preview");
    }

    // Saves the report from the preview and reads it back, one text per page.
    QStringList printedPages(manad::app::TFrmErros& frm, const QString& name) {
        const QString pdf = QString::fromStdString((TestDatabase::workDir() / name.toStdString()).string());
        QFile::remove(pdf);
        bool saved = false;
        inPreview(frm, [&](ReportPreview& preview) { saved = preview.savePdf(pdf); });
        if (!saved) return {};
        if (!screenshotDir().isEmpty()) {
            QFile::remove(screenshotDir() + "/" + name);
            QFile::copy(pdf, screenshotDir() + "/" + name);
        }
        return pdfPages(pdf);
    }

private slots:
    void initTestCase() {
        db = std::make_unique<TestDatabase>(
            "INSERT INTO CADCLI (CLNT1, ENDERE, CGC, MEXER) VALUES ('PREFEITURA MUNICIPAL DE SÃO JOSÉ DO "
            "PARAÍSO', 'PRAÇA DA CONCEIÇÃO, 123 - CENTRO', '12.345.678/0001-90', '2013');");
    }

    void windowAsDesigned() {
        manad::app::TFrmErros frm(db->database(), QStringLiteral("2013"));
        QCOMPARE(frm.windowTitle(), QStringLiteral("Relatório de Inconsistência"));
        QVERIFY(!(frm.windowFlags() & (Qt::WindowCloseButtonHint | Qt::WindowSystemMenuHint)));
        QVERIFY(frm.findChild<QLabel*>("lblTitulo"));
        QCOMPARE(frm.findChild<QLabel*>("lblTitulo")->text(),
                 QStringLiteral("Relação de Erros da Exportação"));
        QCOMPARE(button(frm, "BitBtn1")->text(), QStringLiteral("&Imprimir"));
        QCOMPARE(button(frm, "BitBtn2")->text(), QStringLiteral("&Sair"));
        QPlainTextEdit* text = memo(frm);
        QVERIFY(!text->isReadOnly());
        QCOMPARE(text->verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOn);
        const QFontInfo font(text->font());
        QVERIFY2(font.family() == "Courier New" || font.family() == "Liberation Mono",
                 qPrintable(font.family()));
        QCOMPARE(font.pointSize(), 10);

        frm.setLogText(logOf(1, false));
        QCOMPARE(frm.logText(), logOf(1, false));
        frm.show();
        QVERIFY(QTest::qWaitForWindowExposed(&frm));
        if (!screenshotDir().isEmpty()) {
            frm.setLogText(logOf(12, false));
            frm.grab().save(screenshotDir() + "/dialog-erros.png");
        }
        QTest::mouseClick(button(frm, "BitBtn2"), Qt::LeftButton);
        QVERIFY(!frm.isVisible());
    }

    // Tab and Shift+Tab move between the log and the buttons and type nothing into the log;
    // Enter presses the focused button; each button has its Alt+letter.
    void theKeyboardReachesEveryControl() {
        manad::app::TFrmErros frm(db->database(), QStringLiteral("2013"));
        frm.setLogText(logOf(1, false));
        frm.show();
        QVERIFY(QTest::qWaitForWindowActive(&frm));
        QPlainTextEdit* log = memo(frm);
        log->setFocus();
        QTest::keyClick(log, Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(button(frm, "BitBtn1")));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(button(frm, "BitBtn2")));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab, Qt::ShiftModifier);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab, Qt::ShiftModifier);
        QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(log));
        QCOMPARE(frm.logText(), logOf(1, false));

        bool previewOpened = false;
        QTimer::singleShot(0, &frm, [&] {
            if (auto* preview = frm.findChild<ReportPreview*>()) {
                previewOpened = true;
                // The page counter reads as what it shows.
                for (QLabel* label : preview->findChildren<QLabel*>()) {
                    if (label->accessibleDescription() != QStringLiteral("Página atual")) continue;
                    QCOMPARE(QAccessible::queryAccessibleInterface(label)->text(QAccessible::Name),
                             label->text());
                }
                preview->close();
            }
        });
        QTest::keyClick(button(frm, "BitBtn1"), Qt::Key_Return);
        QVERIFY(previewOpened);
        // Alt+I and Alt+S, the dialog's own (it has no field captions).
        QCOMPARE(QKeySequence::mnemonic(button(frm, "BitBtn1")->text()), QKeySequence(Qt::ALT | Qt::Key_I));
        QCOMPARE(QKeySequence::mnemonic(button(frm, "BitBtn2")->text()), QKeySequence(Qt::ALT | Qt::Key_S));
        frm.close();
    }

    // The PDF is offered in the folder of the file the log belongs to, else in the home folder.
    void thePdfIsOfferedNearTheOutputFile() {
        const QString folder = QString::fromStdString(TestDatabase::workDir().string());
        QCOMPARE(QFileInfo(ReportPreview::defaultPdfName(folder + "/manad.txt")).absolutePath(),
                 QFileInfo(folder).absoluteFilePath());
        QCOMPARE(QFileInfo(ReportPreview::defaultPdfName({})).absolutePath(), QDir::homePath());
        QCOMPARE(
            QFileInfo(ReportPreview::defaultPdfName(QStringLiteral("/sem/essa/pasta/x.txt"))).absolutePath(),
            QDir::homePath());
        QCOMPARE(QFileInfo(ReportPreview::defaultPdfName(QStringLiteral("relativo.txt"))).absolutePath(),
                 QDir::homePath());
    }

    // Three pages: the letterhead and "Página n de 3" on each, every log line once and in
    // order (the 300-character line broken over several lines, nothing lost), and the line
    // typed into the memo before "Imprimir".
    void reportOfThreePages() {
        manad::app::TFrmErros frm(db->database(), QStringLiteral("2013"));
        const QString log = logOf(26, true);
        frm.setLogText(log);
        frm.show();
        QVERIFY(QTest::qWaitForWindowExposed(&frm));
        memo(frm)->moveCursor(QTextCursor::End);
        QTest::keyClick(memo(frm), Qt::Key_Return);
        QTest::keyClicks(memo(frm), kTypedLine);

        int previewPages = 0;
        inPreview(frm, [&](ReportPreview& preview) {
            previewPages = preview.pageCount();
            if (!screenshotDir().isEmpty()) preview.grab().save(screenshotDir() + "/report-preview.png");
        });
        QCOMPARE(previewPages, 3);

        const QStringList pages = printedPages(frm, QStringLiteral("report-3-pages.pdf"));
        QCOMPARE(pages.size(), 3);
        const QStringList letterhead{QStringLiteral("PREFEITURA MUNICIPAL DE SÃO JOSÉ DO PARAÍSO"),
                                     QStringLiteral("PRAÇA DA CONCEIÇÃO, 123 - CENTRO"),
                                     QStringLiteral("12.345.678/0001-90"), QStringLiteral("Exercício: 2013"),
                                     kTitle};
        QString detail;
        for (int i = 0; i < pages.size(); ++i) {
            QString missing;
            detail += detailOf(
                pages[i], letterhead + QStringList{QStringLiteral("Página %1 de 3").arg(i + 1)}, missing);
            QVERIFY2(missing.isEmpty(),
                     qPrintable(QStringLiteral("page %1 lacks \"%2\"").arg(i + 1).arg(missing)));
        }
        QCOMPARE(detail, withoutBlanks(log + "\n" + kTypedLine));

        // Broken, not cut: the long line's words fill several lines, none wider than the page.
        const QString all = pages.join(QLatin1Char('\n'));
        const QStringList lines = all.split(QLatin1Char('\n'));
        const auto lineOf = [&](const QString& word) {
            for (int i = 0; i < lines.size(); ++i)
                if (lines[i].contains(word)) return i;
            return -1;
        };
        QVERIFY(lineOf("L300-001") >= 0);
        QVERIFY(lineOf("L300-033") - lineOf("L300-001") >= 3);
        for (const QString& line : lines)
            if (line.contains("L300")) QVERIFY2(line.size() <= 100, qPrintable(line));
    }

    // After a run without inconsistencies only the log's header and closing lines; the
    // installation record is read when "Imprimir" is pressed, not when the window opens, and
    // a name as long as the column holds (80) is printed whole.
    void reportWithoutInconsistencies() {
        manad::app::TFrmErros frm(db->database(), QStringLiteral("2014"));
        frm.setLogText(logOf(0, false));
        db->execute("UPDATE CADCLI SET CLNT1 = '" + kLongName.toStdString() + "'");
        frm.show();
        const QStringList pages = printedPages(frm, QStringLiteral("report-no-errors.pdf"));
        db->execute("UPDATE CADCLI SET CLNT1 = 'PREFEITURA MUNICIPAL DE SÃO JOSÉ DO PARAÍSO'");
        QCOMPARE(pages.size(), 1);
        QString missing;
        const QString detail =
            detailOf(pages[0],
                     {kLongName, QStringLiteral("PRAÇA DA CONCEIÇÃO, 123 - CENTRO"),
                      QStringLiteral("12.345.678/0001-90"), QStringLiteral("Exercício: 2014"), kTitle,
                      QStringLiteral("Página 1 de 1")},
                     missing);
        QVERIFY2(missing.isEmpty(), qPrintable(missing));
        QCOMPARE(detail, withoutBlanks(kHeaderLine + kEndLine));
    }

    void cleanupTestCase() { db.reset(); }
};

QTEST_MAIN(FrmErrosTest)
#include "tst_frmerros.moc"
