#include "app/TfrmPrincipalRER.h"

#include "app/EndSignals.h"
#include "app/KeyboardButtons.h"
#include "app/StatusList.h"
#include "app/SuiteConnection.h"
#include "app/dialogs/FileDialogs.h"
#include "app/dialogs/TFrmErros.h"
#include "app/dialogs/TFrmPesquisaEmpresa.h"
#include "app/dialogs/ValidationPreview.h"
#include "app/viewer/ManadViewer.h"
#include "data/connection/BeforeConnect.h"
#include "front/Entities.h"
#include "front/InstallationSettings.h"
#include "front/SuiteDatabase.h"
#include "front/SuiteFiles.h"
#include "manad/Encoding.h"
#include "manad/Fields.h"
#include "manad/Period.h"
#include "manad/Text.h"
#include "manad/merge/PayrollMerge.h"
#include "ui/AppException.h"
#include "ui/TEvDateEdit.h"
#include "ui/TEvGauge.h"
#include "ui/TEvXPStyle.h"

#include <QApplication>
#include <QButtonGroup>
#include <QCloseEvent>
#include <QComboBox>
#include <QCoreApplication>
#include <QDateTime>
#include <QFileDialog>
#include <QFileInfo>
#include <QFocusEvent>
#include <QGroupBox>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStatusBar>
#include <QThread>
#include <QTimer>

#include <cstdio>
#include <filesystem>

