#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QVBoxLayout>
#include <QtTest>

#include "ui/TEvGauge.h"
#include "ui/TEvXPStyle.h"
#include "ui/WidgetTag.h"
#include "ui/XPPalette.h"

namespace {

constexpr int kSkipTag = 99;

// The main window's arrangement: two gauges, one carrying the skip tag, and ordinary controls.
struct Window {
    QWidget window;
    manad::ui::TEvGauge* tagged = new manad::ui::TEvGauge(&window);
    manad::ui::TEvGauge* plain = new manad::ui::TEvGauge(&window);
    QLineEdit* edit = new QLineEdit(&window);
    QWidget* skippedPanel = new QWidget(&window);
    QLineEdit* editInSkipped = new QLineEdit(skippedPanel);

    Window() {
        for (manad::ui::TEvGauge* gauge : {tagged, plain}) {
            gauge->setGaugeStyle(TEvGaugeStyle::gsBar);
            gauge->setBoxColor(QColor(0, 0, 128));
            gauge->resize(120, 18);
            gauge->setProgress(100);
        }
        tagged->move(0, 0);
        plain->move(0, 30);
        edit->move(0, 60);
        skippedPanel->move(0, 90);
        manad::ui::setWidgetTag(tagged, kSkipTag);
        manad::ui::setWidgetTag(skippedPanel, kSkipTag);
        window.resize(200, 140);
    }
};

}  // namespace

class XPStyleTest : public QObject {
    Q_OBJECT

private slots:
    void leavesSkipTaggedWidgetsAlone() {
        Window w;
        manad::ui::TEvXPStyle restyler;
        restyler.setSkipTag(kSkipTag);
        w.window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w.window));

        QVERIFY(!restyler.isHooked(w.tagged));
        QVERIFY(restyler.isHooked(w.plain));
        QVERIFY(restyler.isHooked(w.edit));
        QVERIFY(!restyler.isHooked(w.editInSkipped));  // skipped with its container
        QVERIFY(w.edit->style() != w.editInSkipped->style());

        // The tagged gauge keeps its own lowered bevel; the other gets the restyler's frame,
        // whose outer ring is the parent's colour and whose border is "clProgressBorder".
        const QImage own = w.tagged->grab().toImage();
        const QImage framed = w.plain->grab().toImage();
        QCOMPARE(own.pixelColor(0, 0).rgb(), w.tagged->palette().color(QPalette::Dark).rgb());
        QCOMPARE(framed.pixelColor(0, 0).rgb(), w.window.palette().color(QPalette::Window).rgb());
        QCOMPARE(framed.pixelColor(60, 1).rgb(), QColor(104, 104, 104).rgb());
        QCOMPARE(own.pixelColor(60, 9).rgb(), QColor(0, 0, 128).rgb());  // both still show their bar
        QCOMPARE(framed.pixelColor(60, 9).rgb(), QColor(0, 0, 128).rgb());
    }

    void stylesWindowsShownLater() {
        manad::ui::TEvXPStyle restyler;
        QWidget later;
        auto* button = new QPushButton(QStringLiteral("Gerar Arquivos"), &later);
        QVERIFY(!restyler.isHooked(button));
        later.show();
        QVERIFY(QTest::qWaitForWindowExposed(&later));
        QVERIFY(restyler.isHooked(button));
    }

    void inactiveGivesTheWidgetsBack() {
        Window w;
        const QStyle* original = w.edit->style();
        manad::ui::TEvXPStyle restyler;
        w.window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w.window));
        QVERIFY(w.edit->style() != original);
        restyler.setActive(false);
        QCOMPARE(w.edit->style(), original);
        QVERIFY(!restyler.isHooked(w.plain));
    }

    void changeColorKnowsOnlyThePaletteNames() {
        manad::ui::TEvXPStyle restyler;
        restyler.ChangeColor(QStringLiteral("clEditBorder"), Qt::red);
        QCOMPARE(restyler.palette().color("clEditBorder"), QColor(Qt::red));
        restyler.ChangeColor(QStringLiteral("cleditborder"), Qt::green);  // names are exact
        restyler.ChangeColor(QStringLiteral("clNoSuchColour"), Qt::green);
        QCOMPARE(restyler.palette().color("clEditBorder"), QColor(Qt::red));
        QCOMPARE(restyler.palette().color("clCheckMark"), QColor(33, 161, 33));
    }

    void menuRowsAreWiderAndHigher() {
        QWidget plainForm;
        auto* plainMenu = new QMenu(&plainForm);
        QAction* plainAction = plainMenu->addAction(QStringLiteral("Imprimir"));
        const QRect before = plainMenu->actionGeometry(plainAction);  // measured before any restyler
        const int plainWidth = plainMenu->sizeHint().width();
        QWidget styledForm;
        auto* styledMenu = new QMenu(&styledForm);
        QAction* styledAction = styledMenu->addAction(QStringLiteral("Imprimir"));
        manad::ui::TEvXPStyle restyler;
        restyler.InitMenus(&styledForm);
        const QRect after = styledMenu->actionGeometry(styledAction);
        QCOMPARE(after.height(), before.height() + 5);
        QVERIFY(styledMenu->sizeHint().width() >= plainWidth + 74);
    }

    void menusMadeLaterAreStyledBeforeTheyShow() {
        QMenu reference;
        QAction* referenceAction = reference.addAction(QStringLiteral("Sair"));
        const int plainHeight = reference.actionGeometry(referenceAction).height();
        manad::ui::TEvXPStyle restyler;
        QMenu menu;
        QAction* action = menu.addAction(QStringLiteral("Sair"));
        menu.popup(QPoint(10, 10));
        QTRY_VERIFY(menu.isVisible());
        QVERIFY(restyler.isHooked(&menu));
        QCOMPARE(menu.actionGeometry(action).height(), plainHeight + 5);
        menu.close();
    }
};

QTEST_MAIN(XPStyleTest)
#include "tst_xpstyle.moc"
