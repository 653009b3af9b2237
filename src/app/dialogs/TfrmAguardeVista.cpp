#include "app/dialogs/TfrmAguardeVista.h"

TfrmAguardeVista::TfrmAguardeVista(QWidget* parent) : QWidget(parent) {}

void TfrmAguardeVista::show(const manad::calc::WaitBox& box) { (void)box; }

manad::calc::WaitBoxCallback waitBoxOver(QWidget* parent) {
    (void)parent;
    return [](const manad::calc::WaitBox&) {};
}
