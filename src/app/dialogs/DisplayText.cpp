#include "app/dialogs/DisplayText.h"

#include "common/Cp1252.h"
#include "data/dm/FieldText.h"

namespace manad::app {

QString displayText(const db::Value& value) {
    return QString::fromStdString(common::cp1252ToUtf8(dm::fieldText(value)));
}

QString displayText(const db::ResultSet& row, std::string_view column) {
    return displayText(row.value(row.columnIndex(column)));
}

}  // namespace manad::app
