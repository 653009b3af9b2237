#pragma once
// The application object of the window: errors that escape an event handler end at its
// event dispatch instead of ending the program.

#include <QApplication>

namespace manad::ui {

class AppExceptionApplication : public QApplication {
    Q_OBJECT

public:
    AppExceptionApplication(int& argc, char** argv);

    // Dispatches the event; an error thrown while handling it goes to the installed error
    // handler (InstalaTratadorExcecoes), or before its installation is written to the
    // standard error output. Either way the event loop goes on. Never throws.
    bool notify(QObject* receiver, QEvent* event) override;
};

}  // namespace manad::ui
