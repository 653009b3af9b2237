#include "app/dialogs/TFrmErros.h"

#include "app/KeyboardButtons.h"
#include "app/dialogs/ReportPreview.h"
#include "app/dialogs/ScreenCentre.h"
#include "common/Cp1252.h"
#include "front/SuiteDatabase.h"
#include "ui/TEvGradient.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include <utility>

namespace manad::app {

namespace {

const QColor kHeaderBegin(0, 128, 128);  // teal
const QColor kHeaderEnd(100, 179, 179);
constexpr int kHeaderHeight = 44;

}  // namespace

TFrmErros::TFrmErros(manad::db::Database& database, QString mexer, QWidget* parent)
    : QDialog(parent), m_database(database), m_mexer(std::move(mexer)) {
    setWindowTitle(QStringLiteral("Relatório de Inconsistência"));
    setAccessibleName(windowTitle());
    // A caption and nothing else: the window closes through "Sair".
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);

    auto* header = new ui::TEvGradient(this);
    header->setObjectName(QStringLiteral("pnlTitulo"));
    header->setAccessibleName(QStringLiteral("Título"));
    header->setDirection(TEvFillDirection::fdLeftToRight);
    header->setBeginColor(kHeaderBegin);
    header->setEndColor(kHeaderEnd);
    header->setFixedHeight(kHeaderHeight);
    auto* title = new QLabel(QStringLiteral("Relação de Erros da Exportação"), header);
    title->setObjectName(QStringLiteral("lblTitulo"));
    title->setAccessibleName(title->text());
    QFont titleFont = title->font();
    titleFont.setBold(true);
    titleFont.setPointSize(titleFont.pointSize() + 3);
    title->setFont(titleFont);
    QPalette titlePalette = title->palette();
    titlePalette.setColor(QPalette::WindowText, Qt::white);
    title->setPalette(titlePalette);
    auto* headerLayout = new QHBoxLayout(header);
    headerLayout->setContentsMargins(12, 0, 12, 0);
    headerLayout->addWidget(title);

    m_memo = new QPlainTextEdit(this);
    m_memo->setObjectName(QStringLiteral("Memo1"));
    m_memo->setAccessibleName(QStringLiteral("Relação de erros"));
    m_memo->setFont(manad::print::reportDetailFont());
    m_memo->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    m_memo->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_memo->setLineWrapMode(QPlainTextEdit::WidgetWidth);
    // Tab and Shift+Tab leave the log for the buttons: a tab typed into it would be printed.
    m_memo->setTabChangesFocus(true);

    auto* imprimir = new QPushButton(QStringLiteral("&Imprimir"), this);
    imprimir->setObjectName(QStringLiteral("BitBtn1"));
    imprimir->setAccessibleName(QStringLiteral("Imprimir"));
    imprimir->setAutoDefault(false);
    auto* sair = new QPushButton(QStringLiteral("&Sair"), this);
    sair->setObjectName(QStringLiteral("BitBtn2"));
    sair->setAccessibleName(QStringLiteral("Sair"));
    sair->setAutoDefault(false);
    manad::app::pressOnEnter(imprimir);
    manad::app::pressOnEnter(sair);
    connect(imprimir, &QPushButton::clicked, this, &TFrmErros::BitBtn1Click);
    connect(sair, &QPushButton::clicked, this, &QDialog::reject);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(imprimir);
    buttons->addWidget(sair);
    auto* body = new QVBoxLayout;
    body->setContentsMargins(8, 8, 8, 8);
    body->addWidget(m_memo, 1);
    body->addLayout(buttons);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(header);
    layout->addLayout(body, 1);
    resize(720, 520);
}

void TFrmErros::setLogText(const QString& text) {
    m_memo->setPlainText(text);
}

QString TFrmErros::logText() const {
    return m_memo->toPlainText();
}

void TFrmErros::BitBtn1Click() {
    m_letterhead.exercicio = QStringLiteral("Exercício: ") + m_mexer;
    // The window's installation record; an empty table prints empty labels.
    const manad::front::Letterhead installation = manad::front::readLetterhead(m_database);
    const auto text = [](const std::string& cp1252) {
        return QString::fromStdString(manad::common::cp1252ToUtf8(cp1252));
    };
    m_letterhead.nome = text(installation.name);
    m_letterhead.endereco = text(installation.address);
    m_letterhead.cgc = text(installation.cnpj);

    manad::app::ReportPreview preview([this](QPagedPaintDevice& device) { return printRelatorio(device); },
                                      this);
    preview.setPdfFolder(m_outputFile);
    preview.exec();
}

void TFrmErros::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    if (m_centred) return;
    m_centred = true;
    manad::app::centreOnScreen(*this);
}

void TFrmErros::RelatorioBeforePrint() {
    m_detail = m_memo->toPlainText();
}

bool TFrmErros::printRelatorio(QPagedPaintDevice& device) {
    RelatorioBeforePrint();
    return manad::print::ReportLayout(m_letterhead, m_detail).print(device);
}

}  // namespace manad::app
