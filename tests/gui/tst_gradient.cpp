#include <QtTest>

#include "ui/TEvGradient.h"

class GradientTest : public QObject {
    Q_OBJECT

private slots:
    void paletteIsRebuiltOnlyForColours() {
        manad::ui::TEvGradient gradient;
        gradient.grab();
        QCOMPARE(gradient.paletteBuilds(), 1);
        gradient.setDirection(TEvFillDirection::fdLeftToRight);
        gradient.grab();
        QCOMPARE(gradient.paletteBuilds(), 1);
        gradient.setEndColor(Qt::white);
        QCOMPARE(gradient.paletteBuilds(), 2);
        gradient.setEndColor(Qt::white);  // equal: ignored
        QCOMPARE(gradient.paletteBuilds(), 2);
    }

    void paintsFirstAndLastLinesFromThePalette() {
        manad::ui::TEvGradient gradient;
        gradient.setBeginColor(Qt::black);
        gradient.setEndColor(Qt::white);
        gradient.resize(20, 10);
        const QImage image = gradient.grab().toImage();
        QCOMPARE(image.pixelColor(5, 0), QColor(1, 1, 1));  // entry 1
        // Line 9: Round(25.3 * 9 + 1) = 229; the line at y = 10 falls outside.
        QCOMPARE(image.pixelColor(5, 9), QColor(229, 229, 229));

        gradient.setDirection(TEvFillDirection::fdRightToLeft);
        const QImage reversed = gradient.grab().toImage();
        QCOMPARE(reversed.pixelColor(19, 3), QColor(14, 14, 14));  // x = 19 is k = 1: Round(12.65 + 1) = 14
    }
};

QTEST_MAIN(GradientTest)
#include "tst_gradient.moc"
