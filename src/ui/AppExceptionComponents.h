#pragma once
// The database data module as the application's error handler finds it: a child of the
// application named "dm" holding a child named "Conexao", the connection to reopen after
// a network failure. The data module itself links no Qt; the program wires these to it.

#include <QObject>

#include <functional>

namespace manad::ui {

// The data module's connection: closing and opening it (opening runs its before-connect).
class ConnectionComponent : public QObject {
    Q_OBJECT

public:
    // Named "Conexao", owned by the data module's component. close must not throw; open
    // throws what the connection throws.
    ConnectionComponent(QObject* dataModule, std::function<void()> close, std::function<void()> open);

    // Closes the connection and opens it again. Throws what opening throws.
    void reopen();

private:
    std::function<void()> m_close;
    std::function<void()> m_open;
};

// The data module, named "dm" and owned by the application (or by parent).
class DataModuleComponent : public QObject {
    Q_OBJECT

public:
    explicit DataModuleComponent(QObject* parent);
};

}  // namespace manad::ui
