#include "ui/AppExceptionPresenter.h"

#include <QApplication>
#include <QMessageBox>

namespace manad::ui {

namespace {

QMessageBox::Icon boxIcon(manad::errors::MessageIcon icon) {
    switch (icon) {
        case manad::errors::MessageIcon::Warning:
            return QMessageBox::Warning;
        case manad::errors::MessageIcon::Error:
            return QMessageBox::Critical;
        case manad::errors::MessageIcon::Information:
            break;
    }
    return QMessageBox::Information;
}

}  // namespace

QString appExceptionDisplayText(std::string_view utf8Text) {
    QString text = QString::fromUtf8(utf8Text.data(), static_cast<qsizetype>(utf8Text.size()));
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    text.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    return text;
}

void AppExceptionMessageBox::show(const manad::errors::UserMessage& message) {
    QMessageBox box(boxIcon(message.icon), QString::fromStdString(message.caption),
                    appExceptionDisplayText(message.text), QMessageBox::Ok, QApplication::activeWindow());
    // Texts are the suite's own and carry no markup; a "<" in a database name must show as is.
    box.setTextFormat(Qt::PlainText);
    box.exec();
}

}  // namespace manad::ui
