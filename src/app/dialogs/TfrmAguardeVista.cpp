#include "app/dialogs/TfrmAguardeVista.h"

TfrmAguardeVista::TfrmAguardeVista(QWidget* parent) : QWidget(parent) {}

void TfrmAguardeVista::show(const manad::calc::WaitBox& box) { (void)box; }
