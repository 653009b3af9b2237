#include "app/dialogs/TFrmErros.h"

TFrmErros::TFrmErros(manad::db::Database& database, QString mexer, QWidget* parent)
    : QDialog(parent), m_database(database), m_mexer(std::move(mexer)) {}

void TFrmErros::setLogText(const QString& text) { (void)text; }

QString TFrmErros::logText() const { return {}; }
