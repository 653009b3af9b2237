#include "app/dialogs/TFrmPesquisaEmpresa.h"

TFrmPesquisaEmpresa::TFrmPesquisaEmpresa(manad::db::Database& database, QWidget* parent)
    : QDialog(parent), m_database(database) {}

QString TFrmPesquisaEmpresa::empresa() const { return {}; }

QString TFrmPesquisaEmpresa::nome() const { return {}; }
