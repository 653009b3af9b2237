#pragma once
// A comparison told to people (Portuguese text) and to scripts (JSON), both UTF-8.

#include "manad/compare/Comparison.h"

#include <string>

namespace manad::compare {

// Headers and warnings first, then the counts per register, then each register's changes.
std::string comparisonText(const Comparison& comparison);

// One JSON object; field values are converted from Windows-1252.
std::string comparisonJson(const Comparison& comparison);

}  // namespace manad::compare
