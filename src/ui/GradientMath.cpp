/*
 * Computes the gradient panel's 255-entry colour ramp and the one-pixel lines that index into it.
 * Both the ramp and the line entries round halves to even.
 */
#include "ui/GradientMath.h"

#include "ui/Rounding.h"

namespace manad::ui::gradient {

namespace {

std::uint8_t step(std::uint8_t begin, std::uint8_t end, int i) {
    // (end - begin) may be negative, so a darker end colour steps down. For begin 0 and end 255,
    // entry i is exactly i.
    return static_cast<std::uint8_t>(roundHalfEven(begin + i * (end - begin) / 255.0));
}

}  // namespace

Palette buildPalette(Rgb begin, Rgb end) {
    Palette palette{};
    for (int i = 0; i < kPaletteSize; ++i)
        palette[i] = {step(begin.red, end.red, i), step(begin.green, end.green, i),
                      step(begin.blue, end.blue, i)};
    return palette;
}

bool isVertical(TEvFillDirection direction) {
    return direction == TEvFillDirection::fdTopToBottom || direction == TEvFillDirection::fdBottomToTop;
}

std::vector<Line> lines(TEvFillDirection direction, int width, int height) {
    const int extent = isVertical(direction) ? height : width;
    std::vector<Line> result;
    if (extent <= 0) return result;  // nothing to fill, and 253 / 0 has no entry
    const bool reversed =
        direction == TEvFillDirection::fdBottomToTop || direction == TEvFillDirection::fdRightToLeft;
    result.reserve(static_cast<std::size_t>(extent) + 1);
    for (int k = 0; k <= extent; ++k) {
        // k = 0 gives entry 1 and k = extent gives 253 + 1 = 254. For extent 2 the entries are 1,
        // then 127.5 rounded to even 128, then 254.
        const int entry = roundHalfEven(253.0 / extent * k + 1);
        // Reversed directions count positions down, so entry 1 lands on the far edge, e.g. the
        // bottom row for fdBottomToTop.
        result.push_back({reversed ? extent - k : k, entry});
    }
    return result;
}

}  // namespace manad::ui::gradient
