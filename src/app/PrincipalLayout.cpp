// The controls of the main window and where they sit.
#include "app/StatusList.h"
#include "app/TfrmPrincipalRER.h"
#include "front/FileOptions.h"
#include "front/ReferenceRows.h"
#include "ui/TEvDateEdit.h"
#include "ui/TEvGauge.h"
#include "ui/TEvGradient.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStatusBar>
#include <QVBoxLayout>
#include <algorithm>

namespace manad::app {
namespace {

// A field's own label, the field's buddy and accessible name (the group's title is not).
// The labels' Alt+letter (R, A, I, C, K) are theirs alone: the buttons' mnemonics differ.
QLabel* labelFor(const QString& text, QWidget* field, QWidget* parent) {
    auto* label = new QLabel(text, parent);
    label->setBuddy(field);
    QString name = text;
    name.remove(QLatin1Char('&'));
    if (name.endsWith(QLatin1Char(':'))) name.chop(1);
    field->setAccessibleName(name);
    return label;
}

QGroupBox* group(const QString& title, const char* name, QWidget* parent) {
    auto* box = new QGroupBox(title, parent);
    box->setObjectName(QString::fromLatin1(name));
    return box;
}

// text may carry a mnemonic ("&Sair"); the accessible name is the text without it.
QPushButton* button(const QString& text, const char* name, QWidget* parent) {
    auto* b = new QPushButton(text, parent);
    b->setObjectName(QString::fromLatin1(name));
    return b;
}

QLineEdit* edit(const char* name, QWidget* parent) {
    auto* e = new QLineEdit(parent);
    e->setObjectName(QString::fromLatin1(name));
    return e;
}

// The banner picture: a sheet of paper with ruled lines, the file the module writes.
QPixmap bannerPicture() {
    QPixmap pixmap(40, 40);
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(QColor(40, 60, 110), 1.5));
    p.setBrush(Qt::white);
    p.drawPolygon(
        QPolygonF({QPointF(8, 3), QPointF(26, 3), QPointF(34, 11), QPointF(34, 37), QPointF(8, 37)}));
    p.setPen(QPen(QColor(70, 110, 180), 1.5));
    for (int y = 14; y <= 32; y += 5) p.drawLine(QPointF(12, y), QPointF(30, y));
    return pixmap;
}

ui::TEvGauge* gauge(const char* name, const QString& accessibleName, QWidget* parent) {
    auto* g = new ui::TEvGauge(parent);
    g->setObjectName(QString::fromLatin1(name));
    g->setAccessibleName(accessibleName);
    g->setAutoSize(false);
    g->setGaugeStyle(TEvGaugeStyle::gsBar);
    g->setShowPercent(true);
    // The percentage is drawn in white: a slate track keeps it readable before the bar reaches it.
    g->setBoxColor(QColor(0, 0, 128));
    g->setColor(QColor(112, 124, 148));
    g->Initialize(0, 100);
    g->setMinimumHeight(18);
    g->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    return g;
}

}  // namespace

void TfrmPrincipalRER::buildControls() {
    auto* central = new QWidget(this);
    central->setObjectName(QStringLiteral("pnlPrincipal"));
    auto* outer = new QVBoxLayout(central);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->setSpacing(0);
    outer->addWidget(buildBanner());
    auto* body = new QHBoxLayout;
    body->setContentsMargins(0, 0, 0, 0);
    // Left-aligned: until "Gerar MANAD" shows the working area the bar is alone in the row.
    body->addWidget(buildLeftBar(), 0, Qt::AlignLeft);
    body->addWidget(buildWorkArea(), 1);
    outer->addLayout(body, 1);
    setCentralWidget(central);

    const char* panelNames[] = {"Exercício", "Instalação", "Versão", "Usuário"};
    for (int i = 0; i < 4; ++i) {
        pnlStatus[i] = new QLabel(statusBar());
        pnlStatus[i]->setObjectName(QStringLiteral("pnlStatus%1").arg(i));
        // A screen reader reads what the panel shows; what it is goes in the description.
        pnlStatus[i]->setAccessibleDescription(QString::fromUtf8(panelNames[i]));
        pnlStatus[i]->setAlignment(Qt::AlignCenter);
        pnlStatus[i]->setMinimumWidth(i == 1 ? 360 : 150);
        pnlStatus[i]->setFrameShape(QFrame::StyledPanel);
        statusBar()->addWidget(pnlStatus[i], i == 1 ? 1 : 0);
    }
    statusBar()->setSizeGripEnabled(false);
}

