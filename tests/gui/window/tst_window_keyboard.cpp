// The main window as its daily user meets it: the keyboard (Enter and Space on buttons,
// mnemonics, focus), what a screen reader reads, the part gauge during a long register, Qt's
// texts in Portuguese and a minimum size at which everything fits.
#include "WindowHarness.h"

#include "app/Translations.h"
#include "app/dialogs/FileDialogs.h"

#include <QAbstractButton>
#include <QAccessible>
#include <QApplication>
#include <QFileDialog>
#include <QHeaderView>
#include <QMessageBox>
#include <QStatusBar>
#include <QTreeView>

#include <set>

using namespace window_test;

class TestWindowKeyboard : public QObject {
    Q_OBJECT

    fs::path m_folder;

    fs::path path(const std::string& name) const { return m_folder / name; }

private slots:
    void initTestCase() {
        m_folder = makeDemoInstallation("window-keyboard");
        QVERIFY(!m_folder.empty());
    }
    void cleanupTestCase() { fs::remove_all(m_folder); }

    // Enter (either key) and Space press the focused button of the main window.
    void enterAndSpacePressTheFocusedButton_data() {
        QTest::addColumn<int>("key");
        QTest::newRow("Return") << int(Qt::Key_Return);
        QTest::newRow("Enter (keypad)") << int(Qt::Key_Enter);
        QTest::newRow("Space") << int(Qt::Key_Space);
    }
    void enterAndSpacePressTheFocusedButton() {
        QFETCH(int, key);
        Harness h(m_folder);
        QPushButton* gera = h.button("spGera");
        QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(gera));
        const Qt::KeyboardModifiers modifiers = key == Qt::Key_Enter ? Qt::KeypadModifier : Qt::NoModifier;
        QTest::keyClick(gera, Qt::Key(key), modifiers);
        QVERIFY(h.find<QWidget>("rzBase")->isVisible());
    }

    // Every button and field caption of the window has its own Alt+letter.
    void mnemonicsDoNotCollide() {
        Harness h(m_folder);
        h.button("spGera")->click();
        std::map<QString, QString> taken;
        auto take = [&taken](const QString& text) {
            const QKeySequence key = QKeySequence::mnemonic(text);
            if (key.isEmpty()) return false;
            const QString letter = key.toString();
            if (taken.count(letter)) {
                qWarning("%s and %s share %s", qPrintable(taken[letter]), qPrintable(text),
                         qPrintable(letter));
                return false;
            }
            taken[letter] = text;
            return true;
        };
        for (QLabel* label : h.window->findChildren<QLabel*>())
            if (label->buddy())
                QVERIFY2(
                    take(label->text()) || label->buddy()->isHidden() || !label->isVisibleTo(h.window.get()),
                    qPrintable(label->text()));
        for (const char* name : {"SpeedButton1", "spGera", "spAbrirManad", "spValidar", "btnGeraArq",
                                 "BitParar", "btnVisualizar"})
            QVERIFY2(take(h.button(name)->text()), name);
    }

    // From start to the closing box with the keyboard only: Alt+I, Alt+A, Alt+G, then the
    // focus is back on "Gerar Arquivos"; a refusal puts it on the field to correct.
    void aRunWithTheKeyboardOnly() {
        Harness h(m_folder);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);  // "Gerar MANAD"
        QVERIFY(h.find<QWidget>("rzBase")->isVisible());
        QTest::keyClick(h.window.get(), Qt::Key_I, Qt::AltModifier);
        QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(h.edit("edIBGE")));
        QApplication::focusWidget()->setProperty("text", QString());
        QTest::keyClick(h.window.get(), Qt::Key_G, Qt::AltModifier);
        QTRY_VERIFY_WITH_TIMEOUT(!h.window->runController().running() && !h.shown.empty(), 60000);
        QCOMPARE(h.shown.back().text,
                 QStringLiteral("Informe o Código do IBGE, Antes de Gerar os Arquivos!"));
        QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(h.edit("edIBGE")));
        QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("3550308"));
        QTest::keyClick(h.window.get(), Qt::Key_A, Qt::AltModifier);
        QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(h.edit("edCaminho")));
        h.edit("edCaminho")->clear();
        QTest::keyClicks(QApplication::focusWidget(), QString::fromStdString(path("teclado.txt").string()));
        h.shown.clear();
        QTest::keyClick(h.window.get(), Qt::Key_G, Qt::AltModifier);
        QTRY_VERIFY_WITH_TIMEOUT(!h.window->runController().running() && !h.shown.empty(), 60000);
        QCOMPARE(h.shown.back().text, QStringLiteral("Arquivos Gerados Com Sucesso!"));
        QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(h.button("btnGeraArq")));
        QCOMPARE(codesOf(path("teclado.txt")).back(), std::string("9999"));
    }

    // What the status bar, the entity's name and the status caption show is what a screen
    // reader reads; their fixed labels are descriptions.
    void labelsReadAsWhatTheyShow() {
        Harness h(m_folder, [] {
            PrincipalOptions o;
            o.usuario = QStringLiteral("SUPERVISOR");
            return o;
        }());
        h.find<QLabel>("lblNome")->setText(QStringLiteral("CÂMARA MUNICIPAL"));
        h.find<QLabel>("lblStatus")->setText(QStringLiteral("L050 - Empenhos"));
        struct Case {
            const char* name;
            QString description;
        };
        const Case cases[] = {{"pnlStatus0", QStringLiteral("Exercício")},
                              {"pnlStatus1", QStringLiteral("Instalação")},
                              {"pnlStatus2", QStringLiteral("Versão")},
                              {"pnlStatus3", QStringLiteral("Usuário")},
                              {"lblNome", QStringLiteral("Nome da entidade")},
                              {"lblStatus", QStringLiteral("Registro em andamento")}};
        for (const Case& c : cases) {
            QLabel* label = h.find<QLabel>(c.name);
            QVERIFY2(label && !label->text().isEmpty(), c.name);
            QAccessibleInterface* a = QAccessible::queryAccessibleInterface(label);
            QCOMPARE(a->text(QAccessible::Name), label->text());
            QCOMPARE(a->text(QAccessible::Description), c.description);
        }
        QCOMPARE(h.panel(0), QStringLiteral("2013"));
        QCOMPARE(h.panel(3), QStringLiteral("Usuário: SUPERVISOR"));
    }

    // Each status row tells its state image in words.
    void statusRowsTellTheirState() {
        Harness h(m_folder);
        // Entity 3 lacks its postal code: 0050 ends with errors, the rest are written.
        h.run(2, QStringLiteral("3550308"), path("estado.txt"), QStringLiteral("3"));
        QTreeWidget* list = h.status();
        QAccessibleInterface* table = QAccessible::queryAccessibleInterface(list);
        QVERIFY(table && table->tableInterface());
        int withErrors = 0;
        for (int row = 0; row < list->topLevelItemCount(); ++row) {
            const QTreeWidgetItem* item = list->topLevelItem(row);
            QAccessibleInterface* cell = table->tableInterface()->cellAt(row, 0);
            QVERIFY(cell);
            const QString expected = item->text(4) == QStringLiteral("COM ERROS!")
                                         ? QStringLiteral("Dados incorretos no arquivo")
                                         : QStringLiteral("Gerado com Sucesso");
            withErrors += expected.startsWith(QStringLiteral("Dados"));
            QCOMPARE(cell->text(QAccessible::Description), expected);
            QCOMPARE(cell->text(QAccessible::Name), item->text(0));
        }
        QVERIFY(withErrors > 0);
    }

    // While a register's rows are still being read (their count unknown) the part gauge moves
    // with every report of lines written, without reaching its end; the register's end
    // fills it.
    void thePartGaugeMovesWhileLinesAreWritten() {
        Harness h(m_folder);
        h.button("spGera")->click();
        RunController& runs = h.window->runController();
        manad::ui::TEvGauge* part = h.gauge("GParte");
        StatusRow row;
        row.caption = "L050 - Empenhos";
        emit runs.registerStarted(row);
        int lastPercent = 0;
        for (qulonglong lines : {4096ULL, 8192ULL, 40960ULL, 98304ULL}) {
            emit runs.registerProgress(lines, 0);
            QTRY_COMPARE(part->progress(), int(lines));
            const int percent = part->progress() * 100 / part->maxValue();
            QVERIFY2(percent > lastPercent && percent < 100, qPrintable(QString::number(percent)));
            lastPercent = percent;
        }
        emit runs.registerProgress(101164, 101164);
        QTRY_COMPARE(part->progress(), 101164);
        QCOMPARE(part->maxValue(), 101164);
    }

    // Qt's own texts in Portuguese: the question box's buttons, the file dialogs.
    void qtSpeaksPortuguese() {
        QVERIFY2(installPortugueseTranslations(*QCoreApplication::instance()),
                 "qtbase_pt_BR.qm missing: install qt6-translations-l10n");
        QMessageBox box(QMessageBox::Question, QStringLiteral("Confirmação"),
                        QStringLiteral("Deseja Realmente Fechar o Módulo?"),
                        QMessageBox::Yes | QMessageBox::No);
        QCOMPARE(box.button(QMessageBox::Yes)->text().remove(QLatin1Char('&')), QStringLiteral("Sim"));
        QCOMPARE(box.button(QMessageBox::No)->text().remove(QLatin1Char('&')), QStringLiteral("Não"));

        QFileDialog dialog(nullptr, QStringLiteral("Salvando Arquivo Texto"), QDir::homePath());
        dialog.setAcceptMode(QFileDialog::AcceptSave);
        makeReadable(dialog);
        QVERIFY(dialog.testOption(QFileDialog::DontUseNativeDialog));
        QVERIFY2(!dialog.labelText(QFileDialog::LookIn).contains(QStringLiteral("Look")),
                 qPrintable(dialog.labelText(QFileDialog::LookIn)));
        QVERIFY2(!dialog.labelText(QFileDialog::FileName).contains(QStringLiteral("File name")),
                 qPrintable(dialog.labelText(QFileDialog::FileName)));
        // Every column of the file list sized to what it shows, the name taking the rest.
        auto* list = dialog.findChild<QTreeView*>(QStringLiteral("treeView"));
        QVERIFY(list);
        QCOMPARE(list->header()->sectionResizeMode(0), QHeaderView::Stretch);
        for (int c = 1; c < list->header()->count(); ++c)
            QCOMPARE(list->header()->sectionResizeMode(c), QHeaderView::ResizeToContents);
        QVERIFY(dialog.width() >= 820);
    }

    // The file dialogs open near the output file, else in the home folder.
    void fileDialogsOpenNearTheOutputFile_data() {
        QTest::addColumn<QString>("path");
        QTest::addColumn<QString>("folder");
        const QString here = QString::fromStdString(m_folder.string());
        QTest::newRow("a file in an existing folder") << here + "/manad.txt" << here;
        QTest::newRow("an existing folder") << here << here;
        QTest::newRow("a folder that does not exist")
            << QStringLiteral("/sem/essa/pasta/manad.txt") << QDir::homePath();
        QTest::newRow("a relative name") << QStringLiteral("manad.txt") << QDir::homePath();
        QTest::newRow("nothing") << QString() << QDir::homePath();
    }
    void fileDialogsOpenNearTheOutputFile() {
        QFETCH(QString, path);
        QFETCH(QString, folder);
        QCOMPARE(QFileInfo(startFolderNear(path)).absoluteFilePath(), QFileInfo(folder).absoluteFilePath());
    }

    // At its minimum size, with the working area shown, every control and its text fit: the
    // IBGE code whole, the status panels side by side, the buttons and options unclipped.
    void atItsMinimumSizeEverythingFits() {
        Harness h(m_folder);
        h.window->showNormal();
        h.window->resize(200, 120);
        QVERIFY(h.window->width() >= h.window->minimumWidth());
        h.button("spGera")->click();
        h.window->resize(h.window->minimumSize());
        QTest::qWait(50);
        QApplication::processEvents();
        QLineEdit* ibge = h.edit("edIBGE");
        ibge->setText(QStringLiteral("3550308"));
        QVERIFY2(ibge->width() >= ibge->fontMetrics().horizontalAdvance(QStringLiteral("3550308")) + 8,
                 qPrintable(QString::number(ibge->width())));
        QRect previous;
        for (int i = 0; i < 4; ++i) {
            QLabel* panel = h.find<QLabel>(qPrintable(QStringLiteral("pnlStatus%1").arg(i)));
            QVERIFY(panel->width() >= panel->minimumWidth());
            QVERIFY2(!panel->geometry().intersects(previous), qPrintable(QString::number(i)));
            previous = panel->geometry();
        }
        for (QAbstractButton* b : h.window->findChildren<QAbstractButton*>()) {
            if (!b->isVisible()) continue;
            const QString text = QString(b->text()).remove(QLatin1Char('&'));
            QVERIFY2(b->width() >= b->fontMetrics().horizontalAdvance(text) + 8, qPrintable(b->objectName()));
        }
        QWidget* work = h.find<QWidget>("rzBase");
        QVERIFY(h.window->rect().contains(work->mapTo(h.window.get(), work->rect().bottomRight())));
    }
};

QTEST_MAIN(TestWindowKeyboard)
#include "tst_window_keyboard.moc"
