#include "app/Fonts.h"

#include <QFile>
#include <QFontDatabase>
#include <QFontInfo>

namespace manad::app {

QString ensureTahoma(const QStringList& folders) {
    const QString tahoma = QStringLiteral("Tahoma");
    if (QFontDatabase::families().contains(tahoma, Qt::CaseInsensitive)) return tahoma;
    for (const QString& folder : folders) {
        const QString regular = folder + QStringLiteral("/tahoma.ttf");
        if (!QFile::exists(regular)) continue;
        QFontDatabase::addApplicationFont(regular);
        const QString bold = folder + QStringLiteral("/tahomabd.ttf");
        if (QFile::exists(bold)) QFontDatabase::addApplicationFont(bold);
        break;
    }
    return QFontInfo(QFont(tahoma, 8)).family();
}

}  // namespace manad::app
