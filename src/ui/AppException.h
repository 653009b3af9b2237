#pragma once
// The application's error handler: every error that leaves an operation of the window
// is translated into the suite's Portuguese message and shown, and a connection failure
// reopens the database data module's connection.

#include "data/errors/ErrorDescription.h"
#include "ui/AppExceptionPresenter.h"

#include <QObject>

#include <exception>
#include <functional>
#include <memory>

namespace manad::ui {

class TfrmAppException : public QObject {
    Q_OBJECT

public:
    // The handler, named "frmAppException", owned by owner (the application); it shows its
    // messages in modal message boxes until setPresenter says otherwise.
    explicit TfrmAppException(QObject* owner = nullptr);
    ~TfrmAppException() override;

    // Handles one error that no code caught: shows its message (or nothing when the
    // translation has none), then, after a connection failure, closes and reopens the
    // connection "Conexao" of the application's component "dm" when both exist. Never
    // throws: an error while reopening is handled here in turn, without another reopen.
    void AppException(QObject* sender, const std::exception_ptr& error) noexcept;

    // As AppException, for an error already described (e.g. an access violation).
    void handle(manad::errors::ErrorDescription error) noexcept;

    // Replaces where messages are shown (tests record them instead).
    void setPresenter(std::unique_ptr<AppExceptionPresenter> presenter);

    // Replaces the test for an attached debugger (default: the process's tracer).
    void setDebuggerProbe(std::function<bool()> probe);

private:
    void reconnect() noexcept;

    std::unique_ptr<AppExceptionPresenter> m_presenter;
    std::function<bool()> m_underDebugger;
    bool m_reopening = false;
};

// Creates the handler once, owned by the running application, which from then on sends
// it what escapes its event handling (see AppExceptionApplication); later calls return
// the same handler. Null when no application exists yet. Never throws but bad_alloc.
TfrmAppException* InstalaTratadorExcecoes();

// What the suite configuration runs at every lookup of its folder
// (SuiteConfigOptions::onIniFolderLookup): InstalaTratadorExcecoes.
std::function<void()> appExceptionInstaller();

// Whether a debugger is attached to this process (Linux: a tracer in /proc/self/status).
// Never throws.
bool appExceptionUnderDebugger() noexcept;

}  // namespace manad::ui
