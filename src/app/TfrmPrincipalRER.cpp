#include "app/TfrmPrincipalRER.h"
#include "common/Text.h"

#include "app/StatusList.h"
#include "app/SuiteConnection.h"
#include "app/dialogs/TFrmErros.h"
#include "app/dialogs/TFrmPesquisaEmpresa.h"
#include "front/InstallationSettings.h"
#include "front/SuiteDatabase.h"
#include "manad/Encoding.h"
#include "manad/Fields.h"
#include "manad/Period.h"
#include "manad/Text.h"
#include "ui/AppException.h"
#include "ui/TEvDateEdit.h"
#include "ui/TEvGauge.h"
#include "ui/TEvXPStyle.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QCoreApplication>
#include <QDateTime>
#include <QFileDialog>
#include <QFileInfo>
#include <QFocusEvent>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTimer>

#include <cstdio>

namespace manad::app {
namespace {

QString fromUtf8(const std::string& text) {
    return QString::fromStdString(text);
}

std::string toUtf8(const QString& text) {
    return text.toStdString();
}

const QString kAtencao = QStringLiteral("Atenção");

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
    xpStyle = new TEvXPStyle(this);
    xpStyle->InitControls(this);

    // A connect may happen on the run's thread (a reconnection): the window hears of it on its own.
    m_connection.setPreparedListener([this](const ConnectionPrepared& prepared) {
        QMetaObject::invokeMethod(
            this,
            [this, year = fromCp1252(prepared.year), found = prepared.databaseFound] {
                onConnectionPrepared(QString::fromStdString(year), found);
            },
            Qt::AutoConnection);
    });
}

TfrmPrincipalRER::~TfrmPrincipalRER() {
    // The run may still connect (and call the listener) until its worker is gone.
    m_runs.reset();
    m_connection.setPreparedListener({});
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

    const QSignalBlocker quiet(cbMesRef);
    cbMesRef->setCurrentIndex(0);
}

void TfrmPrincipalRER::onConnectionPrepared(const QString& year, bool found) {
    m_mexer = year;
    pnlStatus[0]->setText(year);
    if (found) return;
    m_messages->show(QStringLiteral("Erro na Base de Dados"),
                     QStringLiteral("Base de Dados do sistema não encontrada !!! O Sistema será finalizado."),
                     MessageIcon::Error);
    // Ends once control is back in the event loop, also when it has not started yet.
    QTimer::singleShot(0, QCoreApplication::instance(), &QCoreApplication::quit);
}

void TfrmPrincipalRER::SpGeraClick() {
    rzBase->show();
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
    return in;
}

void TfrmPrincipalRER::BtnGeraArqClick() {
    if (m_runs->running()) return;
    lstStatus->clear();
    mmErros->clear();
    lstContador->clear();
    BitParar->setEnabled(true);
    btnGeraArq->setEnabled(false);
    m_pending.part.position = 0;
    applyGauges();
    lblStatus->clear();
    btnVisualizar->hide();

    std::vector<std::string> warnings;
    EngineSettings settings = front::installationSettings(m_config, &warnings);
    for (const auto& w : warnings) std::fprintf(stderr, "MANAD.INI: %s\n", w.c_str());
    m_runs->start(inputs(), std::move(settings));
}

void TfrmPrincipalRER::BitPararClick() {
    m_runs->cancel();
}

void TfrmPrincipalRER::connectRun() {
    RunController* runs = m_runs.get();
    connect(runs, &RunController::runStarted, this, [this] {
        lstStatus->clear();
        mmErros->clear();
        lstContador->clear();
    });
    connect(runs, &RunController::registerStarted, this, [this](const StatusRow& row) {
        lblStatus->setText(fromUtf8(row.caption));
        lstStatus->addStarted(row);
        showGauges({0, m_pending.part.maximum}, m_pending.all);
        lstStatus->setFocus();
    });
    connect(runs, &RunController::registerEnded, this, [this](const StatusRow& row, const QString& entry) {
        lstStatus->finishCurrent(row);
        lstContador->addItem(entry);
    });
    connect(runs, &RunController::logLinesAdded, this,
            [this](const QStringList& lines) { mmErros->appendPlainText(lines.join(QLatin1Char('\n'))); });
    connect(runs, &RunController::registerProgress, this, [this](qulonglong position, qulonglong maximum) {
        if (maximum == 0) return;  // rows still being read
        showGauges({static_cast<int>(std::min<qulonglong>(position, INT_MAX)),
                    static_cast<int>(std::min<qulonglong>(maximum, INT_MAX))},
                   m_pending.all);
    });
    connect(runs, &RunController::runProgress, this, [this](qulonglong position, qulonglong maximum) {
        showGauges(m_pending.part, {static_cast<int>(position),
                                    maximum > 0 ? static_cast<int>(maximum) : m_pending.all.maximum});
    });
    connect(runs, &RunController::notice, this,
            [this](const QString& text) { m_messages->show(kAtencao, text, MessageIcon::Warning); });
    connect(runs, &RunController::runEnded, this, &TfrmPrincipalRER::onRunEnded);
    connect(runs, &RunController::runFailed, this, [this](const std::exception_ptr& error) {
        if (TfrmAppException* handler = InstalaTratadorExcecoes()) handler->AppException(this, error);
    });
}

void TfrmPrincipalRER::onRunEnded(const RunEnd& end) {
    // A failure is told once, by the application's error handler (runFailed), in its own words.
    if (end.outcome == Outcome::Failed) {
        restoreIdle();
        return;
    }
    if (end.outcome == Outcome::WithErrors) btnVisualizar->show();
    m_messages->show(fromUtf8(end.title), fromUtf8(end.message), end.icon);
    restoreIdle();
    focusFor(end.focus);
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
    btnGeraArq->setEnabled(true);
    BitParar->setEnabled(false);
    btnVisualizar->setEnabled(true);
}

void TfrmPrincipalRER::focusFor(Focus focus) {
    switch (focus) {
        case Focus::cbMesRef:
            cbMesRef->setFocus();
            break;
        case Focus::edIBGE:
            edIBGE->setFocus();
            break;
        case Focus::btnAbrir:
            btnAbrir->setFocus();
            break;
        case Focus::edEmpresa:
            edEmpresa->setFocus();
            break;
        case Focus::None:
            break;
    }
}

void TfrmPrincipalRER::BtnVisualizarClick() {
    TFrmErros report(m_connection.Conexao(), m_mexer, this);
    report.setLogText(mmErros->toPlainText());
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
    // Only a whole number can be an entity code; anything else is simply not found.
    const std::string digits = toUtf8(code.trimmed());
    if (digits.empty() || digits.size() > 9 || !manad::common::allDigits(digits)) return std::nullopt;
    auto rows =
        m_connection.Conexao().query("select empresa, nome, codaudesp from TABEMPRESA where empresa = ?",
                                     {db::Value(static_cast<std::int64_t>(std::stoll(digits)))});
    if (!rows->next()) return std::nullopt;
    return fromUtf8(fromCp1252(valueText(rows->value(rows->columnIndex("NOME")))));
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
    QFileDialog dialog(this, QStringLiteral("Salvando Arquivo Texto"), edCaminho->text(),
                       QStringLiteral("Arquivos Texto (*.txt);;Todos os Arquivos (*)"));
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setDefaultSuffix(QStringLiteral("txt"));
    if (dialog.exec() == QDialog::Accepted && !dialog.selectedFiles().isEmpty())
        edCaminho->setText(dialog.selectedFiles().constFirst());
}

void TfrmPrincipalRER::SpeedButton1Click() {
    if (m_messages->confirm(QStringLiteral("Confirmação"),
                            QStringLiteral("Deseja Realmente Fechar o Módulo?"))) {
        m_runs->cancel();
        QCoreApplication::quit();
    }
}

}  // namespace manad::app
