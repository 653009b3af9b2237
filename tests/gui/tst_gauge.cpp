#include <QImage>
#include <QtTest>

#include "ui/TEvGauge.h"

namespace {

const QColor kNavy(0, 0, 128);

// A gauge whose bar starts at the control's edge and whose colours are easy to tell apart.
void makePlain(manad::ui::TEvGauge& gauge) {
    gauge.setBevelStyle(TEvGaugeBevel::bvNone);
    gauge.setMargin(0);
    gauge.setColor(Qt::white);
    gauge.setBoxColor(kNavy);
}

}  // namespace

class GaugeTest : public QObject {
    Q_OBJECT

private slots:
    void startsWithItsDefaults() {
        manad::ui::TEvGauge gauge;
        QCOMPARE(gauge.progress(), 20);
        QCOMPARE(gauge.boxNumber(), 20);
        QCOMPARE(gauge.inset(), 2);
        QCOMPARE(gauge.boxColor(), kNavy);
        // Auto size rounds the 200 pixels up to whole boxes: 20 x 9 + 19 + 4.
        QCOMPARE(gauge.size(), QSize(203, 18));
    }

    void refusesValuesOutsideTheirRanges() {
        manad::ui::TEvGauge gauge;
        gauge.setBoxNumber(1);
        gauge.setBoxNumber(101);
        QCOMPARE(gauge.boxNumber(), 20);
        gauge.setBoxSpace(0);
        gauge.setBoxSpace(11);
        QCOMPARE(gauge.boxSpace(), 1);
        gauge.setMargin(10);
        QCOMPARE(gauge.margin(), 1);
        gauge.setMaxValue(0);  // not above the minimum 0
        QCOMPARE(gauge.maxValue(), 100);
        gauge.setMinValue(100);
        QCOMPARE(gauge.minValue(), 0);
    }

    void clampsProgress() {
        manad::ui::TEvGauge gauge;
        gauge.setProgress(150);
        QCOMPARE(gauge.progress(), 100);
        gauge.setProgress(-5);
        QCOMPARE(gauge.progress(), 0);
        gauge.Add(30);
        gauge.Add(30);
        QCOMPARE(gauge.progress(), 60);
        gauge.Add(1000);
        QCOMPARE(gauge.progress(), 100);
    }

    void initializeSetsMinimumBeforeMaximum() {
        manad::ui::TEvGauge gauge;
        gauge.setProgress(70);
        gauge.Initialize(200, 300);
        // 200 is not below the old maximum 100, so the minimum stays 0.
        QCOMPARE(gauge.minValue(), 0);
        QCOMPARE(gauge.maxValue(), 300);
        QCOMPARE(gauge.progress(), 0);
    }

    void fixedWidthRefitsTheBoxNumber() {
        manad::ui::TEvGauge gauge;
        gauge.setAutoSize(false);
        gauge.setBevelStyle(TEvGaugeBevel::bvNone);
        gauge.setMargin(0);
        gauge.setBoxSpace(10);
        gauge.resize(100, 18);
        gauge.setBoxNumber(9);  // boxes of 3 + spaces of 10 fit 100 / 13 = 7.7 times
        QCOMPARE(gauge.boxNumber(), 8);
    }

    void imageStyleSizesToThePicture() {
        manad::ui::TEvGauge gauge;
        QImage picture(50, 8, QImage::Format_RGB32);
        picture.fill(Qt::green);
        gauge.setGaugeStyle(TEvGaugeStyle::gsImage);
        gauge.setImage(picture);
        QCOMPARE(gauge.size(), QSize(54, 12));
    }

    void halfProgressFillsHalfTheBoxes() {
        manad::ui::TEvGauge gauge;
        makePlain(gauge);
        gauge.setBoxNumber(10);
        gauge.resize(109, 10);  // boxes of 10 with spaces of 1
        gauge.setProgress(50);
        const QImage image = gauge.grab().toImage();
        QCOMPARE(image.width(), 109);
        for (int box = 0; box < 10; ++box) {
            const QColor expected = box < 5 ? kNavy : QColor(Qt::white);
            QCOMPARE(image.pixelColor(box * 11 + 5, 5), expected);
            QCOMPARE(image.pixelColor(box * 11, 5), expected);      // first column of the box
            QCOMPARE(image.pixelColor(box * 11 + 9, 5), expected);  // last column
        }
        QCOMPARE(image.pixelColor(10, 5), QColor(Qt::white));  // the space after box 1
    }

    void fullWaitBarCoversTheWholeArea() {
        manad::ui::TEvGauge gauge;
        makePlain(gauge);
        gauge.setGaugeStyle(TEvGaugeStyle::gsBar);
        gauge.resize(187, 2);
        gauge.Initialize(0, 1);
        gauge.setProgress(1);
        const QImage image = gauge.grab().toImage();
        for (const QPoint corner : {QPoint(0, 0), QPoint(186, 0), QPoint(0, 1), QPoint(186, 1)})
            QCOMPARE(image.pixelColor(corner), kNavy);
    }

    void loweredBevelFramesTheBar() {
        manad::ui::TEvGauge gauge;
        gauge.setGaugeStyle(TEvGaugeStyle::gsBar);
        gauge.setMargin(0);
        gauge.setBoxColor(kNavy);
        gauge.resize(100, 18);
        gauge.setProgress(100);
        const QImage image = gauge.grab().toImage();
        QCOMPARE(image.pixelColor(0, 0).rgb(), gauge.palette().color(QPalette::Dark).rgb());
        QCOMPARE(image.pixelColor(99, 17).rgb(), gauge.palette().color(QPalette::Light).rgb());
        QCOMPARE(image.pixelColor(1, 1), kNavy);
    }
};

QTEST_MAIN(GaugeTest)
#include "tst_gauge.moc"
