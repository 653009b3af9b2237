#pragma once
// The wait box the monthly balance calculator shows while it works.

#include "data/calc/WaitBox.h"

#include <QWidget>

class TfrmAguardeVista : public QWidget {
    Q_OBJECT
public:
    explicit TfrmAguardeVista(QWidget* parent = nullptr);

    // Shows what the calculator reports (caption lines, gauge); closes when box.closed.
    void show(const manad::calc::WaitBox& box);
};

// The calculator's wait-box callback for a window: shows a TfrmAguardeVista over parent
// while the calculator works and frees it when the work ends. Call it on the GUI thread.
manad::calc::WaitBoxCallback waitBoxOver(QWidget* parent);
