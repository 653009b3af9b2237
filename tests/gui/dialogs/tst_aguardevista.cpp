// The wait box: what it shows of the calculator's reports, and the callback that creates
// it over a window and frees it when the work ends.
#include <QtTest>

#include "app/dialogs/TfrmAguardeVista.h"
#include "ui/TEvGauge.h"

#include <QLabel>

#include <memory>

using manad::calc::WaitBox;

namespace {

const QString kAguarde = QStringLiteral("Aguarde...");

QLabel* label(QWidget& box, const char* name) {
    return box.findChild<QLabel*>(name);
}
manad::ui::TEvGauge* gauge(QWidget& box) {
    return box.findChild<manad::ui::TEvGauge*>("PROGRESS");
}

}  // namespace

class AguardeVistaTest : public QObject {
    Q_OBJECT

private slots:
    void boxAsDesigned() {
        manad::app::TfrmAguardeVista box;
        QCOMPARE(box.size(), QSize(187, 45));
        QVERIFY(box.windowFlags() & Qt::FramelessWindowHint);
        QCOMPARE(qRound(box.windowOpacity() * 255), 220);
        QCOMPARE(label(box, "lblCaption")->text(), kAguarde);
        QCOMPARE(gauge(box)->height(), 2);
        QCOMPARE(gauge(box)->maxValue(), 1);
    }

    // The gauge shows only while the maximum is not 1.
    void gaugeOnlyBeyondOne_data() {
        QTest::addColumn<int>("maximum");
        QTest::addColumn<int>("position");
        QTest::addColumn<bool>("visible");
        QTest::newRow("maximum 1") << 1 << 0 << false;
        QTest::newRow("maximum 1, position 1") << 1 << 1 << false;
        QTest::newRow("maximum 2") << 2 << 1 << true;
        QTest::newRow("maximum 250") << 250 << 100 << true;
    }
    void gaugeOnlyBeyondOne() {
        QFETCH(int, maximum);
        QFETCH(int, position);
        QFETCH(bool, visible);
        manad::app::TfrmAguardeVista box;
        box.show(WaitBox{manad::calc::kWaitBoxCaption, std::size_t(position), std::size_t(maximum), false});
        QVERIFY(box.isVisible());
        QCOMPARE(gauge(box)->isVisible(), visible);
        QCOMPARE(gauge(box)->maxValue(), maximum);
        QCOMPARE(gauge(box)->progress(), position);
    }

    // A caption set before the box appears gives way to "Aguarde..."; the lines after the
    // first go to the second label.
    void captionResetWhenShown() {
        manad::app::TfrmAguardeVista box;
        label(box, "lblCaption")->setText(QStringLiteral("Outro texto"));
        box.show(WaitBox{"Processando\rCalculando Saldos Mensais", 0, 1, false});
        QCOMPARE(label(box, "lblCaption")->text(), kAguarde);
        QCOMPARE(label(box, "lblDetalhe")->text(), QStringLiteral("Calculando Saldos Mensais"));
        box.show(WaitBox{"Processando", 0, 1, false});
        QCOMPARE(label(box, "lblDetalhe")->text(), QString());
        box.show(WaitBox{"Processando", 0, 1, true});
        QVERIFY(!box.isVisible());
    }

    // The calculator's sequence through waitBoxOver: shown at the first report, the gauge
    // once the accounts are counted, freed at the last.
    void callbackOverWindow() {
        QWidget window;
        window.resize(400, 300);
        window.show();
        const manad::calc::WaitBoxCallback callback = manad::app::waitBoxOver(&window);
        callback(WaitBox{manad::calc::kWaitBoxCaption, 0, 1, false});
        auto boxes = window.findChildren<manad::app::TfrmAguardeVista*>();
        QCOMPARE(boxes.size(), 1);
        manad::app::TfrmAguardeVista* box = boxes[0];
        QVERIFY(box->isVisible());
        QVERIFY(!gauge(*box)->isVisible());
        QCOMPARE(label(*box, "lblCaption")->text(), kAguarde);
        QCOMPARE(label(*box, "lblDetalhe")->text(), QStringLiteral("Calculando Saldos Mensais"));

        callback(WaitBox{manad::calc::kWaitBoxCaption, 40, 100, false});
        QCOMPARE(window.findChildren<manad::app::TfrmAguardeVista*>().size(), 1);
        QVERIFY(gauge(*box)->isVisible());
        QCOMPARE(gauge(*box)->progress(), 40);
        if (const QString dir = qEnvironmentVariable("MANAD_SCREENSHOT_DIR"); !dir.isEmpty())
            box->grab().save(dir + "/dialog-aguarde.png");

        callback(WaitBox{manad::calc::kWaitBoxCaption, 0, 1, true});
        QVERIFY(window.findChildren<manad::app::TfrmAguardeVista*>().isEmpty());

        // A second run of the calculator gets a new box.
        callback(WaitBox{manad::calc::kWaitBoxCaption, 0, 1, false});
        QCOMPARE(window.findChildren<manad::app::TfrmAguardeVista*>().size(), 1);
        callback(WaitBox{manad::calc::kWaitBoxCaption, 0, 1, true});
        QVERIFY(window.findChildren<manad::app::TfrmAguardeVista*>().isEmpty());
    }

    // The window goes while the work runs: the box goes with it and later reports do nothing.
    void windowClosedUnderTheWork() {
        auto window = std::make_unique<QWidget>();
        const manad::calc::WaitBoxCallback callback = manad::app::waitBoxOver(window.get());
        callback(WaitBox{manad::calc::kWaitBoxCaption, 0, 1, false});
        window.reset();
        callback(WaitBox{manad::calc::kWaitBoxCaption, 5, 10, false});
        callback(WaitBox{manad::calc::kWaitBoxCaption, 0, 1, true});
        for (QWidget* w : QApplication::topLevelWidgets())
            QVERIFY(!qobject_cast<manad::app::TfrmAguardeVista*>(w));
    }
};

QTEST_MAIN(AguardeVistaTest)
#include "tst_aguardevista.moc"
