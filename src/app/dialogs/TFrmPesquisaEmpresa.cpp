#include "app/dialogs/TFrmPesquisaEmpresa.h"

#include "app/dialogs/DisplayText.h"
#include "app/dialogs/LocEmpresaDelegate.h"
#include "app/dialogs/ScreenCentre.h"
#include "front/Entities.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QMouseEvent>
#include <QPushButton>
#include <QScrollBar>
#include <QStandardItemModel>
#include <QTableView>
#include <QVBoxLayout>

namespace manad::app {

namespace {

constexpr int kEmpresaWidth = 64;
constexpr int kNomeWidth = 334;

QStandardItem* readOnlyItem(const QString& text, Qt::Alignment alignment) {
    auto* item = new QStandardItem(text);
    item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
    item->setTextAlignment(alignment | Qt::AlignVCenter);
    return item;
}

}  // namespace

TFrmPesquisaEmpresa::TFrmPesquisaEmpresa(manad::db::Database& database, QWidget* parent)
    : QDialog(parent), m_database(database) {
    setWindowTitle(QStringLiteral("Pesquisa de Empresas"));
    setAccessibleName(windowTitle());

    m_cdsLocEmpresa = new QStandardItemModel(0, 2, this);
    m_cdsLocEmpresa->setObjectName(QStringLiteral("cdsLocEmpresa"));
    m_cdsLocEmpresa->setHorizontalHeaderLabels({QStringLiteral("EMPRESA"), QStringLiteral("NOME")});

    m_grid = new QTableView(this);
    m_grid->setObjectName(QStringLiteral("gridpesquisa"));
    m_grid->setAccessibleName(QStringLiteral("Empresas"));
    m_grid->setModel(m_cdsLocEmpresa);
    m_grid->setItemDelegate(new manad::app::LocEmpresaDelegate(m_grid));
    m_grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_grid->setSelectionMode(QAbstractItemView::SingleSelection);
    m_grid->setTabKeyNavigation(false);
    m_grid->setWordWrap(false);
    m_grid->verticalHeader()->hide();
    m_grid->verticalHeader()->setDefaultSectionSize(m_grid->fontMetrics().height() + 6);
    m_grid->horizontalHeader()->setHighlightSections(false);
    m_grid->horizontalHeader()->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    m_grid->setColumnWidth(0, kEmpresaWidth);
    m_grid->setColumnWidth(1, kNomeWidth);
    m_grid->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    m_grid->setMinimumWidth(kEmpresaWidth + kNomeWidth + m_grid->verticalScrollBar()->sizeHint().width() +
                            2 * m_grid->frameWidth());
    m_grid->viewport()->installEventFilter(this);

    auto* ok = new QPushButton(QStringLiteral("&Ok"), this);
    ok->setObjectName(QStringLiteral("btnOk"));
    ok->setAccessibleName(QStringLiteral("Ok"));
    ok->setDefault(true);
    auto* cancela = new QPushButton(QStringLiteral("&Cancela"), this);
    cancela->setObjectName(QStringLiteral("btnCancela"));
    cancela->setAccessibleName(QStringLiteral("Cancela"));
    cancela->setAutoDefault(false);
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);
    connect(cancela, &QPushButton::clicked, this, &QDialog::reject);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(ok);
    buttons->addWidget(cancela);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(8, 8, 8, 8);
    layout->addWidget(m_grid, 1);
    layout->addLayout(buttons);
    resize(m_grid->minimumWidth() + 16, 340);
}

QString TFrmPesquisaEmpresa::empresa() const {
    const QModelIndex current = m_grid->currentIndex();
    return current.isValid() ? m_cdsLocEmpresa->item(current.row(), 0)->text() : QString();
}

QString TFrmPesquisaEmpresa::nome() const {
    const QModelIndex current = m_grid->currentIndex();
    return current.isValid() ? m_cdsLocEmpresa->item(current.row(), 1)->text() : QString();
}

void TFrmPesquisaEmpresa::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    if (!m_centred) {
        m_centred = true;
        manad::app::centreOnScreen(*this);
    }
    FormShow();
}

bool TFrmPesquisaEmpresa::eventFilter(QObject* watched, QEvent* event) {
    if (watched == m_grid->viewport() && event->type() == QEvent::MouseButtonDblClick) {
        gridpesquisaDblClick(static_cast<QMouseEvent*>(event)->position().toPoint());
        return true;
    }
    return QDialog::eventFilter(watched, event);
}

void TFrmPesquisaEmpresa::FormShow() {
    if (m_open) return;
    auto rows = m_database.query(manad::front::kSqlEntitySearch);
    while (rows->next()) {
        m_cdsLocEmpresa->appendRow({readOnlyItem(manad::app::displayText(*rows, "EMPRESA"), Qt::AlignRight),
                                    readOnlyItem(manad::app::displayText(*rows, "NOME"), Qt::AlignLeft)});
    }
    m_open = true;
    m_grid->setFocus();
    if (m_cdsLocEmpresa->rowCount() > 0) m_grid->setCurrentIndex(m_cdsLocEmpresa->index(0, 0));
}

void TFrmPesquisaEmpresa::gridpesquisaDblClick(const QPoint& position) {
    const QModelIndex under = m_grid->indexAt(position);
    if (under.isValid()) m_grid->setCurrentIndex(under);
    accept();
}

}  // namespace manad::app
