// The entity search: its statement, the rows by name, how a row is picked (OK, Enter,
// double click) or the search given up (Cancel, Escape), and the grid's colours.
#include <QtTest>

#include "app/dialogs/TFrmPesquisaEmpresa.h"
#include "support/firebird/TestDatabase.h"

#include <QHeaderView>
#include <QPushButton>
#include <QTableView>

#include <memory>
#include <string>
#include <vector>

using manad::test::TestDatabase;

namespace {

// Passes every statement on to the test database and keeps its text.
class RecordingDatabase : public manad::db::Database {
public:
    explicit RecordingDatabase(manad::db::Database& inner) : m_inner(inner) {}
    std::unique_ptr<manad::db::ResultSet> query(std::string_view sql,
                                                const std::vector<manad::db::Value>& params) override {
        statements.emplace_back(sql);
        return m_inner.query(sql, params);
    }
    std::vector<std::string> statements;

private:
    manad::db::Database& m_inner;
};

constexpr const char* kEntities =
    "INSERT INTO TABEMPRESA (EMPRESA, NOME, CODAUDESP) VALUES (3, 'ZELADORIA MUNICIPAL', 30);\n"
    "INSERT INTO TABEMPRESA (EMPRESA, NOME, CODAUDESP) VALUES (1, 'CÂMARA MUNICIPAL DE SÃO JOSÉ', NULL);\n"
    "INSERT INTO TABEMPRESA (EMPRESA, NOME, CODAUDESP) VALUES (12, 'PREFEITURA MUNICIPAL', 10);\n"
    "INSERT INTO TABEMPRESA (EMPRESA, NOME, CODAUDESP) VALUES (4, 'FUNDO DE PREVIDÊNCIA', 40);\n";

// The grid's rows as "EMPRESA|NOME".
QStringList rowsOf(QTableView& grid) {
    QStringList rows;
    for (int r = 0; r < grid.model()->rowCount(); ++r)
        rows << grid.model()->index(r, 0).data().toString() + "|" +
                    grid.model()->index(r, 1).data().toString();
    return rows;
}

}  // namespace

class PesquisaEmpresaTest : public QObject {
    Q_OBJECT

    std::unique_ptr<TestDatabase> db;

    static QTableView* grid(manad::app::TFrmPesquisaEmpresa& dialog) {
        return dialog.findChild<QTableView*>("gridpesquisa");
    }
    static QPushButton* button(manad::app::TFrmPesquisaEmpresa& dialog, const char* name) {
        return dialog.findChild<QPushButton*>(name);
    }
    static void showAndWait(manad::app::TFrmPesquisaEmpresa& dialog) {
        dialog.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    }

private slots:
    void initTestCase() { db = std::make_unique<TestDatabase>(kEntities); }

    void listsEntitiesByName() {
        RecordingDatabase recording(db->database());
        manad::app::TFrmPesquisaEmpresa dialog(recording);
        QVERIFY(recording.statements.empty());  // read when shown, not when made
        showAndWait(dialog);
        QCOMPARE(recording.statements.size(), std::size_t{1});
        QCOMPARE(recording.statements[0], std::string("select EMPRESA, NOME, CODAUDESP \r\n"
                                                      "from TABEMPRESA \r\n"
                                                      "order by NOME"));
        QCOMPARE(dialog.windowTitle(), QStringLiteral("Pesquisa de Empresas"));
        QTableView* view = grid(dialog);
        QCOMPARE(rowsOf(*view), (QStringList{"1|CÂMARA MUNICIPAL DE SÃO JOSÉ", "4|FUNDO DE PREVIDÊNCIA",
                                             "12|PREFEITURA MUNICIPAL", "3|ZELADORIA MUNICIPAL"}));
        QCOMPARE(view->model()->headerData(0, Qt::Horizontal).toString(), QStringLiteral("EMPRESA"));
        QCOMPARE(view->model()->headerData(1, Qt::Horizontal).toString(), QStringLiteral("NOME"));
        QCOMPARE(view->columnWidth(1), 334);
        QCOMPARE(view->editTriggers(), QAbstractItemView::NoEditTriggers);
        QCOMPARE(view->selectionBehavior(), QAbstractItemView::SelectRows);
        QVERIFY(button(dialog, "btnOk")->isDefault());
        QCOMPARE(button(dialog, "btnOk")->text(), QStringLiteral("&Ok"));
        QCOMPARE(button(dialog, "btnCancela")->text(), QStringLiteral("&Cancela"));

        // Shown again (the dialog is kept): the rows are not read twice.
        dialog.hide();
        showAndWait(dialog);
        QCOMPARE(recording.statements.size(), std::size_t{1});
        QCOMPARE(view->model()->rowCount(), 4);
    }

