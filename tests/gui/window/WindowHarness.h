#pragma once
// The main window on a demo installation, as the window tests drive it: one window as the
// program starts it, its message boxes and the error handler's recorded.
#include "app/RunController.h"
#include "app/SuiteConnection.h"
#include "app/TfrmPrincipalRER.h"
#include "app/WindowMessages.h"
#include "data/config/SuiteConfig.h"
#include "support/Command.h"
#include "support/firebird/TestDatabase.h"
#include "ui/AppException.h"
#include "ui/TEvGauge.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTreeWidget>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

namespace window_test {

using namespace manad;
using namespace manad::app;
namespace fs = std::filesystem;

struct Shown {
    QString title;
    QString text;
    MessageIcon icon;
    int openBoxes = 0;  // boxes already open when this one opened
};

// The window's message boxes, recorded. onShow runs while a box is "open" (as the user reads
// it); confirm answers with confirmAnswer and counts the questions.
class Recorder final : public WindowMessages {
public:
    explicit Recorder(std::vector<Shown>& shown) : m_shown(shown) {}
    void show(const QString& title, const QString& text, MessageIcon icon) override {
        m_shown.push_back({title, text, icon, m_open});
        ++m_open;
        if (onShow) onShow(m_shown.back());
        --m_open;
    }
    bool confirm(const QString&, const QString& text) override {
        ++questions;
        lastQuestion = text;
        return confirmAnswer;
    }

    std::function<void(const Shown&)> onShow;
    bool confirmAnswer = false;
    int questions = 0;
    QString lastQuestion;

private:
    std::vector<Shown>& m_shown;
    int m_open = 0;
};

// What the application's error handler shows, recorded.
class HandlerRecorder final : public manad::ui::AppExceptionPresenter {
public:
    explicit HandlerRecorder(std::vector<errors::UserMessage>& shown) : m_shown(shown) {}
    void show(const errors::UserMessage& message) override { m_shown.push_back(message); }

private:
    std::vector<errors::UserMessage>& m_shown;
};

inline std::string readFile(const fs::path& p) {
    std::ifstream f(p, std::ios::binary);
    std::ostringstream s;
    s << f.rdbuf();
    return s.str();
}

inline void writeFile(const fs::path& p, const std::string& text) {
    std::ofstream f(p, std::ios::binary | std::ios::trunc);
    f << text;
}

// One window on the installation, as the program starts it.
struct Harness {
    explicit Harness(const fs::path& folder, PrincipalOptions options = {}) {
        config::SuiteConfigOptions o;
        o.programFolder = folder.string();
        o.onIniFolderLookup = manad::ui::appExceptionInstaller();
        suite = std::make_unique<config::SuiteConfig>(o);
        connection = std::make_unique<SuiteConnection>(*suite, std::string());
        if (options.programFolder.isEmpty()) options.programFolder = QString::fromStdString(folder.string());
        options.usuario = options.usuario.isNull() ? QStringLiteral("maria") : options.usuario;
        window = std::make_unique<TfrmPrincipalRER>(*suite, *connection, options);
        auto messages = std::make_unique<Recorder>(shown);
        recorder = messages.get();
        window->setMessages(std::move(messages));
        window->show();
        window->activateWindow();
        (void)QTest::qWaitForWindowActive(window.get());
        if (manad::ui::TfrmAppException* handler = manad::ui::InstalaTratadorExcecoes())
            handler->setPresenter(std::make_unique<HandlerRecorder>(handled));
    }

    template <typename T>
    T* find(const char* name) const {
        return window->findChild<T*>(QString::fromLatin1(name));
    }
    QLineEdit* edit(const char* name) const { return find<QLineEdit>(name); }
    QPushButton* button(const char* name) const { return find<QPushButton>(name); }
    QComboBox* reference() const { return find<QComboBox>("cbMesRef"); }
    QTreeWidget* status() const { return find<QTreeWidget>("lstStatus"); }
    QString panel(int i) const {
        return find<QLabel>(qPrintable(QStringLiteral("pnlStatus%1").arg(i)))->text();
    }
    manad::ui::TEvGauge* gauge(const char* name) const { return find<manad::ui::TEvGauge>(name); }

