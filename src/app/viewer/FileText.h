#pragma once
// Text of a MANAD file (Windows-1252, maybe with control characters) as the viewer shows it.

#include "common/Cp1252.h"

#include <QString>

#include <string_view>

namespace manad::app {

inline QString fromFile(std::string_view bytes) {
    return QString::fromStdString(common::cp1252ToPrintableUtf8(bytes));
}

}  // namespace manad::app
