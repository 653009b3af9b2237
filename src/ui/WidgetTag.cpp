/*
 * Reads and writes the integer tag as the dynamic "tag" property; a null object reads as 0 and
 * ignores writes.
 */
#include "ui/WidgetTag.h"

#include <QObject>
#include <QVariant>

namespace manad::ui {

int widgetTag(const QObject* object) {
    return object ? object->property("tag").toInt() : 0;
}

void setWidgetTag(QObject* object, int tag) {
    if (object) object->setProperty("tag", tag);
}

}  // namespace manad::ui
