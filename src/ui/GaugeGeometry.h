#pragma once

// Arithmetic of the progress gauge, kept apart from the widget so it can be checked
// without drawing anything.

enum class TEvGaugeBevel { bvLowered, bvNone, bvRaised };
enum class TEvGaugeStyle { gsBoxes, gsBar, gsImage };

namespace manad::ui::gauge {

inline constexpr int kMinBoxNumber = 2;
inline constexpr int kMaxBoxNumber = 100;
inline constexpr int kMinBoxSpace = 1;
inline constexpr int kMaxBoxSpace = 10;
inline constexpr int kMinMargin = 0;
inline constexpr int kMaxMargin = 9;

// Pixels between the control's edge and the bar: bevel, border and margin; never fails.
int inset(TEvGaugeBevel bevel, bool singleBorder, int margin);

// Width of one box, rounded up so that the boxes fill the client width; boxNumber must be > 0.
int boxWidth(int clientWidth, int inset, int boxSpace, int boxNumber);

// Share of the range reached by progress, in single precision; max must differ from min.
float fraction(int progress, int minValue, int maxValue);

// Progress held inside [minValue, maxValue]; never fails.
int clampProgress(int value, int minValue, int maxValue);

// Number of boxes drawn for a fraction; never fails.
int filledBoxes(float fraction, int boxNumber);

// Width in pixels of the solid bar (and of the image's revealed part) for a fraction; never fails.
int filledWidth(int fullWidth, float fraction);

// Whole percentage written over the bar; never fails.
int percent(float fraction);

// Width that auto size gives a box gauge: whole boxes plus spaces plus the inset on both sides.
int autoSizeWidth(int currentWidth, int inset, int boxSpace, int boxNumber);

// Box count that fits a fixed width once boxNumber was asked for (auto size off), kept in 2..100.
int boxNumberForWidth(int width, int inset, int boxSpace, int boxNumber);

}  // namespace manad::ui::gauge
