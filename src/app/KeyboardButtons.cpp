#include "app/KeyboardButtons.h"

#include <QAbstractButton>
#include <QCoreApplication>
#include <QKeyEvent>

namespace manad::app {
namespace {

class EnterPresses final : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() != QEvent::KeyPress) return false;
        auto* key = static_cast<QKeyEvent*>(event);
        if (key->key() != Qt::Key_Return && key->key() != Qt::Key_Enter) return false;
        if ((key->modifiers() & ~Qt::KeypadModifier) != Qt::NoModifier) return false;
        auto* button = qobject_cast<QAbstractButton*>(watched);
        if (!button || !button->isEnabled()) return false;
        button->click();
        return true;
    }
};

}  // namespace

void pressOnEnter(QAbstractButton* button) {
    static EnterPresses* filter = new EnterPresses(QCoreApplication::instance());
    button->installEventFilter(filter);
}

}  // namespace manad::app
