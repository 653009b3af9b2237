#pragma once
// The line break inside the suite's message texts, as the expected messages spell it.

#include <string>

inline const std::string CR = "\r";
