/*
 * Computes the geometry and counts of the progress gauge from plain integers, without drawing.
 * inset feeds boxWidth, and autoSizeWidth and boxNumberForWidth both build on boxWidth. fraction
 * turns progress into a share of the range, which filledBoxes, filledWidth and percent scale and
 * round halves to even through roundHalfEven.
 */
#include "ui/GaugeGeometry.h"

#include <algorithm>
#include <cmath>

#include "ui/Rounding.h"

namespace manad::ui::gauge {

int inset(TEvGaugeBevel bevel, bool singleBorder, int margin) {
    return (bevel != TEvGaugeBevel::bvNone ? 1 : 0) + (singleBorder ? 1 : 0) + margin;
}

int boxWidth(int clientWidth, int inset, int boxSpace, int boxNumber) {
    // room is what is left for the boxes once both insets and the gaps between boxes are taken
    // away.
    const int room = clientWidth - 2 * inset - boxSpace * (boxNumber - 1);
    // This is ceiling division for positive room, e.g. clientWidth 100, inset 2, boxSpace 2 and 10
    // boxes give room 100 - 4 - 18 = 78 and width 7 + 1 = 8.
    return room / boxNumber + (room % boxNumber != 0 ? 1 : 0);
}

float fraction(int progress, int minValue, int maxValue) {
    // Measured from the minimum: with a non-zero minimum the bar must still run 0..1.
    return static_cast<float>(progress - minValue) / static_cast<float>(maxValue - minValue);
}

int clampProgress(int value, int minValue, int maxValue) {
    return std::clamp(value, minValue, maxValue);
}

int filledBoxes(float fraction, int boxNumber) {
    return roundHalfEven(static_cast<double>(fraction) * boxNumber);
}

int filledWidth(int fullWidth, float fraction) {
    return roundHalfEven(static_cast<double>(fraction) * fullWidth);
}

int percent(float fraction) {
    return roundHalfEven(static_cast<double>(fraction) * 100.0);
}

int autoSizeWidth(int currentWidth, int inset, int boxSpace, int boxNumber) {
    return boxWidth(currentWidth, inset, boxSpace, boxNumber) * boxNumber + 2 * inset +
           boxSpace * (boxNumber - 1);
}

int boxNumberForWidth(int width, int inset, int boxSpace, int boxNumber) {
    const int step = boxWidth(width, inset, boxSpace, boxNumber) + boxSpace;
    if (step <= 0) return boxNumber;  // a control too small to hold a box keeps the asked count
    // x is how many box-plus-gap steps fit inside the insets, e.g. width 100, inset 2 and step 8 +
    // 2 = 10 give 9.6.
    const float x = static_cast<float>(width - 2 * inset) / static_cast<float>(step);
    const float whole = std::trunc(x);
    // Any fractional part rounds the count up, so 9.6 gives 10 boxes.
    const int count = static_cast<int>(whole) + (x != whole ? 1 : 0);
    return std::clamp(count, kMinBoxNumber, kMaxBoxNumber);
}

}  // namespace manad::ui::gauge
