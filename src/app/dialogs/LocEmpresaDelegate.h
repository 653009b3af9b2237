#pragma once
// The cells of the entity search's grid: black text on alternating light backgrounds, the
// current row in a warm yellow.

#include <QColor>
#include <QStyledItemDelegate>

namespace manad::app {

// Background of a data cell: the current row's colour when the cell is selected or focused,
// otherwise by record number (1 for the first row), odd or even.
QColor gridpesquisaCellColor(int recordNumber, bool selectedOrFocused);

class LocEmpresaDelegate : public QStyledItemDelegate {
    Q_OBJECT
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    // Fills the cell's background, then draws it as the view would, in black.
    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override;
};

}  // namespace manad::app