namespace manad::app {
namespace {

QString fromUtf8(std::string_view text) {
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

std::string toUtf8(const QString& text) {
    return text.toStdString();
}

const QString kAtencao = QStringLiteral("Atenção");

// While a register's rows are still being read its row count is unknown: the part gauge
// moves against this many lines more than written so far, so it advances with every
// report and reaches its end only when the register does.
constexpr qulonglong kLinesAhead = 16384;

// Puts the payroll's block K into the file the run wrote, on the run's thread; adds to the
// closing message what was merged, or why not. The merged file's validation replaces the run's.
void mergePayroll(RunEnd& end, std::optional<ValidationTotals>& totals, const std::string& saida,
                  const std::string& folha) {
    if (end.outcome == Outcome::Cancelled) {
        end.message += "\n\nO bloco K da folha não foi juntado: a geração não terminou.";
        return;
    }
    if (end.outcome != Outcome::Success && end.outcome != Outcome::WithErrors &&
        end.outcome != Outcome::NothingExported)
        return;
    try {
        const merge::MergedPayroll merged = merge::mergeIntoWritten(saida, folha);
        end.message += "\n";
        for (const std::string& line : merge::mergedPayrollLines(merged)) end.message += "\n" + line;
        totals = ValidationTotals{merged.errors, merged.warnings};
        if (merged.errors && end.icon == MessageIcon::Information) end.icon = MessageIcon::Warning;
    } catch (const merge::MergeRefused& e) {
        end.message += "\n\nRecusado: " + std::string(e.what()) + "\nO arquivo " + saida +
                       " ficou como foi gerado, sem o bloco K da folha.";
        end.icon = MessageIcon::Warning;
    } catch (const std::exception& e) {
        end.message += "\n\nErro ao juntar o bloco K da folha: " + std::string(e.what()) + "\nO arquivo " +
                       saida + " ficou como foi gerado.";
        end.icon = MessageIcon::Warning;
    }
}

}  // namespace

TfrmPrincipalRER::TfrmPrincipalRER(const config::SuiteConfig& config, SuiteConnection& connection,
                                   PrincipalOptions options, QWidget* parent)
    : QMainWindow(parent),
      m_config(config),
      m_connection(connection),
      m_options(std::move(options)),
      m_parameters(config),
      m_messages(std::make_unique<MessageBoxes>(this)),
      m_runs(std::make_unique<RunController>(connection.runConnection(), m_parameters)) {
    setObjectName(QStringLiteral("frmPrincipalRER"));
    setWindowTitle(QStringLiteral("Gerador de Arquivos - Secretaria da Receita Previdenciária"));
    setFont(QFont(QStringLiteral("Tahoma"), 8));
    QPalette beige = palette();
    beige.setColor(QPalette::Window, QColor(236, 233, 216));
    setPalette(beige);
    setAutoFillBackground(true);
    buildControls();
    connectRun();
    m_gaugeTimer.setSingleShot(true);
    m_gaugeTimer.setInterval(50);
    connect(&m_gaugeTimer, &QTimer::timeout, this, &TfrmPrincipalRER::applyGauges);
    m_exitTimer.setInterval(50);
    connect(&m_exitTimer, &QTimer::timeout, this, &TfrmPrincipalRER::exitWhenStopped);
    xpStyle = new ui::TEvXPStyle(this);
    xpStyle->InitControls(this);
    for (QPushButton* b : findChildren<QPushButton*>()) pressOnEnter(b);
    setMinimumToFit();

    // A connect may happen on the run's thread (a reconnection): the window hears of it on its own.
    m_connection.setPreparedListener([this](const ConnectionPrepared& prepared) {
        QMetaObject::invokeMethod(
            this,
            [this, year = fromCp1252(prepared.year), found = prepared.databaseFound,
             inUse = prepared.databaseInUse] {
                onConnectionPrepared(QString::fromStdString(year), found, inUse);
            },
            Qt::AutoConnection);
    });
}

TfrmPrincipalRER::~TfrmPrincipalRER() {
    // The run may still connect (and call the listener) until its worker is gone.
    m_runs.reset();
    m_connection.setPreparedListener({});
}

void TfrmPrincipalRER::setMinimumToFit() {
    // The working area counts though it stays hidden until "Gerar MANAD": once shown, every
    // control and its text must fit, and the status bar's panels side by side.
    const bool hidden = rzBase->isHidden();
    rzBase->setVisible(true);  // the window is not shown yet: this only counts it in
    layout()->invalidate();
    layout()->activate();
    const QSize fit = minimumSizeHint().expandedTo(statusBar()->minimumSizeHint());
    rzBase->setVisible(!hidden);
    layout()->invalidate();
    setMinimumSize(fit);
    resize(fit);
}

void TfrmPrincipalRER::setMessages(std::unique_ptr<WindowMessages> messages) {
    m_messages = std::move(messages);
}

void TfrmPrincipalRER::showEvent(QShowEvent* event) {
    QMainWindow::showEvent(event);
    if (m_shown) return;
    m_shown = true;
    FormShow();
}

int TfrmPrincipalRER::exec() {
    showMaximized();
    // Start-up may have told the user that the database cannot be opened: the application
    // ends once those messages were closed, before its event loop ever starts.
    if (m_endRequested) return m_exitCode;
    return QApplication::exec();
}

void TfrmPrincipalRER::endApplication(int code) {
    if (!m_endRequested) {
        m_endRequested = true;
        m_exitCode = code;
    }
    m_runs->cancel();
    if (!m_exitTimer.isActive()) m_exitTimer.start();
}

void TfrmPrincipalRER::exitWhenStopped() {
    // The run stops at its next register; a box still open is the user's to close; before
    // the event loop runs, exec() sees the request itself.
    if (m_runs->running() || QThread::currentThread()->loopLevel() == 0) return;
    if (QApplication::activeModalWidget() && !m_endBySignal) return;
    m_exitTimer.stop();
    QCoreApplication::exit(m_exitCode);
}

void TfrmPrincipalRER::endBySignal() {
    // Nobody may be there to answer: boxes close, and none opens from now on.
    const bool first = !m_endRequested;
    m_endBySignal = true;
    endApplication(0);
    for (int guard = 0; guard < 16; ++guard) {
        QWidget* box = QApplication::activeModalWidget();
        if (!box) break;
        box->close();
    }
    if (first) EndSignals::install();
}

void TfrmPrincipalRER::closeEvent(QCloseEvent* event) {
    if (m_endRequested || !m_runs->running()) {
        QMainWindow::closeEvent(event);
        return;
    }
    // The title bar's X during a run: the same question as "Sair"; the window goes only when
    // the run has stopped.
    event->ignore();
    SpeedButton1Click();
}

void TfrmPrincipalRER::FormShow() {
    const QString folder =
        m_options.programFolder.isEmpty() ? QCoreApplication::applicationDirPath() : m_options.programFolder;
    const QString version = fromUtf8(VersaoExe());
    const QFileInfo module(folder + QLatin1Char('/') + m_options.moduleFileName);
    if (module.exists()) {
        setWindowTitle(QStringLiteral("Gerador de Arquivos - SRP - Atualizado dia ") +
                       module.lastModified().toString(QStringLiteral("dd/MM/yyyy hh:mm:ss")) +
                       QStringLiteral("   Versão : ") + version);
    }
    pnlStatus[2]->setText(QStringLiteral("Versão : ") + version);
    pnlStatus[3]->setText(QStringLiteral("Usuário: ") + m_options.usuario);

    const front::Installation installation = front::readInstallation(m_connection.Conexao());
    m_mexer = fromUtf8(fromCp1252(installation.mexer));
    pnlStatus[1]->setText(fromUtf8(fromCp1252(installation.name)));

    const RememberedParameters remembered = m_parameters.load();
    edEmpresa->setText(fromUtf8(remembered.empresa));
    lblNome->setText(fromUtf8(remembered.nome));
    edCaminho->setText(fromUtf8(remembered.caminho));
    edIBGE->setText(fromUtf8(remembered.ibge));
    edBlocoK->setText(fromUtf8(m_parameters.loadPayrollFile()));

    const QSignalBlocker quiet(cbMesRef);
    cbMesRef->setCurrentIndex(0);
    spGera->setFocus();
}

void TfrmPrincipalRER::onConnectionPrepared(const QString& year, bool found, bool inUse) {
    m_mexer = year;
    pnlStatus[0]->setText(year);
    if (found) return;
    // The end is asked first: the connect's own error follows through the error handler,
    // and the application ends once both boxes are closed.
    endApplication(1);
    m_messages->show(
        fromUtf8(connection::kDatabaseNotFoundCaption),
        fromUtf8(inUse ? connection::kDatabaseInUseMessage : connection::kDatabaseNotFoundMessage),
        MessageIcon::Error);
}

void TfrmPrincipalRER::SpGeraClick() {
    rzBase->show();
}

void TfrmPrincipalRER::SpAbrirManadClick() {
    // Near the last file written, where the user is most likely to look.
    const QString path = chooseManadFile(this, QStringLiteral("Abrir Arquivo MANAD"), edCaminho->text());
    if (path.isEmpty()) return;
    auto* viewer = new app::ManadViewer;
    viewer->setAttribute(Qt::WA_DeleteOnClose);
    if (!viewer->openFile(path)) {
        delete viewer;
        return;
    }
    viewer->show();
}

void TfrmPrincipalRER::SpValidarClick() {
    const QString path = chooseManadFile(this, QStringLiteral("Validar Arquivo MANAD"), edCaminho->text());
    if (path.isEmpty()) return;
    // Off while the file is read, so that a second click cannot start a second validation.
    spValidar->setEnabled(false);
    validateAndPreview(this, path);
    spValidar->setEnabled(true);
}

void TfrmPrincipalRER::CbMesRefChange() {
    const QString code = cbMesRef->currentText().left(2);
    if (code == QStringLiteral("--")) {
        evDataIni->setDateValue(0);
        evDataFim->setDateValue(0);
        return;
    }
    // A year that is not four digits shows no period; the run refuses it with its own message.
    try {
        const ReferencePeriod period = periodOf(toUtf8(code), toUtf8(m_mexer));
        evDataIni->setDateValue(period.dataInicial.days);
        evDataFim->setDateValue(period.dataFinal.days);
    } catch (const PeriodError&) {
    }
}

RunInputs TfrmPrincipalRER::inputs() const {
    RunInputs in;
    in.option = optItems->checkedId();
    in.referencia = cbMesRef->currentIndex() < 0 ? std::string() : toUtf8(cbMesRef->currentText());
    in.ibge = toUtf8(edIBGE->text());
    in.caminho = toUtf8(edCaminho->text());
    in.empresa = toUtf8(edEmpresa->text());
    in.nome = toUtf8(lblNome->text());
    in.mexer = toUtf8(m_mexer);
    // The output may replace none of the suite's own files, as the command's may not.
    in.protectedFiles = front::suiteFiles(m_config, m_connection.database());
    return in;
}

void TfrmPrincipalRER::BtnGeraArqClick() {
    if (m_runs->running() || m_endRequested) return;
    // First, so that a configuration error leaves the window as it was.
    const RunInputs runInputs = inputs();
    if (!acceptPayroll(runInputs)) return;
    lstStatus->clear();
    mmErros->clear();
    lstContador->clear();
    BitParar->setEnabled(true);
    // The pressed button goes out of reach: the keyboard stays on the run, never on "Sair".
    BitParar->setFocus();
    btnGeraArq->setEnabled(false);
    m_pending.part.position = 0;
    applyGauges();
    lblStatus->clear();
    lblStatus->setAccessibleDescription(QStringLiteral("Registro em andamento"));
    m_validationTotals.clear();
    btnVisualizar->hide();

    std::vector<std::string> warnings;
    EngineSettings settings = front::installationSettings(m_config, &warnings);
    for (const auto& w : warnings) std::fprintf(stderr, "MANAD.INI: %s\n", w.c_str());
    RunController::AfterRun afterRun;
    if (!m_runPayroll.isEmpty()) {
        afterRun = [saida = runInputs.caminho, folha = toUtf8(m_runPayroll)](
                       RunEnd& end, std::optional<ValidationTotals>& totals) {
            mergePayroll(end, totals, saida, folha);
        };
        m_runPayroll.clear();
    }
    m_runs->start(runInputs, std::move(settings), std::move(afterRun));
}

void TfrmPrincipalRER::BitPararClick() {
    m_runs->cancel();
}

void TfrmPrincipalRER::connectRun() {
    RunController* runs = m_runs.get();
    connect(runs, &RunController::runStarted, this, [this] {
        // The run's connection may have just loaded the client library, which takes the end
        // signals for itself.
        EndSignals::install();
        lstStatus->clear();
        mmErros->clear();
        lstContador->clear();
    });
    connect(runs, &RunController::registerStarted, this, [this](const StatusRow& row) {
        lblStatus->setText(fromUtf8(row.caption));
        lstStatus->addStarted(row);
        showGauges({0, m_pending.part.maximum}, m_pending.all);
    });
    connect(runs, &RunController::registerEnded, this, [this](const StatusRow& row, const QString& entry) {
        lstStatus->finishCurrent(row);
        lstContador->addItem(entry);
    });
    connect(runs, &RunController::registerRevised, this, [this](qulonglong index, const StatusRow& row) {
        lstStatus->reviseRow(static_cast<int>(std::min<qulonglong>(index, INT_MAX)), row);
    });
    connect(runs, &RunController::validated, this, [this](qulonglong errors, qulonglong warnings) {
        // Told as the command tells it, once the run is over; a clean file adds nothing.
        m_validationTotals =
            (errors == 0 && warnings == 0)
                ? QString()
                : QStringLiteral("Validação do arquivo: %1 erro(s), %2 aviso(s)").arg(errors).arg(warnings);
    });
    connect(runs, &RunController::logLinesAdded, this,
            [this](const QStringList& lines) { mmErros->appendPlainText(lines.join(QLatin1Char('\n'))); });
    connect(runs, &RunController::registerProgress, this, [this](qulonglong position, qulonglong maximum) {
        if (maximum == 0) {
            if (position == 0) return;
            maximum = position + kLinesAhead;  // rows still being read: their count is unknown
        }
        showGauges({static_cast<int>(std::min<qulonglong>(position, INT_MAX)),
                    static_cast<int>(std::min<qulonglong>(maximum, INT_MAX))},
                   m_pending.all);
    });
    connect(runs, &RunController::runProgress, this, [this](qulonglong position, qulonglong maximum) {
        showGauges(m_pending.part, {static_cast<int>(position),
                                    maximum > 0 ? static_cast<int>(maximum) : m_pending.all.maximum});
    });
    // The run goes on behind a warning, but whatever it has to say at its end waits until the
    // warning is closed: one box at a time.
    connect(runs, &RunController::notice, this, [this](const QString& text) {
        if (m_endRequested) return;
        ++m_noticesOpen;
        m_messages->show(kAtencao, text, MessageIcon::Warning);
        if (--m_noticesOpen > 0) return;
        const auto waiting = std::move(m_afterNotice);
        m_afterNotice.clear();
        for (const auto& action : waiting) action();
    });
    connect(runs, &RunController::runEnded, this,
            [this](const RunEnd& end) { afterNotice([this, end] { onRunEnded(end); }); });
    connect(runs, &RunController::runFailed, this, [this](const std::exception_ptr& error) {
        afterNotice([this, error] {
            if (m_endRequested) return;
            if (ui::TfrmAppException* handler = ui::InstalaTratadorExcecoes())
                handler->AppException(this, error);
            btnGeraArq->setFocus();
        });
    });
}

void TfrmPrincipalRER::afterNotice(std::function<void()> action) {
    if (m_noticesOpen > 0) {
        m_afterNotice.push_back(std::move(action));
    } else {
        action();
    }
}

bool TfrmPrincipalRER::acceptPayroll(const RunInputs& in) {
    m_runPayroll.clear();
    const QString folha = edBlocoK->text().trimmed();
    // Remembered as the field stands (emptied too) when the run accepts its inputs and saves
    // the other fields; the run saves them on its own thread, after this.
    m_parameters.setPayrollFile(toUtf8(folha));
    if (folha.isEmpty() || in.option == 2) return true;
    const std::string path = toUtf8(folha);
    auto refuse = [this](const QString& text) {
        m_messages->show(kAtencao, text, MessageIcon::Warning);
        edBlocoK->setFocus();
        return false;
    };
    // The run would write its file over the payroll before the merge reads it.
    std::error_code ec;
    if (std::filesystem::equivalent(path, in.caminho, ec)) {
        return refuse(
            QStringLiteral("Os caminhos do arquivo MANAD (Arquivo) e do arquivo da folha de pagamento "
                           "(Bloco K) indicam o mesmo arquivo: \"%1\". Informe arquivos diferentes!")
                .arg(folha));
    }
    merge::PayrollFindings found;
    try {
        found = merge::payrollFindings(path);
    } catch (const std::exception& e) {
        return refuse(QStringLiteral("Recusado: ") + fromUtf8(e.what()));
    }
    if (found.errors) {
        // A box of a few hundred lines would not fit the screen: the first ones tell enough.
        constexpr int kShownLines = 21;
        QStringList lines = fromUtf8(merge::payrollFindingsText(path, found)).split(QLatin1Char('\n'));
        if (!lines.isEmpty() && lines.back().isEmpty()) lines.removeLast();
        if (lines.size() > kShownLines) {
            const qsizetype rest = lines.size() - kShownLines;
            lines.resize(kShownLines);
            lines.append(QStringLiteral("  ... e mais %1 achado(s)").arg(rest));
        }
        const QString question = lines.join(QLatin1Char('\n')) +
                                 QStringLiteral("\n\nJuntar assim mesmo o bloco K desta folha ao arquivo?");
        if (!m_messages->confirm(QStringLiteral("Confirmação"), question)) {
            edBlocoK->setFocus();
            return false;
        }
    }
    m_runPayroll = folha;
    return true;
}

void TfrmPrincipalRER::onRunEnded(const RunEnd& runEnd) {
    // A failure is told once, by the application's error handler (runFailed), in its own
    // words; a window that is ending says nothing more.
    if (runEnd.outcome == Outcome::Failed || m_endRequested) {
        restoreIdle();
        btnGeraArq->setFocus();
        return;
    }
    const RunEnd& end = runEnd;
    if (end.outcome == Outcome::WithErrors) btnVisualizar->show();
    m_messages->show(fromUtf8(end.title), fromUtf8(end.message), end.icon);
    restoreIdle();
    showValidationTotals();
    if (end.focus != Focus::None) {
        focusFor(end.focus);
    } else if (end.outcome == Outcome::WithErrors) {
        btnVisualizar->setFocus();
    } else {
        btnGeraArq->setFocus();
    }
}

void TfrmPrincipalRER::showGauges(GaugeValue part, GaugeValue all) {
    m_pending = {part, all};
    // The gauges paint at once when set; a run's quick registers would make the window paint
    // for each of them, so they take their values at most every 50 ms.
    if (!m_gaugeTimer.isActive()) m_gaugeTimer.start();
}

void TfrmPrincipalRER::applyGauges() {
    if (m_pending.part.maximum > 0) GParte->setMaxValue(m_pending.part.maximum);
    GParte->setProgress(m_pending.part.position);
    if (m_pending.all.maximum > 0) GTodos->setMaxValue(m_pending.all.maximum);
    GTodos->setProgress(m_pending.all.position);
}

void TfrmPrincipalRER::restoreIdle() {
    m_gaugeTimer.stop();
    m_pending = {{0, m_pending.part.maximum}, {0, m_pending.all.maximum}};
    applyGauges();
    lblStatus->clear();
    lblStatus->setAccessibleDescription(QStringLiteral("Registro em andamento"));
    btnGeraArq->setEnabled(true);
    BitParar->setEnabled(false);
    btnVisualizar->setEnabled(true);
}

void TfrmPrincipalRER::showValidationTotals() {
    if (m_validationTotals.isEmpty()) return;
    // The label tells the register being written during a run, the file's validation after it.
    lblStatus->setText(m_validationTotals);
    lblStatus->setAccessibleDescription(QStringLiteral("Validação do arquivo"));
}

void TfrmPrincipalRER::focusFor(Focus focus) {
    switch (focus) {
        case Focus::Reference:
            cbMesRef->setFocus();
            break;
        case Focus::IbgeCode:
            edIBGE->setFocus();
            break;
        case Focus::OutputFile:
            btnAbrir->setFocus();
            break;
        case Focus::Entity:
            edEmpresa->setFocus();
            break;
        case Focus::None:
            break;
    }
}

void TfrmPrincipalRER::BtnVisualizarClick() {
    TFrmErros report(m_connection.Conexao(), m_mexer, this);
    report.setLogText(mmErros->toPlainText());
    report.setOutputFile(edCaminho->text());
    report.exec();
}

bool TfrmPrincipalRER::eventFilter(QObject* watched, QEvent* event) {
    if (watched == edEmpresa && event->type() == QEvent::FocusOut) {
        // Leaving the field, not the window: a dialog or another application taking the focus
        // is no exit.
        const Qt::FocusReason reason = static_cast<QFocusEvent*>(event)->reason();
        if (reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason) EdEmpresaExit();
    }
    return QMainWindow::eventFilter(watched, event);
}

std::optional<QString> TfrmPrincipalRER::entityName(const QString& code) {
    const auto entity = front::findEntity(m_connection.Conexao(), toUtf8(code));
    if (!entity) return std::nullopt;
    return fromUtf8(fromCp1252(entity->nome));
}

void TfrmPrincipalRER::EdEmpresaExit() {
    if (edEmpresa->text().trimmed().isEmpty()) {
        lblNome->clear();
        return;
    }
    if (const auto nome = entityName(edEmpresa->text())) {
        lblNome->setText(*nome);
    } else {
        BtnEntidadeClick();
    }
}

void TfrmPrincipalRER::BtnEntidadeClick() {
    TFrmPesquisaEmpresa search(m_connection.Conexao(), this);
    if (search.exec() == QDialog::Accepted) {
        edEmpresa->setText(search.empresa());
        lblNome->setText(search.nome());
    }
    edEmpresa->setFocus();
}

void TfrmPrincipalRER::BtnAbrirClick() {
    QFileDialog dialog(this, QStringLiteral("Salvando Arquivo Texto"), startFolderNear(edCaminho->text()),
                       QStringLiteral("Arquivos Texto (*.txt);;Todos os Arquivos (*)"));
    dialog.setObjectName(QStringLiteral("dlgSalvarTexto"));
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setDefaultSuffix(QStringLiteral("txt"));
    if (const QFileInfo current(edCaminho->text()); !edCaminho->text().isEmpty() && !current.isDir())
        dialog.selectFile(current.fileName());
    makeReadable(dialog);
    if (dialog.exec() == QDialog::Accepted && !dialog.selectedFiles().isEmpty())
        edCaminho->setText(dialog.selectedFiles().constFirst());
}

void TfrmPrincipalRER::BtnBlocoKClick() {
    // Near the payroll chosen last, else where our own file goes.
    const QString near = edBlocoK->text().isEmpty() ? edCaminho->text() : edBlocoK->text();
    const QString path =
        chooseManadFile(this, QStringLiteral("Arquivo MANAD da Folha de Pagamento (Bloco K)"), near);
    if (!path.isEmpty()) edBlocoK->setText(path);
    edBlocoK->setFocus();
}

void TfrmPrincipalRER::SpeedButton1Click() {
    if (m_messages->confirm(QStringLiteral("Confirmação"),
                            QStringLiteral("Deseja Realmente Fechar o Módulo?")))
        endApplication(0);
}

}  // namespace manad::app
