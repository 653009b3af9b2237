/*
 * Shows a compare::Comparison, held by value in the dialog, as two labels for the older and newer
 * files, a bold verdict and optional warnings above a splitter. The splitter holds a per-register
 * count table and a detail table. Making a row current in the count table calls showChanges, which
 * rebuilds the detail table from that register's line changes. The constructor selects the first
 * register that differs, so the detail table opens already filled. Printing and PDF saving both
 * build a ReportPreview from reportPainter, which lays the comparison's text out under a
 * letterhead taken from the newer file.
 */
#include "app/viewer/ComparisonDialog.h"

#include "app/viewer/FileText.h"
#include "common/Cp1252.h"
#include "manad/compare/ComparisonReport.h"
#include "print/ReportLayout.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QSplitter>
#include <QTableWidget>
#include <QVBoxLayout>

namespace manad::app {

using print::ReportLayout;
using print::ReportLetterhead;
namespace {

// The first arg call fills %1 to %3, the count fills %4, and CNPJ and name fill %5 and %6. Only
// the file name of the path is shown, not its folder.
QString sideText(const QString& label, const compare::FileSide& s) {
    return QStringLiteral("%1: %2 — %3, %4 linha(s), CNPJ %5, %6")
        .arg(label, QString::fromStdString(s.path.filename().string()), QString::fromStdString(s.layout))
        .arg(s.lines)
        .arg(fromFile(s.cnpj), fromFile(s.name));
}

// Items are read-only because the flags leave out ItemIsEditable, but they can still be selected.
// The table takes ownership through setItem. Pass right=true for number columns.
QTableWidgetItem* cell(const QString& text, bool right = false) {
    auto* item = new QTableWidgetItem(text);
    item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
    if (right) item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
    return item;
}

// Background for rows of registers that differ, and for the Antes and Depois cells of every change
// row.
const QColor kChanged(255, 228, 225);

}  // namespace

ComparisonDialog::ComparisonDialog(compare::Comparison comparison, QWidget* parent)
    : QDialog(parent), m_comparison(std::move(comparison)) {
    setWindowTitle(QStringLiteral("Comparação de Arquivos MANAD"));
    setAccessibleName(windowTitle());

    auto* older = new QLabel(sideText(QStringLiteral("Antigo"), m_comparison.older), this);
    auto* newer = new QLabel(sideText(QStringLiteral("Novo"), m_comparison.newer), this);
    older->setAccessibleName(older->text());
    newer->setAccessibleName(newer->text());
    auto* verdict = new QLabel(this);
    verdict->setText(m_comparison.equal() ? QStringLiteral("Os arquivos são iguais.")
                                          : QStringLiteral("Os arquivos diferem."));
    verdict->setAccessibleName(verdict->text());
    QFont bold = verdict->font();
    bold.setBold(true);
    verdict->setFont(bold);
    auto* warnings = new QLabel(this);
    QStringList w;
    for (const std::string& text : m_comparison.warnings)
        w << QStringLiteral("Aviso: ") + QString::fromStdString(text);
    warnings->setText(w.join(QLatin1Char('\n')));
    warnings->setAccessibleName(warnings->text());
    warnings->setWordWrap(true);
    warnings->setVisible(!w.isEmpty());
    QPalette warn = warnings->palette();
    warn.setColor(QPalette::WindowText, QColor(150, 80, 0));
    warnings->setPalette(warn);

    // Row r of this table stands for registers[r]. showChanges relies on that to map the current
    // row back to its RegisterDiff.
    m_counts = new QTableWidget(static_cast<int>(m_comparison.registers.size()), 5, this);
    m_counts->setObjectName(QStringLiteral("tbRegistros"));
    m_counts->setAccessibleName(QStringLiteral("Diferenças por registro"));
    m_counts->setHorizontalHeaderLabels({QStringLiteral("Registro"), QStringLiteral("Incluídas"),
                                         QStringLiteral("Excluídas"), QStringLiteral("Alteradas"),
                                         QStringLiteral("Iguais")});
    m_counts->verticalHeader()->hide();
    m_counts->verticalHeader()->setDefaultSectionSize(m_counts->fontMetrics().height() + 6);
    m_counts->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_counts->setSelectionMode(QAbstractItemView::SingleSelection);
    for (int r = 0; r < m_counts->rowCount(); ++r) {
        const compare::RegisterDiff& d = m_comparison.registers[static_cast<std::size_t>(r)];
        m_counts->setItem(r, 0, cell(fromFile(d.code)));
        m_counts->setItem(r, 1, cell(QString::number(d.added), true));
        m_counts->setItem(r, 2, cell(QString::number(d.removed), true));
        m_counts->setItem(r, 3, cell(QString::number(d.changed), true));
        m_counts->setItem(r, 4, cell(QString::number(d.equal), true));
        if (d.differs()) {
            for (int c = 0; c < 5; ++c) m_counts->item(r, c)->setBackground(kChanged);
        }
    }
    m_counts->resizeColumnsToContents();
    // currentCellChanged passes the current row first, and the lambda keeps only that argument.
    // When the current cell is cleared the row is -1, which showChanges turns into an empty detail
    // table. This connect comes before the initial setCurrentCell, so that first selection already
    // fills the detail table.
    connect(m_counts, &QTableWidget::currentCellChanged, this, [this](int row) { showChanges(row); });

    m_changes = new QTableWidget(0, 6, this);
    m_changes->setObjectName(QStringLiteral("tbDiferencas"));
    m_changes->setAccessibleName(QStringLiteral("Linhas alteradas, incluídas e excluídas"));
    m_changes->setHorizontalHeaderLabels({QStringLiteral("Situação"), QStringLiteral("Chave"),
                                          QStringLiteral("Linhas (antiga → nova)"), QStringLiteral("Campo"),
                                          QStringLiteral("Antes"), QStringLiteral("Depois")});
    m_changes->verticalHeader()->hide();
    m_changes->verticalHeader()->setDefaultSectionSize(m_changes->fontMetrics().height() + 6);
    m_changes->setWordWrap(false);
    m_changes->horizontalHeader()->setStretchLastSection(true);

    auto* print = new QPushButton(QStringLiteral("&Imprimir..."), this);
    print->setAccessibleName(QStringLiteral("Imprimir ou salvar em PDF"));
    print->setAutoDefault(false);
    auto* close = new QPushButton(QStringLiteral("&Fechar"), this);
    close->setAccessibleName(close->text().remove(QLatin1Char('&')));
    close->setAutoDefault(false);
    connect(print, &QPushButton::clicked, this, &ComparisonDialog::openPreview);
    connect(close, &QPushButton::clicked, this, &QDialog::accept);

    auto* split = new QSplitter(Qt::Horizontal, this);
    split->addWidget(m_counts);
    split->addWidget(m_changes);
    split->setStretchFactor(1, 1);
    split->setSizes({330, 770});
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(print);
    buttons->addWidget(close);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(older);
    layout->addWidget(newer);
    layout->addWidget(warnings);
    layout->addWidget(verdict);
    layout->addWidget(split, 1);
    layout->addLayout(buttons);
    resize(1100, 640);

    // The first register with differences, else the first.
    int first = 0;
    // Picks the first differing register, so the user lands on a change. With all registers equal,
    // row 0 is kept.
    for (int r = 0; r < m_counts->rowCount(); ++r) {
        if (m_comparison.registers[static_cast<std::size_t>(r)].differs()) {
            first = r;
            break;
        }
    }
    // Guards against a comparison with no registers, where row 0 does not exist.
    if (m_counts->rowCount()) m_counts->setCurrentCell(first, 0);
}

// Always empties the detail table first, so an out-of-range row (including -1) leaves it blank. An
// added line puts its text under Depois and a removed line puts it under Antes. A changed line
// yields one row per differing field, labelled "3 (NOME)" when the field has a name and "3" when
// it does not.
void ComparisonDialog::showChanges(int registerRow) {
    m_changes->setRowCount(0);
    if (registerRow < 0 || static_cast<std::size_t>(registerRow) >= m_comparison.registers.size()) return;
    const compare::RegisterDiff& d = m_comparison.registers[static_cast<std::size_t>(registerRow)];
    const auto add = [this](const QStringList& texts, bool marked) {
        const int row = m_changes->rowCount();
        m_changes->insertRow(row);
        // texts may have fewer than six entries (the summary row has two), so the remaining cells
        // are simply left without items.
        for (int c = 0; c < texts.size(); ++c) {
            QTableWidgetItem* item = cell(texts[c]);
            if (marked && c >= 4) item->setBackground(kChanged);
            m_changes->setItem(row, c, item);
        }
    };
    for (const compare::LineChange& c : d.details) {
        const QString key = QString::fromStdString(c.key);
        switch (c.kind) {
            case compare::LineChange::Kind::Added:
                add({QStringLiteral("incluída"), key, QStringLiteral("— → %1").arg(c.newLine), QString(),
                     QString(), fromFile(c.text)},
                    true);
                break;
            case compare::LineChange::Kind::Removed:
                add({QStringLiteral("excluída"), key, QStringLiteral("%1 → —").arg(c.oldLine), QString(),
                     fromFile(c.text), QString()},
                    true);
                break;
            case compare::LineChange::Kind::Changed:
                for (const compare::FieldChange& f : c.fields) {
                    const QString field =
                        f.name.empty()
                            ? QString::number(f.field)
                            : QStringLiteral("%1 (%2)").arg(f.field).arg(QString::fromStdString(f.name));
                    add({QStringLiteral("alterada"), key,
                         QStringLiteral("%1 → %2").arg(c.oldLine).arg(c.newLine), field, fromFile(f.before),
                         fromFile(f.after)},
                        true);
                }
                break;
        }
    }
    // When part of the register's details was left out, one unhighlighted row reports how many.
    if (d.detailsLeftOut) {
        add({QStringLiteral("…"),
             QStringLiteral("mais %1 diferença(s) não listada(s)").arg(d.detailsLeftOut)},
            false);
    }
    m_changes->resizeColumnsToContents();
}

// The letterhead describes the newer file: its name, its CNPJ, its file name in the address slot
// and its layout in the exercise slot. The layout is captured by copy, so the returned painter
// stays usable without the dialog's members.
ReportPreview::Painter ComparisonDialog::reportPainter() const {
    ReportLetterhead letterhead;
    letterhead.titulo = QStringLiteral("COMPARAÇÃO DE ARQUIVOS MANAD");
    letterhead.nome = fromFile(m_comparison.newer.name);
    letterhead.cgc = fromFile(m_comparison.newer.cnpj);
    letterhead.endereco = QString::fromStdString(m_comparison.newer.path.filename().string());
    letterhead.exercicio = QString::fromStdString(m_comparison.newer.layout);
    const ReportLayout layout(letterhead, QString::fromStdString(compare::comparisonText(m_comparison)));
    return [layout](QPagedPaintDevice& device) { return layout.print(device); };
}

// Modal. Printing and PDF saving happen from inside the preview.
void ComparisonDialog::openPreview() {
    ReportPreview preview(reportPainter(), this);
    preview.exec();
}

// Uses the same painter as the preview but writes the file without showing it, so the PDF matches
// what "Imprimir..." previews.
bool ComparisonDialog::savePdf(const QString& fileName) {
    ReportPreview preview(reportPainter(), this);
    return preview.savePdf(fileName);
}

}  // namespace manad::app
