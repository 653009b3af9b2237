// The register viewer: registers with their counts, a register's table with the layout's field
// names, amounts to the right and dates as dd/mm/yyyy, the background validation and its
// findings leading to their line, find, filter, copy; a file that is not valid is shown as it is.
#include "app/viewer/ComparisonDialog.h"
#include "app/viewer/ManadViewer.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QListWidget>
#include <QProcess>
#include <QPushButton>
#include <QSignalSpy>
#include <QTableView>
#include <QTableWidget>
#include <QTest>
#include <QTimer>
#include <QTreeWidget>

using manad::app::ManadViewer;

namespace {

// An option-2 file of 2013 with one planted error: L100's settlement date is not a date.
const char* kCofis =
    "0000|PREFEITURA DE EXEMPLO|12345678000195||||SP||3550308|||1|01012013|31122013|004|61|2\r\n"
    "0001|0\r\n"
    "0990|3\r\n"
    "L001|0\r\n"
    "L050|1|0102|04|122|0001|2001|339030|01000|123|15012013|1500,50|O|55|MATERIAL DE EXPEDIENTE\r\n"
    "L050|1|0102|04|122|0001|2001|339030|01000|124|16012013|200,00|O|56|COMBUSTIVEL\r\n"
    "L100|123|1|32012013|1500,50|D|MATERIAL DE EXPEDIENTE\r\n"
    "L990|5\r\n"
    "9001|0\r\n"
    "9900|0000|1\r\n"
    "9990|3\r\n"
    "9999|11\r\n";

// Another program's file, broken: an unknown register, a line with one field too many, no 9999.
const char* kBroken =
    "0000|OUTRO PROGRAMA|12345678000195||||SP||3550308|||1|01012013|31122013|003|61|2\r\n"
    "XPTO|qualquer|coisa\r\n"
    "L001|0\r\n"
    "L100|123|1|20012013|10,00|D|HIST|A MAIS\r\n";

QString fileWith(const char* name, const char* bytes) {
    const QString dir = QStringLiteral(MANAD_BINARY_DIR "/test-work/viewer");
    QDir().mkpath(dir);
    QFile f(dir + QLatin1Char('/') + QLatin1String(name));
    f.open(QIODevice::WriteOnly | QIODevice::Truncate);
    f.write(bytes);
    return f.fileName();
}

QTreeWidgetItem* registerItem(ManadViewer& v, const QString& code) {
    for (QTreeWidgetItemIterator it(v.findChild<QTreeWidget*>()); *it; ++it) {
        if ((*it)->text(0).startsWith(code)) return *it;
    }
    return nullptr;
}

void screenshot(QWidget& w, const QString& name) {
    const QByteArray dir = qgetenv("MANAD_SCREENSHOT_DIR");
    if (dir.isEmpty()) return;
    QTest::qWait(100);  // the status bar settles after the validation's last text
    w.grab().save(QString::fromLocal8Bit(dir) + QLatin1Char('/') + name);
}

}  // namespace

class TstViewer : public QObject {
    Q_OBJECT
private slots:
    void showsRegistersAndAFieldTable() {
        ManadViewer v;
        QVERIFY(v.openFile(fileWith("cofis.txt", kCofis)));
        v.show();
        auto* tree = v.findChild<QTreeWidget*>();
        QCOMPARE(tree->topLevelItemCount(), 3);  // blocks 0, L, 9
        QCOMPARE(tree->topLevelItem(1)->text(0), QStringLiteral("Bloco L - Orçamento e finanças públicas"));
        QTreeWidgetItem* l050 = registerItem(v, QStringLiteral("L050"));
        QVERIFY(l050);
        QCOMPARE(l050->text(1), QStringLiteral("2"));
        tree->setCurrentItem(l050);

        auto* table = v.findChild<QTableView*>();
        auto* model = table->model();
        QCOMPARE(model->rowCount(), 2);
        QCOMPARE(model->headerData(10, Qt::Horizontal).toString(), QStringLiteral("data"));
        QCOMPARE(model->headerData(11, Qt::Horizontal).toString(), QStringLiteral("valor"));
        QCOMPARE(model->headerData(0, Qt::Vertical).toString(), QStringLiteral("5"));  // the file's line
        QCOMPARE(model->index(0, 10).data().toString(), QStringLiteral("15/01/2013"));
        QCOMPARE(model->index(0, 11).data().toString(), QStringLiteral("1500,50"));
        QVERIFY(model->index(0, 11).data(Qt::TextAlignmentRole).value<Qt::Alignment>() & Qt::AlignRight);
        QCOMPARE(model->index(0, 2).data().toString(), QStringLiteral("0102"));
        QCOMPARE(model->index(0, 2).data(Qt::AccessibleTextRole).toString(), QStringLiteral("0102"));

        table->selectRow(1);
        QCOMPARE(v.selectedRowsText(),
                 QStringLiteral(
                     "L050\t1\t0102\t04\t122\t0001\t2001\t339030\t01000\t124\t16/01/2013\t200,00\tO\t56\t"
                     "COMBUSTIVEL\n"));
    }