    // How the dialog ends, from the first row: the result, and the row the main window reads.
    void picksOrGivesUp_data() {
        QTest::addColumn<QString>("how");
        QTest::addColumn<int>("result");
        QTest::addColumn<QString>("empresa");
        QTest::addColumn<QString>("nome");
        QTest::newRow("Ok on the first row") << "ok" << int(QDialog::Accepted) << "1"
                                             << "CÂMARA MUNICIPAL DE SÃO JOSÉ";
        QTest::newRow("Down twice, Enter") << "enter" << int(QDialog::Accepted) << "12"
                                           << "PREFEITURA MUNICIPAL";
        QTest::newRow("double click on the last row") << "dblclick" << int(QDialog::Accepted) << "3"
                                                      << "ZELADORIA MUNICIPAL";
        QTest::newRow("Cancela") << "cancel" << int(QDialog::Rejected) << ""
                                 << "";
        QTest::newRow("Escape") << "escape" << int(QDialog::Rejected) << ""
                                << "";
    }
    void picksOrGivesUp() {
        QFETCH(QString, how);
        QFETCH(int, result);
        QFETCH(QString, empresa);
        QFETCH(QString, nome);
        manad::app::TFrmPesquisaEmpresa dialog(db->database());
        showAndWait(dialog);
        QTableView* view = grid(dialog);
        QCOMPARE(dialog.focusWidget(), view);
        if (how == "ok") {
            QTest::mouseClick(button(dialog, "btnOk"), Qt::LeftButton);
        } else if (how == "enter") {
            QTest::keyClick(view, Qt::Key_Down);
            QTest::keyClick(view, Qt::Key_Down);
            QTest::keyClick(view, Qt::Key_Return);
        } else if (how == "dblclick") {
            const QRect cell = view->visualRect(view->model()->index(3, 1));
            QTest::mouseDClick(view->viewport(), Qt::LeftButton, {}, cell.center());
        } else if (how == "cancel") {
            QTest::keyClick(view, Qt::Key_Down);
            QTest::mouseClick(button(dialog, "btnCancela"), Qt::LeftButton);
        } else {
            QTest::keyClick(view, Qt::Key_Down);
            QTest::keyClick(view, Qt::Key_Escape);
        }
        QVERIFY(!dialog.isVisible());
        QCOMPARE(dialog.result(), result);
        // The main window reads the row only after OK; after a cancel it keeps its own.
        if (result == QDialog::Accepted) {
            QCOMPARE(dialog.empresa(), empresa);
            QCOMPARE(dialog.nome(), nome);
        }
    }

    // Odd records on (239,239,230), even on (247,247,239), the current row on (247,222,156),
    // the text black.
    void gridColours() {
        manad::app::TFrmPesquisaEmpresa dialog(db->database());
        showAndWait(dialog);
        QTableView* view = grid(dialog);
        QTest::keyClick(view, Qt::Key_Down);  // the current row is the second record
        const QImage image = view->viewport()->grab().toImage();
        const auto background = [&](int row) {
            const QRect cell = view->visualRect(view->model()->index(row, 1));
            return QColor(image.pixel(cell.right() - 3, cell.center().y()));
        };
        QCOMPARE(background(0), QColor(239, 239, 230));
        QCOMPARE(background(1), QColor(247, 222, 156));
        QCOMPARE(background(2), QColor(239, 239, 230));
        QCOMPARE(background(3), QColor(247, 247, 239));
        const QRect text = view->visualRect(view->model()->index(2, 1));
        int darkest = 255;
        for (int x = text.left(); x < text.left() + 60; ++x)
            for (int y = text.top(); y <= text.bottom(); ++y)
                darkest = std::min(darkest, qGray(image.pixel(x, y)));
        QVERIFY2(darkest < 60, qPrintable(QString::number(darkest)));

        if (const QString dir = qEnvironmentVariable("MANAD_SCREENSHOT_DIR"); !dir.isEmpty())
            dialog.grab().save(dir + "/dialog-pesquisa.png");
    }

    // No entities: OK gives empty texts, which the main window takes as no entity.
    void emptyTable() {
        TestDatabase empty;
        manad::app::TFrmPesquisaEmpresa dialog(empty.database());
        showAndWait(dialog);
        QCOMPARE(grid(dialog)->model()->rowCount(), 0);
        QTest::mouseClick(button(dialog, "btnOk"), Qt::LeftButton);
        QCOMPARE(dialog.result(), int(QDialog::Accepted));
        QCOMPARE(dialog.empresa(), QString());
        QCOMPARE(dialog.nome(), QString());
    }

    void cleanupTestCase() { db.reset(); }
};

QTEST_MAIN(PesquisaEmpresaTest)
#include "tst_pesquisaempresa.moc"
