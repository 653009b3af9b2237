/*
 * Checks the two gradient helpers. lines() turns a fill direction, width and height into
 * (position, palette entry) pairs along the extent of that direction, counting from the far edge
 * when the direction is reversed. buildPalette() steps entries from a begin colour toward an end
 * colour. The expected numbers fix halves rounding to the even neighbour.
 */
#include <gtest/gtest.h>

#include "ui/GradientMath.h"

namespace gr = manad::ui::gradient;
using Lines = std::vector<gr::Line>;

// With an extent of 1, two lines come back, at positions 0 and 1. The first gets entry 1 and the
// last gets entry 254.
TEST(GradientMath, OnePixelHighPaintsTwoLinesWithEntries1And254) {
    EXPECT_EQ(gr::lines(TEvFillDirection::fdTopToBottom, 50, 1), (Lines{{0, 1}, {1, 254}}));
}

TEST(GradientMath, ReversedDirectionsCountFromTheFarEdge) {
    // Height 2: 253 / 2 * 1 + 1 = 127.5 -> 128 (halves to even)
    EXPECT_EQ(gr::lines(TEvFillDirection::fdBottomToTop, 50, 2), (Lines{{2, 1}, {1, 128}, {0, 254}}));
    EXPECT_EQ(gr::lines(TEvFillDirection::fdRightToLeft, 1, 50), (Lines{{1, 1}, {0, 254}}));
    EXPECT_EQ(gr::lines(TEvFillDirection::fdLeftToRight, 4, 50),
              (Lines{{0, 1}, {1, 64}, {2, 128}, {3, 191}, {4, 254}}));  // 64.25, 127.5, 190.75
}

// A zero extent gives an empty list. Any other extent n gives n + 1 lines, as the last check shows
// with 3 giving 4.
TEST(GradientMath, ZeroExtentPaintsNothing) {
    EXPECT_TRUE(gr::lines(TEvFillDirection::fdTopToBottom, 80, 0).empty());
    EXPECT_TRUE(gr::lines(TEvFillDirection::fdBottomToTop, 80, 0).empty());
    EXPECT_TRUE(gr::lines(TEvFillDirection::fdLeftToRight, 0, 80).empty());
    EXPECT_TRUE(gr::lines(TEvFillDirection::fdRightToLeft, 0, 80).empty());
    // The extent is the one of the direction: a zero width does not stop horizontal lines.
    EXPECT_EQ(gr::lines(TEvFillDirection::fdTopToBottom, 0, 3).size(), 4u);
}

// Entry i comes out as begin + (end - begin) * i / 255, rounded. The narrow case shows it: 10 +
// 127/255 is about 10.498, which rounds to 10, and 10 + 128/255 is about 10.502, which rounds to
// 11.
TEST(GradientMath, PaletteStepsFromBeginTowardsEnd) {
    const gr::Palette palette = gr::buildPalette({0, 0, 0}, {255, 255, 255});
    EXPECT_EQ(palette[0], (gr::Rgb{0, 0, 0}));
    EXPECT_EQ(palette[1], (gr::Rgb{1, 1, 1}));
    EXPECT_EQ(palette[254], (gr::Rgb{254, 254, 254}));  // never quite the end colour

    const gr::Palette blueToBlack = gr::buildPalette({0, 0, 255}, {0, 0, 0});
    EXPECT_EQ(blueToBlack[1], (gr::Rgb{0, 0, 254}));
    EXPECT_EQ(blueToBlack[254], (gr::Rgb{0, 0, 1}));

    const gr::Palette narrow = gr::buildPalette({10, 0, 0}, {11, 0, 0});
    EXPECT_EQ(narrow[127].red, 10);  // 10.498
    EXPECT_EQ(narrow[128].red, 11);  // 10.502
}

TEST(GradientMath, EqualColoursGiveAPlainArea) {
    const gr::Palette palette = gr::buildPalette({0, 128, 128}, {0, 128, 128});
    for (const gr::Rgb& entry : palette) EXPECT_EQ(entry, (gr::Rgb{0, 128, 128}));
}