    void aFindingLeadsToItsLine() {
        ManadViewer v;
        QSignalSpy done(&v, &ManadViewer::validationFinished);
        QVERIFY(v.openFile(fileWith("cofis.txt", kCofis)));
        v.show();
        QVERIFY(done.wait(30000));
        auto* findings = v.findChild<QListWidget*>();
        QListWidgetItem* bad = nullptr;
        for (int i = 0; i < findings->count(); ++i) {
            if (findings->item(i)->text().startsWith(QStringLiteral("Erro linha 7, L100, campo 4")))
                bad = findings->item(i);
        }
        QVERIFY2(bad, "the planted date error is listed");
        findings->setCurrentItem(bad);
        auto* table = v.findChild<QTableView*>();
        QCOMPARE(table->model()->headerData(table->currentIndex().row(), Qt::Vertical).toString(),
                 QStringLiteral("7"));
        QVERIFY(registerItem(v, QStringLiteral("L100"))->isSelected());
        v.resize(1100, 640);
        screenshot(v, QStringLiteral("viewer-findings.png"));
    }

    void findsAndFilters() {
        ManadViewer v;
        QVERIFY(v.openFile(fileWith("cofis.txt", kCofis)));
        v.show();
        auto* find = v.findChild<QLineEdit*>();
        QCOMPARE(find->accessibleName(), QStringLiteral("Localizar no arquivo"));
        find->setText(QStringLiteral("combustivel"));
        QVERIFY(v.findNext(true));
        auto* table = v.findChild<QTableView*>();
        QCOMPARE(table->model()->headerData(table->currentIndex().row(), Qt::Vertical).toString(),
                 QStringLiteral("6"));
        find->setText(QStringLiteral("expediente"));
        QVERIFY(v.findNext(true));  // wraps around to line 5
        QCOMPARE(table->model()->headerData(table->currentIndex().row(), Qt::Vertical).toString(),
                 QStringLiteral("7"));
        QVERIFY(v.findNext(false));
        QCOMPARE(table->model()->headerData(table->currentIndex().row(), Qt::Vertical).toString(),
                 QStringLiteral("5"));
        find->setText(QStringLiteral("não está no arquivo"));
        QVERIFY(!v.findNext(true));

        registerItem(v, QStringLiteral("L050"))
            ->treeWidget()
            ->setCurrentItem(registerItem(v, QStringLiteral("L050")));
        v.filterRows(15, QStringLiteral("COMB"));
        QCOMPARE(table->model()->rowCount(), 1);
        QCOMPARE(table->model()->headerData(0, Qt::Vertical).toString(), QStringLiteral("6"));
        v.filterRows(15, QString());
        QCOMPARE(table->model()->rowCount(), 2);
    }

