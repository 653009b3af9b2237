#pragma once
// The window's font, Tahoma, on a machine that may not have it.

#include <QString>
#include <QStringList>

namespace manad::app {

// Makes "Tahoma" available to the application: the installed family when there is one,
// otherwise the metric-compatible files of the first folder of `folders` that holds them
// (tahoma.ttf, tahomabd.ttf). Returns the family the window will get. Never throws.
QString ensureTahoma(const QStringList& folders = {QStringLiteral("/usr/share/wine/fonts"),
                                                   QStringLiteral("/usr/share/fonts/truetype/wine")});

}  // namespace manad::app
