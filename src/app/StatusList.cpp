/*
 * Paints the four state icons once, keeps the list's rows in step with a run and builds the legend
 * that explains the icons. statusImage and statusLegendLabel share the index 0 to 3 and give empty
 * values outside it; setStateImage puts both on a row's first column. addStarted appends one row
 * per register, finishCurrent and reviseRow fill a row's other columns through showFinished, and
 * makeStatusLegend lays each icon beside its label.
 */
#include "app/StatusList.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPainter>
#include <QPixmap>

namespace manad::app {
namespace {

// Paints a 16x16 transparent pixmap with a disc in the index's colour, outlined a shade darker,
// and a white mark over it; fills is indexed without a check, and statusImage, its only caller,
// passes 0 to 3.
QPixmap drawImage(int index) {
    QPixmap pixmap(16, 16);
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    // Colours by index in legend order: grey, green, amber, red.
    static const QColor fills[] = {QColor(150, 150, 150), QColor(40, 160, 60), QColor(240, 190, 20),
                                   QColor(210, 40, 40)};
    p.setPen(fills[index].darker(140));
    p.setBrush(fills[index]);
    // Inset by 1.5 pixels so the antialiased outline stays inside the 16x16 pixmap.
    p.drawEllipse(QRectF(1.5, 1.5, 13, 13));
    p.setPen(QPen(Qt::white, 2));
    switch (index) {
        case 0:  // a dash: nothing found
            p.drawLine(QPointF(5, 8), QPointF(11, 8));
            break;
        case 1:  // a tick
            p.drawPolyline(QPolygonF({QPointF(4.5, 8.5), QPointF(7, 11), QPointF(11.5, 5.5)}));
            break;
        case 2:  // an ellipsis: being written
            for (double x : {5.0, 8.0, 11.0}) p.drawPoint(QPointF(x, 8));
            break;
        default:  // a cross
            p.drawLine(QPointF(5.5, 5.5), QPointF(10.5, 10.5));
            p.drawLine(QPointF(10.5, 5.5), QPointF(5.5, 10.5));
            break;
    }
    return pixmap;
}

}  // namespace

QIcon statusImage(int index) {
    // Static: the four icons are painted on the first call and shared afterwards.
    static const QIcon images[] = {QIcon(drawImage(0)), QIcon(drawImage(1)), QIcon(drawImage(2)),
                                   QIcon(drawImage(3))};
    return (index >= 0 && index <= 3) ? images[index] : QIcon();
}

namespace {

// The state image, told in words to assistive technology and in a tip to the mouse.
void setStateImage(QTreeWidgetItem* item, int index) {
    item->setIcon(0, statusImage(index));
    item->setData(0, Qt::AccessibleDescriptionRole, statusLegendLabel(index));
    item->setToolTip(0, statusLegendLabel(index));
}

}  // namespace

QString statusLegendLabel(int index) {
    static const char* labels[] = {"Nenhuma Informação Encontrada", "Gerado com Sucesso", "Sendo Preenchido",
                                   "Dados incorretos no arquivo"};
    // Out of range gives an empty string, as statusImage gives a null icon.
    return (index >= 0 && index <= 3) ? QString::fromUtf8(labels[index]) : QString();
}

StatusList::StatusList(QWidget* parent) : QTreeWidget(parent) {
    setObjectName(QStringLiteral("lstStatus"));
    setAccessibleName(QStringLiteral("Arquivos gerados"));
    setRootIsDecorated(false);
    setUniformRowHeights(true);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setHeaderLabels({QStringLiteral("Arquivo Gerado"), QStringLiteral("Linhas"), QStringLiteral("Data"),
                     QStringLiteral("Erros"), QStringLiteral("Status"), QString()});
    // Only the first five columns get a width; the sixth, without caption, stretches over what is
    // left.
    const int widths[] = {330, 75, 90, 99, 150};
    for (int c = 0; c < 5; ++c) setColumnWidth(c, widths[c]);
    header()->setStretchLastSection(true);
    // Column 0, the caption, keeps its default alignment; the other four headers are centred like
    // their values.
    for (int c = 1; c < 5; ++c) headerItem()->setTextAlignment(c, Qt::AlignCenter);
    // However small the window, a few rows stay in sight.
    setMinimumHeight(header()->sizeHint().height() + 6 * (fontMetrics().height() + 4) + 2 * frameWidth());
}

void StatusList::addStarted(const StatusRow& row) {
    // Given this as parent, the item is appended as the last top-level row, which finishCurrent
    // takes as the current one.
    auto* item = new QTreeWidgetItem(this);
    item->setText(0, QString::fromStdString(row.caption));
    setStateImage(item, row.imageIndex);
    scrollToItem(item);
}

void StatusList::finishCurrent(const StatusRow& row) {
    // The last row is the register now running; with an empty list a new row is made so that the
    // end is still shown.
    QTreeWidgetItem* item = topLevelItemCount() ? topLevelItem(topLevelItemCount() - 1) : nullptr;
    if (!item) item = new QTreeWidgetItem(this);
    showFinished(item, row);
    scrollToItem(item);
}

// Rows are only ever appended, so the run's start order is the row order; topLevelItem gives null
// for an index out of range, and nothing changes then.
void StatusList::reviseRow(int index, const StatusRow& row) {
    // The list is cleared only when the next run starts, before any revision of that run.
    if (QTreeWidgetItem* item = topLevelItem(index)) showFinished(item, row);
}

void StatusList::showFinished(QTreeWidgetItem* item, const StatusRow& row) {
    // Filled into columns 1 to 4 in this order: lines, date, errors, status.
    const QString values[] = {QString::fromStdString(row.lines), QString::fromStdString(row.date),
                              QString::fromStdString(row.errors), QString::fromStdString(row.status)};
    for (int c = 0; c < 4; ++c) {
        item->setText(c + 1, values[c]);
        item->setTextAlignment(c + 1, Qt::AlignCenter);
    }
    setStateImage(item, row.imageIndex);
    // Matched on the exact status text; the background is set only here and is not reset for other
    // statuses.
    if (row.status == "COM ERROS!") {
        // Every column, the captionless one too, so the whole row stands out.
        for (int c = 0; c < columnCount(); ++c) item->setBackground(c, palette().button());
    }
}

QWidget* makeStatusLegend(QWidget* parent) {
    auto* legend = new QWidget(parent);
    legend->setObjectName(QStringLiteral("legendaStatus"));
    auto* layout = new QHBoxLayout(legend);
    layout->setContentsMargins(0, 0, 0, 0);
    for (int i = 0; i < 4; ++i) {
        auto* image = new QLabel(legend);
        // Taken at the icons' 16x16 size; the label's accessible name repeats the text beside it.
        image->setPixmap(statusImage(i).pixmap(16, 16));
        image->setAccessibleName(statusLegendLabel(i));
        auto* text = new QLabel(statusLegendLabel(i), legend);
        layout->addWidget(image);
        layout->addWidget(text);
        layout->addSpacing(12);
    }
    // The stretch keeps the image and label pairs packed at the left.
    layout->addStretch();
    return legend;
}

}  // namespace manad::app
