#include "app/dialogs/LocEmpresaDelegate.h"

#include <QApplication>
#include <QPainter>
#include <QStyle>

namespace manad::app {

QColor gridpesquisaCellColor(int recordNumber, bool selectedOrFocused) {
    if (selectedOrFocused) return {247, 222, 156};
    return recordNumber % 2 != 0 ? QColor(239, 239, 230) : QColor(247, 247, 239);
}

void LocEmpresaDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option,
                               const QModelIndex& index) const {
    QStyleOptionViewItem cell(option);
    initStyleOption(&cell, index);
    const bool current = cell.state & (QStyle::State_Selected | QStyle::State_HasFocus);
    const QColor background = gridpesquisaCellColor(index.row() + 1, current);
    painter->fillRect(cell.rect, background);
    // The style would paint its own highlight and focus frame over the colours above.
    cell.state &= ~(QStyle::State_Selected | QStyle::State_HasFocus);
    cell.backgroundBrush = background;
    cell.palette.setColor(QPalette::Text, Qt::black);
    cell.palette.setColor(QPalette::HighlightedText, Qt::black);
    QStyle* style = cell.widget ? cell.widget->style() : QApplication::style();
    style->drawControl(QStyle::CE_ItemViewItem, &cell, painter, cell.widget);
}

}  // namespace manad::app
