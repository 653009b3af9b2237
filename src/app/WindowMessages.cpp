#include "app/WindowMessages.h"

#include <QMessageBox>

namespace manad::app {

void MessageBoxes::show(const QString& title, const QString& text, MessageIcon icon) {
    QMessageBox::Icon kind = QMessageBox::NoIcon;
    switch (icon) {
        case MessageIcon::Information:
            kind = QMessageBox::Information;
            break;
        case MessageIcon::Warning:
            kind = QMessageBox::Warning;
            break;
        case MessageIcon::Error:
            kind = QMessageBox::Critical;
            break;
        case MessageIcon::None:
            break;
    }
    QMessageBox box(kind, title, text, QMessageBox::Ok, m_parent);
    box.exec();
}

bool MessageBoxes::confirm(const QString& title, const QString& text) {
    QMessageBox box(QMessageBox::Question, title, text, QMessageBox::Yes | QMessageBox::No, m_parent);
    return box.exec() == QMessageBox::Yes;
}

}  // namespace manad::app
