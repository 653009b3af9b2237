#pragma once
// The status list of a run (lstStatus): one row per register with its line count, date,
// errors and outcome, its state image, and the legend of the images under it.

#include "manad/Observer.h"

#include <QIcon>
#include <QTreeWidget>

class QWidget;

namespace manad::app {

// The four state images (imgStatus): 0 nothing found, 1 written, 2 being written, 3 errors.
QIcon statusImage(int index);

// The legend labels of the state images, by index.
QString statusLegendLabel(int index);

class StatusList : public QTreeWidget {
    Q_OBJECT

public:
    // Columns "Arquivo Gerado" 330, "Linhas" 75, "Data" 90, "Erros" 99, "Status" 150 and one
    // without caption; read-only, whole-row selection. Never fails.
    explicit StatusList(QWidget* parent = nullptr);

    // A register started: a row with its caption and image 2, scrolled into view.
    void addStarted(const StatusRow& row);
    // The current (last) row ends: its four sub-items and image; a row "COM ERROS!" gets the
    // button-face background.
    void finishCurrent(const StatusRow& row);
    // A finished row told again (the file's validation found errors in its register's lines):
    // index counts the rows from 0 in the order they started; an index past the list is
    // ignored.
    void reviseRow(int index, const StatusRow& row);

private:
    void showFinished(QTreeWidgetItem* item, const StatusRow& row);
};

// The legend row: each state image beside its label.
QWidget* makeStatusLegend(QWidget* parent);

}  // namespace manad::app
