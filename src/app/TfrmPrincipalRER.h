#pragma once
// The main window "Gerador de Arquivos - SRP": the run's parameters, the status list, the
// gauges and the buttons of a run. It shows what the engine reports and holds no run logic.

#include "app/RunController.h"
#include "app/WindowMessages.h"
#include "data/config/SuiteConfig.h"
#include "front/IniParameterStore.h"

#include <QMainWindow>
#include <QTimer>

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

class QButtonGroup;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPlainTextEdit;
class QPushButton;

namespace manad::ui {
class TEvDateEdit;
class TEvGauge;
class TEvXPStyle;
}  // namespace manad::ui

namespace manad::app {

class StatusList;
class SuiteConnection;

// What the window is started with.
struct PrincipalOptions {
    // The user name the suite passes (the second command-line argument).
    QString usuario;
    // The suite's module file whose date goes into the caption, in the program's folder.
    QString moduleFileName = QStringLiteral("SRP_TALU8.exe");
    // The program's folder ("" : the running executable's).
    QString programFolder;
};

class TfrmPrincipalRER : public QMainWindow {
    Q_OBJECT

public:
    // config and connection must outlive the window; messages are shown in modal boxes
    // until setMessages says otherwise.
    TfrmPrincipalRER(const config::SuiteConfig& config, SuiteConnection& connection, PrincipalOptions options,
                     QWidget* parent = nullptr);
    ~TfrmPrincipalRER() override;

    // Replaces where message boxes go (tests and benchmarks record them).
    void setMessages(std::unique_ptr<WindowMessages> messages);
    // The run's controller (its signals tell a run's progress to whoever watches).
    RunController& runController() { return *m_runs; }
    // The exercise year in use (CADCLI.MEXER once the window was shown).
    const QString& Mexer() const { return m_mexer; }

    // Shows the window maximised and runs the application until it ends; returns the exit
    // status. When start-up already asked to end (the database could not be opened), returns
    // at once, once its messages were closed.
    int exec();
    // Whether the application was asked to end, and with which exit status.
    bool endRequested() const { return m_endRequested; }
    int exitCode() const { return m_exitCode; }
    // Ends the application: a run in progress is cancelled as "Cancelar" does and the
    // application exits with status code once it has stopped (and no box is open).
    void endApplication(int code);
    // A signal from outside (SIGTERM, SIGINT, SIGHUP): open boxes close unanswered, the run
    // is cancelled at its next register, then the application exits with status 0.
    void endBySignal();

    // The handlers, public for the program's own callers.
    void FormShow();
    void SpGeraClick();
    // "Abrir Arquivo MANAD...": any MANAD file in the register viewer, a window of its own.
    void SpAbrirManadClick();
    // Picks any MANAD file and shows its validation reports in the print preview.
    void SpValidarClick();
    void BtnGeraArqClick();
    void BitPararClick();
    void BtnVisualizarClick();
    void EdEmpresaExit();
    void BtnEntidadeClick();
    void BtnAbrirClick();
    // "..." of the payroll field: a payroll system's MANAD file whose block K goes into ours.
    void BtnBlocoKClick();
    void SpeedButton1Click();
    void CbMesRefChange();

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void buildControls();
    QWidget* buildBanner();
    QWidget* buildLeftBar();
    QWidget* buildWorkArea();
    void connectRun();
    void onConnectionPrepared(const QString& year, bool found, bool inUse);
    void onRunEnded(const RunEnd& end);
    void exitWhenStopped();
    void afterNotice(std::function<void()> action);
    void setMinimumToFit();
    struct GaugeValue {
        int position = 0;
        int maximum = 0;  // 0: keep the gauge's maximum
    };
    void showGauges(GaugeValue part, GaugeValue all);
    void applyGauges();
    void restoreIdle();
    void showValidationTotals();
    void focusFor(Focus focus);
    std::optional<QString> entityName(const QString& code);
    RunInputs inputs() const;
    // Remembers the payroll field and checks its file before the run (the command's
    // refusals; block K errors are a question). False when the run must not start.
    bool acceptPayroll(const RunInputs& in);

    const config::SuiteConfig& m_config;
    SuiteConnection& m_connection;
    PrincipalOptions m_options;
    front::IniParameterStore m_parameters;
    std::unique_ptr<WindowMessages> m_messages;
    std::unique_ptr<RunController> m_runs;
    QString m_mexer;
    QString m_validationTotals;  // of the last run's file, "" when clean or not validated
    QString m_runPayroll;        // the payroll file the run about to start merges, "" for none
    bool m_shown = false;
    struct {
        GaugeValue part;
        GaugeValue all;
    } m_pending;
    QTimer m_gaugeTimer;
    QTimer m_exitTimer;
    bool m_endRequested = false;
    bool m_endBySignal = false;  // a box that refuses to close does not hold the end
    int m_exitCode = 0;
    int m_noticesOpen = 0;
    std::vector<std::function<void()>> m_afterNotice;

    QLabel* lblVersao = nullptr;
    QPushButton* SpeedButton1 = nullptr;
    QPushButton* spGera = nullptr;
    QPushButton* spAbrirManad = nullptr;
    QPushButton* spValidar = nullptr;
    QWidget* rzBase = nullptr;
    QComboBox* cbMesRef = nullptr;
    QGroupBox* grpPeriodo = nullptr;
    ui::TEvDateEdit* evDataIni = nullptr;
    ui::TEvDateEdit* evDataFim = nullptr;
    QLineEdit* edCaminho = nullptr;
    QPushButton* btnAbrir = nullptr;
    QLineEdit* edIBGE = nullptr;
    QLineEdit* edEmpresa = nullptr;
    QPushButton* btnEntidade = nullptr;
    QLabel* lblNome = nullptr;
    QGroupBox* OptManad = nullptr;
    QButtonGroup* optItems = nullptr;
    QGroupBox* grpBlocoK = nullptr;
    QLineEdit* edBlocoK = nullptr;
    QPushButton* btnBlocoK = nullptr;
    QLabel* lblStatus = nullptr;
    StatusList* lstStatus = nullptr;
    QPlainTextEdit* mmErros = nullptr;
    QListWidget* lstContador = nullptr;
    ui::TEvGauge* GTodos = nullptr;
    ui::TEvGauge* GParte = nullptr;
    QPushButton* btnGeraArq = nullptr;
    QPushButton* BitParar = nullptr;
    QPushButton* btnVisualizar = nullptr;
    QLabel* pnlStatus[4] = {};
    ui::TEvXPStyle* xpStyle = nullptr;
};

}  // namespace manad::app