QWidget* TfrmPrincipalRER::buildBanner() {
    auto* banner = new ui::TEvGradient(this);
    banner->setObjectName(QStringLiteral("pnlBanner"));
    banner->setBeginColor(QColor(22, 46, 104));
    banner->setEndColor(QColor(92, 132, 200));
    banner->setFixedHeight(56);
    auto* row = new QHBoxLayout(banner);
    row->setContentsMargins(10, 6, 10, 6);
    auto* picture = new QLabel(banner);
    picture->setObjectName(QStringLiteral("imgBanner"));
    picture->setPixmap(bannerPicture());
    picture->setAccessibleName(QStringLiteral("Gerador de Arquivos - SRP"));
    lblVersao = new QLabel(QStringLiteral("Versão RER. 3.3.0 (2017)"), banner);
    lblVersao->setObjectName(QStringLiteral("lblVersao"));
    QFont bold = lblVersao->font();
    bold.setBold(true);
    lblVersao->setFont(bold);
    lblVersao->setStyleSheet(QStringLiteral("color: white; background: transparent;"));
    SpeedButton1 = button(QStringLiteral("&Sair"), "SpeedButton1", banner);
    SpeedButton1->setMinimumWidth(80);
    row->addWidget(picture);
    row->addWidget(lblVersao);
    row->addStretch();
    row->addWidget(SpeedButton1);
    connect(SpeedButton1, &QPushButton::clicked, this, &TfrmPrincipalRER::SpeedButton1Click);
    return banner;
}

QWidget* TfrmPrincipalRER::buildLeftBar() {
    auto* bar = new QWidget(this);
    bar->setObjectName(QStringLiteral("pnlEsquerdo"));
    bar->setFixedWidth(170);
    auto* column = new QVBoxLayout(bar);
    auto* arquivo = group(QStringLiteral("ARQUIVO DIGITAL"), "grpArquivoDigital", bar);
    auto* inner = new QVBoxLayout(arquivo);
    spGera = button(QStringLiteral("Gerar &MANAD"), "spGera", arquivo);
    inner->addWidget(spGera);
    spAbrirManad = button(QStringLiteral("A&brir Arquivo MANAD..."), "spAbrirManad", arquivo);
    inner->addWidget(spAbrirManad);
    spValidar = button(QStringLiteral("Vali&dar Arquivo..."), "spValidar", arquivo);
    spValidar->setAccessibleName(QStringLiteral("Validar Arquivo"));
    spValidar->setAccessibleDescription(QStringLiteral(
        "Valida um arquivo MANAD e mostra o resumo e as mensagens para imprimir ou salvar em PDF"));
    inner->addWidget(spValidar);
    // The bar is as wide as its longest caption needs, never narrower than the suite's 170.
    bar->setFixedWidth(std::max(170, column->contentsMargins().left() + column->contentsMargins().right() +
                                         inner->contentsMargins().left() + inner->contentsMargins().right() +
                                         arquivo->contentsMargins().left() +
                                         arquivo->contentsMargins().right() +
                                         spAbrirManad->sizeHint().width() + 8));
    column->addWidget(arquivo);
    column->addStretch();
    connect(spGera, &QPushButton::clicked, this, &TfrmPrincipalRER::SpGeraClick);
    connect(spAbrirManad, &QPushButton::clicked, this, &TfrmPrincipalRER::SpAbrirManadClick);
    connect(spValidar, &QPushButton::clicked, this, &TfrmPrincipalRER::SpValidarClick);
    return bar;
}

