#include <gtest/gtest.h>

#include "ui/GaugeGeometry.h"
#include "ui/Rounding.h"

namespace g = manad::ui::gauge;

TEST(Rounding, HalvesGoToTheEvenNeighbour) {
    const struct {
        double value;
        int expected;
    } cases[] = {
        {0.5, 0}, {1.5, 2}, {2.5, 2}, {10.4, 10}, {10.5, 10}, {11.5, 12}, {-0.5, 0}, {-1.5, -2}, {0.49, 0},
    };
    for (const auto& c : cases) EXPECT_EQ(manad::ui::roundHalfEven(c.value), c.expected) << c.value;
}

TEST(GaugeGeometry, InsetAddsBevelBorderAndMargin) {
    EXPECT_EQ(g::inset(TEvGaugeBevel::bvLowered, false, 1), 2);  // the default gauge
    EXPECT_EQ(g::inset(TEvGaugeBevel::bvNone, false, 0), 0);     // the wait box: bar over the whole area
    EXPECT_EQ(g::inset(TEvGaugeBevel::bvRaised, true, 9), 11);
}

TEST(GaugeGeometry, BoxWidthRoundsUpOnlyWithARemainder) {
    // 200 wide, inset 2, 19 spaces of 1: 177 pixels for 20 boxes -> 8.85 -> 9
    EXPECT_EQ(g::boxWidth(200, 2, 1, 20), 9);
    // 203 wide: exactly 180 pixels -> 9, no extra pixel
    EXPECT_EQ(g::boxWidth(203, 2, 1, 20), 9);
    EXPECT_EQ(g::boxWidth(204, 2, 1, 20), 10);
}

TEST(GaugeGeometry, ProgressIsClampedToTheRange) {
    EXPECT_EQ(g::clampProgress(150, 0, 100), 100);
    EXPECT_EQ(g::clampProgress(-5, 0, 100), 0);
    EXPECT_EQ(g::clampProgress(37, 0, 100), 37);
}

TEST(GaugeGeometry, BoxesBarAndPercentRoundHalvesToEven) {
    const struct {
        int progress, max, boxes, expectedBoxes, expectedPercent;
    } cases[] = {
        {50, 100, 20, 10, 50}, {52, 100, 20, 10, 52},  // Round(10.4)
        {1, 8, 20, 2, 12},                             // 2.5 boxes, 12.5 %: both to the even side
        {3, 8, 20, 8, 38},                             // 7.5 boxes, 37.5 %
        {1, 1, 20, 20, 100},                           // the wait box: maximum 1, progress 1
        {0, 100, 20, 0, 0},
    };
    for (const auto& c : cases) {
        const float share = g::fraction(c.progress, 0, c.max);
        EXPECT_EQ(g::filledBoxes(share, c.boxes), c.expectedBoxes) << c.progress << "/" << c.max;
        EXPECT_EQ(g::percent(share), c.expectedPercent) << c.progress << "/" << c.max;
    }
    EXPECT_EQ(g::filledWidth(187, g::fraction(1, 0, 1)), 187);
    EXPECT_EQ(g::filledWidth(5, g::fraction(1, 0, 2)), 2);  // 2.5 -> 2
    EXPECT_EQ(g::filledWidth(7, g::fraction(1, 0, 2)), 4);  // 3.5 -> 4
}

TEST(GaugeGeometry, FractionIsMeasuredFromTheMinimum) {
    EXPECT_FLOAT_EQ(g::fraction(150, 100, 200), 0.5f);
    EXPECT_FLOAT_EQ(g::fraction(200, 100, 200), 1.0f);
}

TEST(GaugeGeometry, AutoSizeRoundsTheWidthUpToWholeBoxes) {
    EXPECT_EQ(g::autoSizeWidth(200, 2, 1, 20), 203);  // 20 boxes of 9 + 19 spaces + 2 x 2
    EXPECT_EQ(g::autoSizeWidth(203, 2, 1, 20), 203);  // already whole: stays
}

TEST(GaugeGeometry, BoxNumberIsRefittedToAFixedWidth) {
    // 100 wide, no inset, spaces of 10, 9 boxes asked: box width 3, 100 / 13 = 7.7 -> 8
    EXPECT_EQ(g::boxNumberForWidth(100, 0, 10, 9), 8);
    // 100 / 16 = 6.25 -> 7: a fractional part always adds a box
    EXPECT_EQ(g::boxNumberForWidth(100, 0, 10, 7), 7);
    EXPECT_EQ(g::boxNumberForWidth(200, 2, 1, 10), 10);
}
