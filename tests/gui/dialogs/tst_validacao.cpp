// "Validar Arquivo...": a file validated on a worker thread while the event loop runs, and its
// two reports in the print preview, saved as PDF and read back with pdftotext.
#include <QtTest>

#include "app/dialogs/ReportPreview.h"
#include "app/dialogs/ValidationPreview.h"
#include "support/Command.h"

#include <QMessageBox>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTimer>
#include <QWidget>

#include <fstream>
#include <string>

using manad::app::ReportPreview;

namespace {

// IN SRP 12/2006, public body, 2013, the entity's name in Windows-1252; lines of L600 of another year add an
// error each, and `extra` of them make the file as big as a test needs.
std::string manadFile(int extra) {
    std::string f =
        "0000|CAMARA MUNICIPAL DE S\xC3O "
        "JOS\xC9|11222333000181||||SP||3550308|||1|01012013|31122013|003|61|2\r\n"
        "0001|0\r\n0990|3\r\nK001|1\r\nK990|2\r\nL001|0\r\n"
        "L600|2012|01|SUBPROGRAMA\r\n";
    for (int i = 0; i < extra; ++i)
        f += "L600|2013|01|SUBPROGRAMA COM UM NOME COMPRIDO PARA ENCHER A LINHA\r\n";
    f += "L990|" + std::to_string(extra + 3) + "\r\n9001|0\r\n";
    for (const char* r : {"0000", "0001", "0990", "K001", "K990", "L001"})
        f += std::string("9900|") + r + "|1\r\n";
    f += "9900|L600|" + std::to_string(extra + 1) + "\r\n";
    f += "9900|L990|1\r\n9900|9001|1\r\n9900|9900|12\r\n9900|9990|1\r\n9900|9999|1\r\n9990|15\r\n";
    f += "9999|" + std::to_string(extra + 23) + "\r\n";
    return f;
}

QString writeFile(const QTemporaryDir& dir, const QString& name, const std::string& bytes) {
    const QString path = dir.filePath(name);
    std::ofstream(path.toStdString(), std::ios::binary) << bytes;
    return path;
}

}  // namespace

class ValidacaoTest : public QObject {
    Q_OBJECT

private slots:
    void validatesOffTheGuiThreadWithAWaitCursor() {
        QTemporaryDir dir;
        // About 20 MB: a second or more in a Debug build, long enough for the timer to tick.
        const QString path = writeFile(dir, QStringLiteral("grande.txt"), manadFile(300000));
        int ticks = 0;
        bool waitCursor = false;
        QTimer timer;
        connect(&timer, &QTimer::timeout, this, [&] {
            ++ticks;
            if (QApplication::overrideCursor() && QApplication::overrideCursor()->shape() == Qt::WaitCursor)
                waitCursor = true;
        });
        timer.start(5);
        QString error;
        const auto report = manad::app::validateResponsively(path, error);
        timer.stop();
        QVERIFY2(report.has_value(), qPrintable(error));
        QCOMPARE(report->lines, std::size_t{300023});
        QCOMPARE(report->errors(), std::size_t{1});
        QVERIFY2(ticks > 1, qPrintable(QString::number(ticks)));
        QVERIFY(waitCursor);
        QVERIFY(!QApplication::overrideCursor());
    }

    void aFileThatCannotBeReadSaysWhy() {
        QTemporaryDir dir;
        QString error;
        QVERIFY(!manad::app::validateResponsively(dir.path(), error));
        QVERIFY2(error.contains(QStringLiteral("não é um arquivo comum")), qPrintable(error));
        QVERIFY(!QApplication::overrideCursor());

        QWidget parent;
        QString shown;
        auto* poll = new QTimer(&parent);
        connect(poll, &QTimer::timeout, this, [&] {
            if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
                shown = box->text();
                box->close();
            }
        });
        poll->start(10);
        manad::app::validateAndPreview(&parent, dir.filePath(QStringLiteral("nao-existe.txt")));
        QVERIFY2(shown.contains(QStringLiteral("Não foi possível ler o arquivo")), qPrintable(shown));
    }

    void theTwoReportsInThePreview() {
        QTemporaryDir dir;
        const QString path = writeFile(dir, QStringLiteral("camara.txt"), manadFile(0));
        const QString pdf = dir.filePath(QStringLiteral("relatorio.pdf"));
        QWidget parent;
        QString title;
        int pages = 0;
        bool saved = false;
        auto* poll = new QTimer(&parent);
        connect(poll, &QTimer::timeout, this, [&] {
            auto* preview = qobject_cast<ReportPreview*>(QApplication::activeModalWidget());
            if (!preview) return;
            poll->stop();
            title = preview->windowTitle();
            pages = preview->pageCount();
            saved = preview->savePdf(pdf);
            preview->close();
        });
        poll->start(10);
        manad::app::validateAndPreview(&parent, path);
        QCOMPARE(title, QStringLiteral("Visualizar Impressão - Relatório de Validação"));
        QCOMPARE(pages, 2);  // the summary, then the messages from a page of their own
        QVERIFY(saved);

        const auto info = manad::test::runCommand("pdfinfo " + manad::test::shellQuoted(pdf.toStdString()));
        QVERIFY2(QString::fromStdString(info.output).contains(QStringLiteral("Relatório de Validação")),
                 info.output.c_str());
        const auto text = manad::test::runCommand("pdftotext -layout -enc UTF-8 " +
                                                  manad::test::shellQuoted(pdf.toStdString()) + " -");
        QCOMPARE(text.exitCode, 0);
        const QStringList printed = QString::fromStdString(text.output).split(QLatin1Char('\f'));
        QVERIFY(printed.size() >= 2);
        for (const QString& page : printed.mid(0, 2)) {
            QVERIFY(page.contains(QStringLiteral("CAMARA MUNICIPAL DE SÃO JOSÉ")));
            QVERIFY(page.contains(QStringLiteral("RELATÓRIO DE VALIDAÇÃO DO ARQUIVO MANAD")));
            QVERIFY(page.contains(QStringLiteral("Exercício: 2013")));
        }
        QVERIFY(printed[0].contains(QStringLiteral("Página 1 de 2")));
        QVERIFY(printed[0].contains(QStringLiteral("RESUMO DA VALIDAÇÃO")));
        QVERIFY(printed[0].contains(QStringLiteral("Resultado: O arquivo tem erros")));
        QVERIFY(printed[1].contains(QStringLiteral("Página 2 de 2")));
        QVERIFY2(printed[1].contains(QRegularExpression(QStringLiteral(
                     "ERRO +linha 7, campo 2: ano 2012 diferente do exercício do arquivo \\(2013\\)"))),
                 qPrintable(printed[1]));
    }
};

QTEST_MAIN(ValidacaoTest)
#include "tst_validacao.moc"
