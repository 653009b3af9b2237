#pragma once

namespace manad::ui {

// Rounds to the nearest integer, halves to the even neighbour (2.5 -> 2, 3.5 -> 4); never fails.
int roundHalfEven(double value);

}  // namespace manad::ui
