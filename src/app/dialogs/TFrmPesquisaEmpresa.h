#pragma once
// The entity search: every accounting entity of TABEMPRESA by name, to pick one.

#include "data/api/Database.h"

#include <QDialog>
#include <QString>

class QStandardItemModel;
class QTableView;

namespace manad::app {

class TFrmPesquisaEmpresa : public QDialog {
    Q_OBJECT
public:
    // Reads the entities through database when shown; database must outlive the dialog.
    explicit TFrmPesquisaEmpresa(manad::db::Database& database, QWidget* parent = nullptr);

    // EMPRESA and NOME of the current row (UTF-8 converted); empty when there is none.
    // Read them after exec() returned QDialog::Accepted.
    QString empresa() const;
    QString nome() const;

protected:
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // Opens cdsLocEmpresa (once); throws db::DatabaseError.
    void FormShow();
    // A double click makes the row under the cursor current and acts as "&Ok".
    void gridpesquisaDblClick(const QPoint& position);

    manad::db::Database& m_database;
    QTableView* m_grid = nullptr;
    QStandardItemModel* m_cdsLocEmpresa = nullptr;
    bool m_open = false;
    bool m_centred = false;
};

}  // namespace manad::app
