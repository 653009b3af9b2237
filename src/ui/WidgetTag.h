#pragma once

class QObject;

// Every widget can carry an integer tag (0 when none), which the restyler compares with its
// skip tag; stored as the "tag" property.
namespace manad::ui {

// The widget's tag, 0 when it has none.
int widgetTag(const QObject* object);
// Sets the widget's tag.
void setWidgetTag(QObject* object, int tag);

}  // namespace manad::ui
