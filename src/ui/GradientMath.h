#pragma once

#include <array>
#include <cstdint>
#include <vector>

// Colours and lines of the gradient panel, computed without drawing.

enum class TEvFillDirection { fdTopToBottom, fdBottomToTop, fdLeftToRight, fdRightToLeft };

namespace manad::ui::gradient {

struct Rgb {
    std::uint8_t red = 0;
    std::uint8_t green = 0;
    std::uint8_t blue = 0;
    bool operator==(const Rgb&) const = default;
};

// Entries in use; the last line reaches entry 254, just short of the end colour.
inline constexpr int kPaletteSize = 255;

using Palette = std::array<Rgb, kPaletteSize>;

// Entry i = begin + i * (end - begin) / 255 per component, rounded halves to even; never fails.
Palette buildPalette(Rgb begin, Rgb end);

struct Line {
    int position = 0;  // y of a horizontal line, x of a vertical one
    int entry = 0;     // palette entry it is drawn in
    bool operator==(const Line&) const = default;
};

// One-pixel lines k = 0..extent, drawn in entry Round(253 / extent * k + 1), where extent is the
// height for vertical directions and the width for horizontal ones; none for an extent of 0.
std::vector<Line> lines(TEvFillDirection direction, int width, int height);

// Whether a direction's lines run horizontally (one per row).
bool isVertical(TEvFillDirection direction);

}  // namespace manad::ui::gradient
