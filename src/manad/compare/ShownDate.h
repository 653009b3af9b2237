#pragma once
// How the comparison shows a date field of the files it compares.

#include "common/Cp1252.h"

#include <string>

namespace manad::compare {

// "31122013" as "31/12/2013"; anything else as it is, printable.
inline std::string shownDate(const std::string& d) {
    if (d.size() != 8) return common::cp1252ToPrintableUtf8(d);
    return d.substr(0, 2) + "/" + d.substr(2, 2) + "/" + d.substr(4);
}

}  // namespace manad::compare