    void aBrokenFileIsShownAsItIs() {
        ManadViewer v;
        QSignalSpy done(&v, &ManadViewer::validationFinished);
        QVERIFY(v.openFile(fileWith("quebrado.txt", kBroken)));
        v.show();
        QVERIFY(registerItem(v, QStringLiteral("XPTO (desconhecido)")));
        registerItem(v, QStringLiteral("XPTO"))
            ->treeWidget()
            ->setCurrentItem(registerItem(v, QStringLiteral("XPTO")));
        auto* model = v.findChild<QTableView*>()->model();
        QCOMPARE(model->columnCount(), 3);
        QCOMPARE(model->headerData(1, Qt::Horizontal).toString(), QStringLiteral("campo 2"));
        registerItem(v, QStringLiteral("L100"))
            ->treeWidget()
            ->setCurrentItem(registerItem(v, QStringLiteral("L100")));
        QCOMPARE(model->columnCount(), 8);
        QCOMPARE(model->index(0, 7).data().toString(), QStringLiteral("A MAIS"));
        QCOMPARE(model->index(0, 0).data(Qt::ToolTipRole).toString(),
                 QStringLiteral("A linha tem 8 campos; o registro tem 7."));
        QVERIFY(done.wait(30000) || v.validated());
        screenshot(v, QStringLiteral("viewer-broken.png"));
    }

    void comparesWithAnotherFileAndPrintsTheComparison() {
        QString older = QString::fromLatin1(kCofis);
        older.replace(QStringLiteral("|124|16012013|200,00|"), QStringLiteral("|124|16012013|250,00|"));
        const QString olderPath = fileWith("anterior.txt", older.toLatin1().constData());
        ManadViewer v;
        QVERIFY(v.openFile(fileWith("cofis.txt", kCofis)));
        QVERIFY(v.compareWith(olderPath));
        auto* dialog = v.findChild<manad::app::ComparisonDialog*>();
        QVERIFY(dialog);
        auto* counts = dialog->findChild<QTableWidget*>(QStringLiteral("tbRegistros"));
        auto* changes = dialog->findChild<QTableWidget*>(QStringLiteral("tbDiferencas"));
        QVERIFY(counts && changes);
        QCOMPARE(counts->item(counts->currentRow(), 0)->text(), QStringLiteral("L050"));
        QCOMPARE(counts->item(counts->currentRow(), 3)->text(), QStringLiteral("1"));
        QCOMPARE(changes->rowCount(), 1);
        QCOMPARE(changes->item(0, 0)->text(), QStringLiteral("alterada"));
        QCOMPARE(changes->item(0, 1)->text(), QStringLiteral("entidade=1, empenho=124"));
        QCOMPARE(changes->item(0, 3)->text(), QStringLiteral("12 (valor)"));
        QCOMPARE(changes->item(0, 4)->text(), QStringLiteral("250,00"));
        QCOMPARE(changes->item(0, 5)->text(), QStringLiteral("200,00"));
        dialog->show();
        screenshot(*dialog, QStringLiteral("viewer-comparison.png"));

        const QString pdf = QStringLiteral(MANAD_BINARY_DIR "/test-work/viewer/comparacao.pdf");
        QFile::remove(pdf);
        QVERIFY(dialog->savePdf(pdf));
        QProcess text;
        text.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
        QVERIFY(text.waitForFinished(30000));
        const QString printed = QString::fromUtf8(text.readAllStandardOutput());
        QVERIFY2(printed.contains(QStringLiteral("COMPARAÇÃO DE ARQUIVOS MANAD")), qPrintable(printed));
        QVERIFY2(printed.contains(QStringLiteral("campo 12 (valor): 250,00 → 200,00")), qPrintable(printed));
        QVERIFY2(printed.contains(QStringLiteral("Página 1 de 1")), qPrintable(printed));
    }

    void aFileThatCannotBeReadIsRefused() {
        ManadViewer v;
        QTimer::singleShot(0, [] {
            for (QWidget* w : QApplication::topLevelWidgets()) {
                if (w->inherits("QMessageBox")) w->close();
            }
        });
        QVERIFY(!v.openFile(QStringLiteral(MANAD_BINARY_DIR "/test-work/viewer/nao-existe.txt")));
    }
};

QTEST_MAIN(TstViewer)
#include "tst_viewer.moc"
