/*
 * Builds the error sampler's window: one numbered button per sample, whose click runs that
 * sample's throwing function. Below the buttons, a status label counts reopenings of the data
 * module's connection.
 */
#include "ErrorBoxWindow.h"

#include "ErrorSamples.h"

#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

ErrorBoxWindow::ErrorBoxWindow(QWidget* parent) : QWidget(parent) {
    setWindowTitle(QStringLiteral("Erros do gerador MANAD"));
    auto* layout = new QVBoxLayout(this);
    int index = 0;
    for (const ErrorSample& sample : errorSamples()) {
        auto* button = new QPushButton(QStringLiteral("%1. %2").arg(++index).arg(sample.title), this);
        // The name uses the 1-based number. press() rebuilds this name from its 0-based index.
        button->setObjectName(QStringLiteral("erro%1").arg(index));
        connect(button, &QPushButton::clicked, this, [raise = sample.raise] { raise(); });
        layout->addWidget(button);
    }
    m_status = new QLabel(QStringLiteral("Conexão do módulo de dados: nenhuma reabertura"), this);
    layout->addWidget(m_status);
}

bool ErrorBoxWindow::press(int index) {
    auto* button = findChild<QPushButton*>(QStringLiteral("erro%1").arg(index + 1));
    if (!button) return false;
    button->click();
    return true;
}

void ErrorBoxWindow::noteReconnection() {
    m_status->setText(
        QStringLiteral("Conexão do módulo de dados: reaberta %1 vez(es)").arg(++m_reconnections));
}
