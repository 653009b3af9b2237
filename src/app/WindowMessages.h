#pragma once
// Where the main window shows its message boxes: modal boxes in the program, a recorder in
// tests and benchmarks.

#include "manad/Observer.h"

#include <QString>

class QWidget;

namespace manad::app {

class WindowMessages {
public:
    virtual ~WindowMessages() = default;
    // Shows a message with its caption and icon and returns once the user has seen it.
    virtual void show(const QString& title, const QString& text, MessageIcon icon) = 0;
    // Asks a yes/no question; true for yes.
    virtual bool confirm(const QString& title, const QString& text) = 0;
};

// Modal message boxes over parent.
class MessageBoxes final : public WindowMessages {
public:
    explicit MessageBoxes(QWidget* parent) : m_parent(parent) {}
    void show(const QString& title, const QString& text, MessageIcon icon) override;
    bool confirm(const QString& title, const QString& text) override;

private:
    QWidget* m_parent;
};

}  // namespace manad::app
