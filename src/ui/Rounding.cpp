#include "ui/Rounding.h"

#include <cmath>

namespace manad::ui {

int roundHalfEven(double value) {
    // Done by hand: std::nearbyint would depend on whatever rounding mode the process runs in.
    const double floorValue = std::floor(value);
    const double diff = value - floorValue;
    if (diff > 0.5) return static_cast<int>(floorValue) + 1;
    if (diff < 0.5) return static_cast<int>(floorValue);
    const int low = static_cast<int>(floorValue);
    return (low % 2 == 0) ? low : low + 1;
}

}  // namespace manad::ui
