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