QWidget* TfrmPrincipalRER::buildWorkArea() {
    rzBase = new QWidget(this);
    rzBase->setObjectName(QStringLiteral("rzBase"));
    auto* column = new QVBoxLayout(rzBase);

    // Reference, output path, IBGE code.
    auto* top = new QHBoxLayout;
    auto* referencia = group(QStringLiteral("  Por Referência  "), "grpReferencia", rzBase);
    cbMesRef = new QComboBox(referencia);
    cbMesRef->setObjectName(QStringLiteral("cbMesRef"));
    for (const auto& row : front::referenceRows()) cbMesRef->addItem(QString::fromStdString(row));
    cbMesRef->setMaxVisibleItems(14);
    cbMesRef->setPlaceholderText(QStringLiteral("< Selecione >"));
    auto* refRow = new QHBoxLayout(referencia);
    refRow->addWidget(labelFor(QStringLiteral("&Referência:"), cbMesRef, referencia));
    refRow->addWidget(cbMesRef, 1);
    top->addWidget(referencia, 1);

    auto* caminho = group(QStringLiteral("  Salvar Arquivo em:  "), "grpCaminho", rzBase);
    edCaminho = edit("edCaminho", caminho);
    btnAbrir = button(QStringLiteral("..."), "btnAbrir", caminho);
    btnAbrir->setAccessibleName(QStringLiteral("Escolher o arquivo"));
    btnAbrir->setToolTip(QStringLiteral("Escolher o arquivo"));
    btnAbrir->setFixedWidth(32);
    auto* pathRow = new QHBoxLayout(caminho);
    pathRow->addWidget(labelFor(QStringLiteral("&Arquivo:"), edCaminho, caminho));
    pathRow->addWidget(edCaminho, 1);
    pathRow->addWidget(btnAbrir);
    top->addWidget(caminho, 3);

    auto* ibge = group(QStringLiteral("  Cod. IBGE  "), "grpIBGE", rzBase);
    edIBGE = edit("edIBGE", ibge);
    // Seven digits and room to spare, whatever the window's width.
    edIBGE->setMinimumWidth(edIBGE->fontMetrics().horizontalAdvance(QStringLiteral("000000000")) + 12);
    auto* ibgeRow = new QHBoxLayout(ibge);
    ibgeRow->addWidget(labelFor(QStringLiteral("Código &IBGE:"), edIBGE, ibge));
    ibgeRow->addWidget(edIBGE, 1);
    top->addWidget(ibge, 1);
    column->addLayout(top);

    // The period the reference stands for, kept out of sight.
    grpPeriodo = group(QStringLiteral("  Por Período  "), "grpPeriodo", rzBase);
    evDataIni = new ui::TEvDateEdit(grpPeriodo);
    evDataIni->setObjectName(QStringLiteral("evDataIni"));
    evDataFim = new ui::TEvDateEdit(grpPeriodo);
    evDataFim->setObjectName(QStringLiteral("evDataFim"));
    auto* periodRow = new QHBoxLayout(grpPeriodo);
    periodRow->addWidget(labelFor(QStringLiteral("Data inicial:"), evDataIni, grpPeriodo));
    periodRow->addWidget(evDataIni);
    periodRow->addWidget(labelFor(QStringLiteral("Data final:"), evDataFim, grpPeriodo));
    periodRow->addWidget(evDataFim);
    grpPeriodo->hide();
    column->addWidget(grpPeriodo);

    // The accounting entity.
    auto* entidade = group(QStringLiteral("  Entidade Contábil:  "), "grpEntidade", rzBase);
    edEmpresa = edit("edEmpresa", entidade);
    edEmpresa->setMaximumWidth(90);
    btnEntidade = button(QStringLiteral("..."), "btnEntidade", entidade);
    btnEntidade->setAccessibleName(QStringLiteral("Pesquisar entidade"));
    btnEntidade->setToolTip(QStringLiteral("Pesquisar entidade"));
    btnEntidade->setFixedWidth(32);
    lblNome = new QLabel(QStringLiteral(". . . "), entidade);
    lblNome->setObjectName(QStringLiteral("lblNome"));
    lblNome->setAccessibleDescription(QStringLiteral("Nome da entidade"));
    QFont verdana(QStringLiteral("Verdana"), 8);
    verdana.setBold(true);
    lblNome->setFont(verdana);
    lblNome->setStyleSheet(QStringLiteral("color: navy;"));
    auto* entityRow = new QHBoxLayout(entidade);
    entityRow->addWidget(labelFor(QStringLiteral("&Código:"), edEmpresa, entidade));
    entityRow->addWidget(edEmpresa);
    entityRow->addWidget(btnEntidade);
    entityRow->addWidget(lblNome, 1);
    column->addWidget(entidade);

    // The file option.
    OptManad = group(QStringLiteral("  Arquivo"), "OptManad", rzBase);
    OptManad->setAccessibleName(QStringLiteral("Arquivo"));
    optItems = new QButtonGroup(OptManad);
    auto* options = new QGridLayout(OptManad);
    for (int i = 0; i < 3; ++i) {
        const std::string_view label = manad::front::kFileOptionLabels[static_cast<std::size_t>(i)];
        auto* item =
            new QRadioButton(QString::fromUtf8(label.data(), static_cast<qsizetype>(label.size())), OptManad);
        item->setObjectName(QStringLiteral("OptManad%1").arg(i));
        optItems->addButton(item, i);
        options->addWidget(item, i % 2, i / 2);  // two columns, filled top to bottom
    }
    optItems->button(0)->setChecked(true);
    column->addWidget(OptManad);

    // The payroll system's block K, optional. The COFIS layout has no block K: its option
    // leaves the field as it is, disabled, so that going back to option 0 or 1 finds it again.
    grpBlocoK = group(QStringLiteral("  Folha de Pagamento (opcional)  "), "grpBlocoK", rzBase);
    edBlocoK = edit("edBlocoK", grpBlocoK);
    btnBlocoK = button(QStringLiteral("..."), "btnBlocoK", grpBlocoK);
    btnBlocoK->setAccessibleName(QStringLiteral("Escolher o arquivo da folha de pagamento"));
    btnBlocoK->setToolTip(QStringLiteral("Escolher o arquivo MANAD da folha de pagamento"));
    btnBlocoK->setFixedWidth(32);
    auto* payrollRow = new QHBoxLayout(grpBlocoK);
    payrollRow->addWidget(labelFor(QStringLiteral("Bloco &K (folha de pagamento):"), edBlocoK, grpBlocoK));
    payrollRow->addWidget(edBlocoK, 1);
    payrollRow->addWidget(btnBlocoK);
    column->addWidget(grpBlocoK);
    connect(optItems, &QButtonGroup::idToggled, grpBlocoK,
            [this](int, bool) { grpBlocoK->setEnabled(optItems->checkedId() != 2); });

    // The run's progress.
    lblStatus = new QLabel(rzBase);
    lblStatus->setObjectName(QStringLiteral("lblStatus"));
    lblStatus->setAccessibleDescription(QStringLiteral("Registro em andamento"));
    // A caption that comes and goes must not move the list below it (a whole-window repaint).
    lblStatus->setFixedHeight(lblStatus->fontMetrics().height() + 4);
    lblStatus->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Fixed);
    column->addWidget(lblStatus);
    lstStatus = new StatusList(rzBase);
    column->addWidget(lstStatus, 1);
    column->addWidget(makeStatusLegend(rzBase));
    mmErros = new QPlainTextEdit(rzBase);
    mmErros->setObjectName(QStringLiteral("mmErros"));
    mmErros->setAccessibleName(QStringLiteral("Relação de erros"));
    mmErros->hide();
    lstContador = new QListWidget(rzBase);
    lstContador->setObjectName(QStringLiteral("lstContador"));
    lstContador->setAccessibleName(QStringLiteral("Contador de registros"));
    lstContador->hide();

    auto* gauges = new QGridLayout;
    GTodos = gauge("GTodos", QStringLiteral("Progresso geral"), rzBase);
    GParte = gauge("GParte", QStringLiteral("Progresso do registro"), rzBase);
    gauges->addWidget(new QLabel(QStringLiteral("Geral:"), rzBase), 0, 0);
    gauges->addWidget(GTodos, 0, 1);
    gauges->addWidget(new QLabel(QStringLiteral("Registro:"), rzBase), 1, 0);
    gauges->addWidget(GParte, 1, 1);
    column->addLayout(gauges);

    auto* buttons = new QHBoxLayout;
    btnGeraArq = button(QStringLiteral("&Gerar Arquivos"), "btnGeraArq", rzBase);
    BitParar = button(QStringLiteral("Ca&ncelar"), "BitParar", rzBase);
    btnVisualizar = button(QStringLiteral("&Visualizar Erros"), "btnVisualizar", rzBase);
    for (QPushButton* b : {btnGeraArq, BitParar, btnVisualizar}) b->setMinimumWidth(120);
    BitParar->setEnabled(false);
    btnVisualizar->hide();
    buttons->addStretch();
    buttons->addWidget(btnGeraArq);
    buttons->addWidget(BitParar);
    buttons->addWidget(btnVisualizar);
    column->addLayout(buttons);

    rzBase->hide();

    connect(cbMesRef, &QComboBox::currentIndexChanged, this, &TfrmPrincipalRER::CbMesRefChange);
    connect(btnAbrir, &QPushButton::clicked, this, &TfrmPrincipalRER::BtnAbrirClick);
    connect(btnBlocoK, &QPushButton::clicked, this, &TfrmPrincipalRER::BtnBlocoKClick);
    connect(btnEntidade, &QPushButton::clicked, this, &TfrmPrincipalRER::BtnEntidadeClick);
    connect(btnGeraArq, &QPushButton::clicked, this, &TfrmPrincipalRER::BtnGeraArqClick);
    connect(BitParar, &QPushButton::clicked, this, &TfrmPrincipalRER::BitPararClick);
    connect(btnVisualizar, &QPushButton::clicked, this, &TfrmPrincipalRER::BtnVisualizarClick);
    edEmpresa->installEventFilter(this);
    return rzBase;
}

}  // namespace manad::app