    // Fills the run's fields and presses "Gerar Arquivos"; returns when the run is over.
    void run(int option, const QString& ibge, const fs::path& output, const QString& empresa = {}) {
        button("spGera")->click();
        find<QRadioButton>(qPrintable(QStringLiteral("OptManad%1").arg(option)))->setChecked(true);
        edit("edIBGE")->setText(ibge);
        edit("edCaminho")->setText(QString::fromStdString(output.string()));
        edit("edEmpresa")->setText(empresa);
        pressGenerate();
    }
    void pressGenerate() {
        button("btnGeraArq")->click();
        QTRY_VERIFY_WITH_TIMEOUT(!window->runController().running(), 120000);
    }

    // The window is idle again: gauges at 0, no register in the status caption (the file's
    // validation totals may be there), only "Gerar Arquivos" enabled.
    void expectIdle() const {
        QCOMPARE(gauge("GTodos")->progress(), 0);
        QCOMPARE(gauge("GParte")->progress(), 0);
        const QString status = find<QLabel>("lblStatus")->text();
        QVERIFY2(status.isEmpty() || status.startsWith(QStringLiteral("Validação do arquivo: ")),
                 qPrintable(status));
        QVERIFY(button("btnGeraArq")->isEnabled());
        QVERIFY(!button("BitParar")->isEnabled());
    }

    std::vector<Shown> shown;
    Recorder* recorder = nullptr;
    std::vector<errors::UserMessage> handled;
    std::unique_ptr<config::SuiteConfig> suite;
    std::unique_ptr<SuiteConnection> connection;
    std::unique_ptr<TfrmPrincipalRER> window;
};

// Clicks "Cancelar" through the GUI thread when a register starts, while the run waits.
class CancelAt final : public RunObserver {
public:
    CancelAt(QPushButton* button, std::string code) : m_button(button), m_code(std::move(code)) {}
    void registerStarted(const StatusRow& row) override {
        if (row.caption.rfind(m_code, 0) != 0) return;
        QMetaObject::invokeMethod(
            m_button, [b = m_button] { b->click(); }, Qt::BlockingQueuedConnection);
    }

private:
    QPushButton* m_button;
    std::string m_code;
};

// The register codes of a MANAD file, line by line.
inline std::vector<std::string> codesOf(const fs::path& file) {
    std::istringstream lines(readFile(file));
    std::string line;
    std::vector<std::string> codes;
    while (std::getline(lines, line)) codes.push_back(line.substr(0, 4));
    return codes;
}

// Runs f on the GUI thread when the register `code` starts, while the run waits for it.
class AtRegister final : public RunObserver {
public:
    AtRegister(QObject* context, std::string code, std::function<void()> f)
        : m_context(context), m_code(std::move(code)), m_f(std::move(f)) {}
    void registerStarted(const StatusRow& row) override {
        if (row.caption.rfind(m_code, 0) != 0) return;
        QMetaObject::invokeMethod(m_context, m_f, Qt::BlockingQueuedConnection);
    }

private:
    QObject* m_context;
    std::string m_code;
    std::function<void()> m_f;
};

// A demo installation of the exercise 2013 in a folder of its own, made by manad-gendb.
inline fs::path makeDemoInstallation(const std::string& name) {
    const fs::path folder = test::TestDatabase::workDir() / (name + "-" + std::to_string(::getpid()));
    fs::remove_all(folder);
    fs::create_directories(folder);
    const fs::path gendb = fs::path(MANAD_BINARY_DIR) / "tools" / "gendb" / "manad-gendb";
    const test::CommandResult r =
        test::runCommand(test::shellQuoted(gendb.string()) + " --year 2013 --scale demo --replace --folder " +
                         test::shellQuoted(folder.string()));
    if (r.exitCode != 0) return {};
    return folder;
}

// The remembered parameters' file of the installation in folder.
inline fs::path parametersFileOf(const fs::path& folder) {
    config::SuiteConfigOptions o;
    o.programFolder = folder.string();
    return config::SuiteConfig(o).RetornaCaminho("D") + "SRPPARAM.ini";
}

}  // namespace window_test
