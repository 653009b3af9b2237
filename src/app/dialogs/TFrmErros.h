#pragma once
// The inconsistency report window: the log of the last run, editable, printed under the
// installation's letterhead.

#include "data/api/Database.h"

#include <QDialog>
#include <QString>

class TFrmErros : public QDialog {
    Q_OBJECT
public:
    // "Imprimir" reads the installation record (CLNT1, ENDERE, CGC) through database when
    // pressed; mexer is the exercise year shown as "Exercício: " + mexer. Both must outlive
    // the dialog.
    TFrmErros(manad::db::Database& database, QString mexer, QWidget* parent = nullptr);

    // The memo's text: the main window's log as it stands.
    void setLogText(const QString& text);
    QString logText() const;

private:
    manad::db::Database& m_database;
    QString m_mexer;
};
