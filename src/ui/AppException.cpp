#include "ui/AppException.h"

#include "data/errors/DescribeException.h"
#include "data/errors/TranslateError.h"
#include "ui/AppExceptionComponents.h"

#include <QCoreApplication>
#include <QThread>

#include <fstream>
#include <string>

namespace manad::ui {

namespace {

constexpr const char* kHandlerName = "frmAppException";

}  // namespace

TfrmAppException::TfrmAppException(QObject* owner)
    : QObject(owner),
      m_presenter(std::make_unique<AppExceptionMessageBox>()),
      m_underDebugger(appExceptionUnderDebugger) {
    setObjectName(QString::fromLatin1(kHandlerName));
}

TfrmAppException::~TfrmAppException() = default;

void TfrmAppException::setPresenter(std::unique_ptr<AppExceptionPresenter> presenter) {
    m_presenter = std::move(presenter);
}

void TfrmAppException::setDebuggerProbe(std::function<bool()> probe) {
    m_underDebugger = std::move(probe);
}

void TfrmAppException::AppException(QObject*, const std::exception_ptr& error) noexcept {
    try {
        handle(manad::errors::describeException(error));
    } catch (...) {
        // Out of memory while describing: there is nothing sensible left to show.
    }
}

void TfrmAppException::handle(manad::errors::ErrorDescription error) noexcept {
    try {
        if (error.kind == manad::errors::ErrorKind::AccessViolation && m_underDebugger)
            error.underDebugger = m_underDebugger();
        const auto message = manad::errors::translateError(error);
        if (!message) return;
        if (m_presenter) m_presenter->show(*message);
        if (message->reconnect) reconnect();
    } catch (...) {
    }
}

void TfrmAppException::reconnect() noexcept {
    // A server still down makes the reopen fail with another connection failure; that one
    // is shown but reopens nothing, or the user would face one box after another.
    if (m_reopening) return;
    QCoreApplication* app = QCoreApplication::instance();
    if (!app) return;
    auto* dm = app->findChild<QObject*>(QStringLiteral("dm"), Qt::FindDirectChildrenOnly);
    if (!dm) return;
    auto* conexao =
        dm->findChild<ConnectionComponent*>(QStringLiteral("Conexao"), Qt::FindDirectChildrenOnly);
    if (!conexao) return;
    m_reopening = true;
    try {
        conexao->reopen();
    } catch (...) {
        AppException(conexao, std::current_exception());
    }
    m_reopening = false;
}

TfrmAppException* InstalaTratadorExcecoes() {
    QCoreApplication* app = QCoreApplication::instance();
    if (!app) return nullptr;
    if (auto* existing =
            app->findChild<TfrmAppException*>(QString::fromLatin1(kHandlerName), Qt::FindDirectChildrenOnly))
        return existing;
    return new TfrmAppException(app);
}

std::function<void()> appExceptionInstaller() {
    // The configuration is also read on worker threads (a run reconnecting); the handler is an
    // object of the application's thread and is made there only.
    return [] {
        const QCoreApplication* app = QCoreApplication::instance();
        if (app && QThread::currentThread() == app->thread()) InstalaTratadorExcecoes();
    };
}

bool appExceptionUnderDebugger() noexcept {
    try {
        std::ifstream status("/proc/self/status");
        std::string line;
        while (std::getline(status, line)) {
            if (line.rfind("TracerPid:", 0) == 0) return std::stol(line.substr(10)) != 0;
        }
    } catch (...) {
    }
    return false;
}

}  // namespace manad::ui
