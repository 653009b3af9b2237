#include "ui/AppExceptionComponents.h"

namespace manad::ui {

ConnectionComponent::ConnectionComponent(QObject* dataModule, std::function<void()> close,
                                         std::function<void()> open)
    : QObject(dataModule), m_close(std::move(close)), m_open(std::move(open)) {
    setObjectName(QStringLiteral("Conexao"));
}

void ConnectionComponent::reopen() {
    if (m_close) m_close();
    if (m_open) m_open();
}

DataModuleComponent::DataModuleComponent(QObject* parent) : QObject(parent) {
    setObjectName(QStringLiteral("dm"));
}

}  // namespace manad::ui
