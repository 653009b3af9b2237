#pragma once
// The validator's findings as text, for the message of a failed expectation.

#include "manad/validator/LogLines.h"
#include "manad/validator/Report.h"

#include <string>

namespace manad::test {

inline std::string findingsText(const validator::Report& report) {
    std::string text;
    for (const auto& f : report.findings) text += "\n  " + validator::placeOf(f) + ": " + f.message;
    return text;
}

}  // namespace manad::test
