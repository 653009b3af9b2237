#pragma once
// The entity search: every accounting entity of TABEMPRESA by name, to pick one.

#include "data/api/Database.h"

#include <QDialog>
#include <QString>

class TFrmPesquisaEmpresa : public QDialog {
    Q_OBJECT
public:
    // Reads the entities through database when shown; database must outlive the dialog.
    explicit TFrmPesquisaEmpresa(manad::db::Database& database, QWidget* parent = nullptr);

    // EMPRESA and NOME of the current row (UTF-8 converted); empty when there is none.
    // Read them after exec() returned QDialog::Accepted.
    QString empresa() const;
    QString nome() const;

private:
    manad::db::Database& m_database;
};
