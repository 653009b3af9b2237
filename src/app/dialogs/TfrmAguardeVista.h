#pragma once
// The wait box the monthly balance calculator shows while it works.

#include "data/calc/WaitBox.h"

#include <QPixmap>
#include <QWidget>

class QLabel;

namespace manad::ui {
class TEvGauge;
}

namespace manad::app {

class TfrmAguardeVista : public QWidget {
    Q_OBJECT
public:
    explicit TfrmAguardeVista(QWidget* parent = nullptr);

    // Shows what the calculator reports (caption lines, gauge); closes when box.closed.
    void show(const manad::calc::WaitBox& box);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    // Becoming visible: the gauge only when its maximum is not 1, and the first caption line
    // back to "Aguarde...".
    void FormShow();

    QPixmap m_background;
    QLabel* m_lblCaption = nullptr;
    QLabel* m_lblDetalhe = nullptr;
    ui::TEvGauge* m_progress = nullptr;
};

// The calculator's wait-box callback for a window: shows a TfrmAguardeVista over parent
// while the calculator works and frees it when the work ends. Call it on the GUI thread.
manad::calc::WaitBoxCallback waitBoxOver(QWidget* parent);

}  // namespace manad::app
