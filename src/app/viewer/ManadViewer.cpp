/*
 * Main window for browsing a MANAD file. openFile builds a lines::LineIndex, then fills a tree of
 * registers grouped by block and starts a background validation whose report returns through a
 * queued call to showFindings. Choosing a register shows its lines in a RegisterTableModel.
 * Filtering, finding and jumping from a finding all go through goToLine and that model, which
 * keeps the tree selection and the table in step. Copying, spreadsheet export and comparison act
 * on the open index, and their buttons stay disabled until a file opens. The m_validation thread
 * is joined before a new file replaces the index, when results arrive and in the destructor.
 */
#include "app/viewer/ManadViewer.h"

#include "app/dialogs/FileDialogs.h"
#include "app/viewer/ComparisonDialog.h"
#include "app/viewer/FileText.h"
#include "app/viewer/RegisterTableModel.h"
#include "common/Cp1252.h"
#include "export/Export.h"
#include "manad/validator/Validator.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QFileDialog>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMessageBox>
#include <QPushButton>
#include <QSplitter>
#include <QStatusBar>
#include <QTableView>
#include <QTreeWidget>
#include <QVBoxLayout>

#include <algorithm>

namespace manad::app {
namespace {

// Groups registers by the first character of a four-character code, so "I250" goes to Bloco I.
// Codes of any other length or first character fall into "Outros registros".
QString blockName(const std::string& code) {
    if (code.size() != 4) return QStringLiteral("Outros registros");
    switch (code.front()) {
        case '0':
            return QStringLiteral("Bloco 0 - Abertura e identificação");
        case 'I':
            return QStringLiteral("Bloco I - Lançamentos contábeis");
        case 'K':
            return QStringLiteral("Bloco K - Folha de pagamento");
        case 'L':
            return QStringLiteral("Bloco L - Orçamento e finanças públicas");
        case '9':
            return QStringLiteral("Bloco 9 - Controle e encerramento");
        default:
            return QStringLiteral("Outros registros");
    }
}

// Inserts dots every three digits counting from the right. For 1234567: at=4 gives "1234.567",
// then at=1 gives "1.234.567", then at=-2 stops. Numbers under 1000 come back unchanged.
QString thousands(std::size_t n) {
    QString digits = QString::number(n);
    for (int at = digits.size() - 3; at > 0; at -= 3) digits.insert(at, QLatin1Char('.'));
    return digits;
}

QPushButton* button(const QString& caption, const QString& name, QWidget* parent) {
    auto* b = new QPushButton(caption, parent);
    b->setAccessibleName(name);
    b->setAutoDefault(false);
    return b;
}

QString findingText(const validator::Finding& f) {
    QString place = f.line ? QStringLiteral("linha %1").arg(f.line) : QStringLiteral("arquivo");
    if (!f.record.empty()) {
        place += QStringLiteral(", %1").arg(fromFile(f.record));
    }
    if (f.field) place += QStringLiteral(", campo %1").arg(f.field);
    return QStringLiteral("%1 %2: %3")
        .arg(f.severity() == validator::Severity::Error ? QStringLiteral("Erro") : QStringLiteral("Aviso"),
             place, QString::fromStdString(f.message));
}

}  // namespace

ManadViewer::ManadViewer(QWidget* parent) : QMainWindow(parent) {
    setWindowTitle(QStringLiteral("Visualizador de Arquivo MANAD"));
    setAccessibleName(windowTitle());
    // Closing the window does not delete it.
    setAttribute(Qt::WA_DeleteOnClose, false);
    buildLayout();
    resize(1100, 700);
}

// The worker captures this, both to post its result back and as the target of the queued call, so
// it must not outlive the window.
ManadViewer::~ManadViewer() {
    // The validation reads the index's file only; it ends on its own within seconds.
    if (m_validation.joinable()) m_validation.join();
}

void ManadViewer::buildLayout() {
    auto* central = new QWidget(this);
    auto* open = button(QStringLiteral("&Abrir..."), QStringLiteral("Abrir arquivo MANAD"), central);
    connect(open, &QPushButton::clicked, this, &ManadViewer::chooseFile);

    auto* findLabel = new QLabel(QStringLiteral("&Localizar:"), central);
    m_find = new QLineEdit(central);
    m_find->setAccessibleName(QStringLiteral("Localizar no arquivo"));
    findLabel->setBuddy(m_find);
    auto* previous = button(QStringLiteral("A&nterior"), QStringLiteral("Localizar anterior"), central);
    auto* next = button(QStringLiteral("&Próximo"), QStringLiteral("Localizar próximo"), central);
    connect(previous, &QPushButton::clicked, this, [this] { findNext(false); });
    connect(next, &QPushButton::clicked, this, [this] { findNext(true); });
    connect(m_find, &QLineEdit::returnPressed, this, [this] { findNext(true); });

    auto* filterLabel = new QLabel(QStringLiteral("&Filtrar o campo:"), central);
    m_filterField = new QComboBox(central);
    m_filterField->setAccessibleName(QStringLiteral("Campo do filtro"));
    filterLabel->setBuddy(m_filterField);
    m_filterValue = new QLineEdit(central);
    m_filterValue->setAccessibleName(QStringLiteral("Valor do filtro"));
    m_filterValue->setPlaceholderText(QStringLiteral("contém..."));
    auto* filter = button(QStringLiteral("Fil&trar"), QStringLiteral("Filtrar"), central);
    auto* clearFilter =
        button(QStringLiteral("&Mostrar todas"), QStringLiteral("Mostrar todas as linhas"), central);
    // The combo's index is 0-based but filterRows takes a 1-based field number, hence +1. "Mostrar
    // todas" passes an empty value, which filterRows treats as showing the whole register again.
    const auto applyFilter = [this] { filterRows(m_filterField->currentIndex() + 1, m_filterValue->text()); };
    connect(filter, &QPushButton::clicked, this, applyFilter);
    connect(m_filterValue, &QLineEdit::returnPressed, this, applyFilter);
    connect(clearFilter, &QPushButton::clicked, this, [this] {
        m_filterValue->clear();
        filterRows(1, {});
    });

    auto* copy =
        button(QStringLiteral("&Copiar linhas"), QStringLiteral("Copiar as linhas selecionadas"), central);
    auto* exportRegister = button(QStringLiteral("Exportar &registro..."),
                                  QStringLiteral("Exportar o registro para planilha"), central);
    auto* exportFile = button(QStringLiteral("Exportar arq&uivo..."),
                              QStringLiteral("Exportar o arquivo inteiro para planilha"), central);
    auto* compareButton = button(QStringLiteral("C&omparar com..."),
                                 QStringLiteral("Comparar com outro arquivo MANAD"), central);
    connect(compareButton, &QPushButton::clicked, this, &ManadViewer::compareWithAnother);
    connect(copy, &QPushButton::clicked, this, &ManadViewer::copyRows);
    connect(exportRegister, &QPushButton::clicked, this, [this] { exportSpreadsheet(false); });
    connect(exportFile, &QPushButton::clicked, this, [this] { exportSpreadsheet(true); });
    // Every button that needs an open file. "Abrir" is not in the list, so it is the only toolbar
    // button usable at start.
    m_fileButtons = {previous, next, filter, clearFilter, compareButton, copy, exportRegister, exportFile};

    m_registers = new QTreeWidget(central);
    m_registers->setAccessibleName(QStringLiteral("Registros do arquivo"));
    m_registers->setHeaderLabels({QStringLiteral("Registro"), QStringLiteral("Linhas")});
    m_registers->header()->setStretchLastSection(false);
    m_registers->header()->setSectionResizeMode(0, QHeaderView::Stretch);
    m_registers->header()->setSectionResizeMode(1, QHeaderView::ResizeToContents);
    // Block items carry no UserRole data and are ignored. If the same register is already shown,
    // unfiltered and with rows, it is not shown again, which avoids scrolling back to the top and
    // resizing the columns.
    connect(m_registers, &QTreeWidget::currentItemChanged, this, [this](QTreeWidgetItem* item) {
        if (!item || !item->data(0, Qt::UserRole).isValid()) return;
        const auto reg = item->data(0, Qt::UserRole).value<qulonglong>();
        if (m_model->rowCount() && !m_model->filtered() && m_model->registerShown() == reg) return;
        showRegister(reg);
    });

    m_model = new RegisterTableModel(this);
    m_table = new QTableView(central);
    m_table->setAccessibleName(QStringLiteral("Linhas do registro"));
    m_table->setModel(m_model);
    m_table->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_table->setSelectionMode(QAbstractItemView::ExtendedSelection);
    m_table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_table->setWordWrap(false);
    m_table->verticalHeader()->setDefaultSectionSize(m_table->fontMetrics().height() + 6);
    m_table->horizontalHeader()->setDefaultSectionSize(110);
    // With WidgetWithChildrenShortcut, the Copy key sequence copies rows only while the table has
    // focus.
    auto* copyAction = new QAction(QStringLiteral("Copiar"), m_table);
    copyAction->setShortcut(QKeySequence::Copy);
    copyAction->setShortcutContext(Qt::WidgetWithChildrenShortcut);
    connect(copyAction, &QAction::triggered, this, &ManadViewer::copyRows);
    m_table->addAction(copyAction);

    auto* findingsLabel = new QLabel(QStringLiteral("&Validação do arquivo:"), central);
    m_findings = new QListWidget(central);
    m_findings->setAccessibleName(QStringLiteral("Ocorrências da validação"));
    findingsLabel->setBuddy(m_findings);
    // UserRole holds the finding's 1-based line, or 0 for file-level findings. goToLine wants a
    // 0-based index, hence -1. Items with 0 or no data, such as "Nenhum problema encontrado.", do
    // nothing when selected.
    connect(m_findings, &QListWidget::currentItemChanged, this, [this](QListWidgetItem* item) {
        if (item && item->data(Qt::UserRole).toULongLong() > 0)
            goToLine(item->data(Qt::UserRole).toULongLong() - 1);
    });

    auto* tools = new QHBoxLayout;
    tools->addWidget(open);
    tools->addSpacing(12);
    tools->addWidget(findLabel);
    tools->addWidget(m_find, 1);
    tools->addWidget(previous);
    tools->addWidget(next);
    tools->addSpacing(12);
    tools->addWidget(filterLabel);
    tools->addWidget(m_filterField);
    tools->addWidget(m_filterValue, 1);
    tools->addWidget(filter);
    tools->addWidget(clearFilter);
    auto* actions = new QHBoxLayout;
    actions->addWidget(compareButton);
    actions->addStretch(1);
    actions->addWidget(copy);
    actions->addWidget(exportRegister);
    actions->addWidget(exportFile);

    auto* findingsPane = new QWidget(central);
    auto* findingsLayout = new QVBoxLayout(findingsPane);
    findingsLayout->setContentsMargins(0, 0, 0, 0);
    findingsLayout->addWidget(findingsLabel);
    findingsLayout->addWidget(m_findings);
    auto* right = new QSplitter(Qt::Vertical, central);
    right->addWidget(m_table);
    right->addWidget(findingsPane);
    right->setStretchFactor(0, 4);
    right->setStretchFactor(1, 1);
    auto* body = new QSplitter(Qt::Horizontal, central);
    body->addWidget(m_registers);
    body->addWidget(right);
    body->setStretchFactor(1, 1);
    body->setSizes({340, 760});

    auto* layout = new QVBoxLayout(central);
    layout->addLayout(tools);
    layout->addWidget(body, 1);
    layout->addLayout(actions);
    setCentralWidget(central);

    m_fileLabel = new QLabel(statusBar());
    m_fileLabel->setAccessibleName(QStringLiteral("Arquivo aberto"));
    m_validationLabel = new QLabel(statusBar());
    m_validationLabel->setAccessibleName(QStringLiteral("Resultado da validação"));
    statusBar()->addWidget(m_fileLabel, 1);
    statusBar()->addPermanentWidget(m_validationLabel);

    // These shortcuts are added to the window itself, so Find, FindNext and FindPrevious work from
    // any widget in it.
    auto* findShortcut = new QAction(this);
    findShortcut->setShortcut(QKeySequence::Find);
    connect(findShortcut, &QAction::triggered, this, [this] { m_find->setFocus(Qt::ShortcutFocusReason); });
    auto* nextShortcut = new QAction(this);
    nextShortcut->setShortcuts({QKeySequence::FindNext});
    connect(nextShortcut, &QAction::triggered, this, [this] { findNext(true); });
    auto* previousShortcut = new QAction(this);
    previousShortcut->setShortcuts({QKeySequence::FindPrevious});
    connect(previousShortcut, &QAction::triggered, this, [this] { findNext(false); });
    addActions({findShortcut, nextShortcut, previousShortcut});

    // Nothing is open yet. openFile enables these buttons after a successful load.
    for (QPushButton* b : m_fileButtons) b->setEnabled(false);
}

// Builds the new index before touching any state, so a file that fails to open leaves the current
// one shown. The old validation is waited for and the model is cleared before m_index is replaced,
// because showRegister last handed the model the old index's raw pointer. m_report is reset so no
// report for the old file remains.
bool ManadViewer::openFile(const QString& path) {
    std::unique_ptr<lines::LineIndex> index;
    try {
        index = std::make_unique<lines::LineIndex>(lines::LineIndex::build(path.toStdString()));
    } catch (const std::exception& e) {
        QMessageBox::warning(
            this, QStringLiteral("Atenção"),
            QStringLiteral("Não foi possível abrir o arquivo:\n%1").arg(QString::fromStdString(e.what())));
        return false;
    }
    if (m_validation.joinable()) m_validation.join();
    m_model->clear();
    m_index = std::move(index);
    m_report.reset();
    setWindowTitle(QStringLiteral("Visualizador de Arquivo MANAD - %1").arg(QFileInfo(path).fileName()));
    m_fileLabel->setText(QStringLiteral("%1: %2 linha(s), %3 registro(s)")
                             .arg(QDir::toNativeSeparators(path), thousands(m_index->lineCount()))
                             .arg(m_index->registers().size()));
    for (QPushButton* b : m_fileButtons) b->setEnabled(true);
    fillRegisterTree();
    startValidation();
    return true;
}

// Each register item stores its position r in registers() under UserRole, which the tree handler
// and goToLine read back. A register whose sheet has no expected fields is marked
// "(desconhecido)". Selecting the first register item fires currentItemChanged, which shows that
// register.
void ManadViewer::fillRegisterTree() {
    m_registers->clear();
    QTreeWidgetItem* block = nullptr;
    QTreeWidgetItem* first = nullptr;
    for (std::size_t r = 0; r < m_index->registers().size(); ++r) {
        const auto& reg = m_index->registers()[r];
        const QString name = blockName(reg.code);
        if (!block || block->text(0) != name) {
            // Blocks as they come: a register out of order opens its block again, as the file has it.
            block = new QTreeWidgetItem(m_registers, {name});
            block->setFlags(Qt::ItemIsEnabled);
            block->setExpanded(true);
        }
        const exporter::Sheet sheet = exporter::sheetOf(m_index->summary(), reg.code, reg.maxFields);
        QString code = fromFile(reg.code);
        if (!sheet.expectedFields) code += QStringLiteral(" (desconhecido)");
        auto* item = new QTreeWidgetItem(block, {code, thousands(reg.lines.size())});
        item->setData(0, Qt::UserRole, QVariant::fromValue<qulonglong>(r));
        item->setTextAlignment(1, Qt::AlignRight | Qt::AlignVCenter);
        item->setData(0, Qt::AccessibleTextRole,
                      QStringLiteral("%1, %2 linha(s)").arg(code, thousands(reg.lines.size())));
        if (!first) first = item;
    }
    if (first) m_registers->setCurrentItem(first);
}

// Repopulates the filter combo with "n - header" for each column. min(1, count-1) preselects the
// second column when there are at least two: with 0 columns the index is -1, with 1 column it is
// 0, otherwise 1. Column widths are clamped to 60..320 pixels so very short or very long fields
// stay readable.
void ManadViewer::showRegister(std::size_t reg) {
    m_model->showRegister(m_index.get(), reg);
    m_filterField->clear();
    for (int c = 0; c < m_model->columnCount(); ++c) {
        m_filterField->addItem(QStringLiteral("%1 - %2").arg(c + 1).arg(
            m_model->headerData(c, Qt::Horizontal, Qt::DisplayRole).toString()));
    }
    m_filterField->setCurrentIndex(std::min(1, m_filterField->count() - 1));
    m_table->scrollToTop();
    // Widths from the rows on screen only, so a register of 100,000 lines costs a screenful.
    m_table->resizeColumnsToContents();
    for (int c = 0; c < m_model->columnCount(); ++c) {
        m_table->setColumnWidth(c, std::clamp(m_table->columnWidth(c), 60, 320));
    }
}

// Returns when no file is open or nothing is shown. A filtered view with zero hits still passes,
// so the user can change or clear the filter. The value is converted to Windows-1252 with
// replacement so it compares against the file's own bytes.
void ManadViewer::filterRows(int field, const QString& value) {
    if (!m_index || (!m_model->rowCount() && !m_model->filtered())) return;
    const auto& reg = m_index->registers()[m_model->registerShown()];
    if (value.isEmpty()) {
        showRegister(m_model->registerShown());
        return;
    }
    const std::string needle = common::utf8ToCp1252(value.toStdString(), common::Cp1252Policy::Replace);
    m_model->showLines(m_index->filter(reg, field, needle, true));
    m_fileLabel->setText(
        QStringLiteral("%1 de %2 linha(s) de %3 com \"%4\" no campo %5")
            .arg(thousands(m_model->rowCount()), thousands(reg.lines.size()), fromFile(reg.code), value)
            .arg(field));
}

QString ManadViewer::currentPath() const {
    return m_index ? QString::fromStdString(m_index->path().string()) : QString();
}

// Returns -1 when the table has no current cell. Otherwise the model maps the view row to the
// row's 0-based file line.
int ManadViewer::selectedFileLine() const {
    const QModelIndex current = m_table->currentIndex();
    return current.isValid() ? static_cast<int>(m_model->fileLine(current.row())) : -1;
}

// line is 0-based. The register code is the text before the first '|', cut at 16 characters (also
// when there is no '|', because npos is larger). The line's register is shown again when it
// differs, is filtered or is empty. The tree is moved with its signals blocked so its handler does
// not call showRegister a second time. Returns false when the code matches no register or the line
// has no row in the model.
bool ManadViewer::goToLine(std::size_t line) {
    if (!m_index || line >= m_index->lineCount()) return false;
    const std::string text = m_index->line(line);
    const std::string code = text.substr(0, std::min<std::size_t>(text.find('|'), 16));
    const auto& regs = m_index->registers();
    const auto it = std::find_if(regs.begin(), regs.end(), [&](const auto& r) { return r.code == code; });
    if (it == regs.end()) return false;
    const auto reg = static_cast<std::size_t>(it - regs.begin());
    if (m_model->registerShown() != reg || m_model->filtered() || !m_model->rowCount()) {
        for (QTreeWidgetItemIterator item(m_registers); *item; ++item) {
            if ((*item)->data(0, Qt::UserRole).isValid() &&
                (*item)->data(0, Qt::UserRole).value<qulonglong>() == reg) {
                QSignalBlocker quiet(m_registers);
                m_registers->setCurrentItem(*item);
                break;
            }
        }
        showRegister(reg);
    }
    const int row = m_model->rowOfLine(static_cast<std::uint32_t>(line));
    if (row < 0) return false;
    m_table->selectRow(row);
    m_table->scrollTo(m_model->index(row, 0), QAbstractItemView::PositionAtCenter);
    return true;
}

// Searches from the selected line. With nothing selected, a forward search starts from the last
// line index and a backward search from 0. The needle is converted to Windows-1252 like the
// filter's. A miss shows a status message for five seconds and leaves the selection alone.
bool ManadViewer::findNext(bool forward) {
    if (!m_index || m_find->text().isEmpty()) return false;
    const std::string needle =
        common::utf8ToCp1252(m_find->text().toStdString(), common::Cp1252Policy::Replace);
    const int current = selectedFileLine();
    const std::size_t from = current >= 0 ? static_cast<std::size_t>(current)
                             : forward    ? m_index->lineCount() - 1
                                          : 0;
    const auto found = m_index->find(needle, from, forward);
    if (!found) {
        statusBar()->showMessage(QStringLiteral("\"%1\" não foi encontrado no arquivo.").arg(m_find->text()),
                                 5000);
        return false;
    }
    return goToLine(*found);
}

// selectedRows comes in selection order, so the rows are sorted to copy them in file order. Each
// row is tab-separated and ends with a newline, a shape spreadsheets paste as cells.
QString ManadViewer::selectedRowsText() const {
    QList<int> rows;
    for (const QModelIndex& i : m_table->selectionModel()->selectedRows()) rows << i.row();
    std::sort(rows.begin(), rows.end());
    QString text;
    for (int row : rows) text += m_model->rowTexts(row).join(QLatin1Char('\t')) + QLatin1Char('\n');
    return text;
}

void ManadViewer::copyRows() {
    const QString text = selectedRowsText();
    if (!text.isEmpty()) QApplication::clipboard()->setText(text);
}

// For one register, options.registers limits the export to the shown register's code and the
// suggested name becomes "<base>-<code>.xlsx". Otherwise the options keep their default. The wait
// cursor is restored on both the success path and the exception path.
void ManadViewer::exportSpreadsheet(bool wholeFile) {
    if (!m_index) return;
    exporter::ExportOptions options;
    QString suggestion = QFileInfo(QString::fromStdString(m_index->path().string())).completeBaseName();
    if (!wholeFile) {
        const std::string& code = m_index->registers()[m_model->registerShown()].code;
        options.registers = {code};
        suggestion += QLatin1Char('-') + fromFile(code);
    }
    const QString folder = QFileInfo(QString::fromStdString(m_index->path().string())).absolutePath();
    const QString target =
        chooseSpreadsheet(this, folder + QLatin1Char('/') + suggestion + QStringLiteral(".xlsx"));
    if (target.isEmpty()) return;
    try {
        QApplication::setOverrideCursor(Qt::WaitCursor);
        const exporter::ExportResult r = exporter::exportXlsx(m_index->path(), target.toStdString(), options);
        QApplication::restoreOverrideCursor();
        statusBar()->showMessage(QStringLiteral("Planilha gravada: %1 (%2 registro(s), %3 linha(s))")
                                     .arg(QDir::toNativeSeparators(target))
                                     .arg(r.sheets)
                                     .arg(thousands(r.rows)),
                                 10000);
    } catch (const std::exception& e) {
        QApplication::restoreOverrideCursor();
        QMessageBox::warning(
            this, QStringLiteral("Atenção"),
            QStringLiteral("Não foi possível exportar:\n%1").arg(QString::fromStdString(e.what())));
    }
}

void ManadViewer::chooseFile() {
    const QString path = chooseManadFile(this, QStringLiteral("Abrir Arquivo MANAD"), currentPath());
    if (!path.isEmpty()) openFile(path);
}

void ManadViewer::compareWithAnother() {
    const QString path =
        chooseManadFile(this, QStringLiteral("Comparar com o Arquivo MANAD Anterior"), currentPath());
    if (!path.isEmpty()) compareWith(path);
}

// The chosen file is passed as the older side and the open file as the newer, matching the
// dialog's Antigo and Novo labels. The dialog is non-modal, owned by this window and deleted on
// close.
bool ManadViewer::compareWith(const QString& older) {
    if (!m_index) return false;
    compare::Comparison result;
    try {
        QApplication::setOverrideCursor(Qt::WaitCursor);
        result = compare::compareFiles(older.toStdString(), m_index->path());
        QApplication::restoreOverrideCursor();
    } catch (const std::exception& e) {
        QApplication::restoreOverrideCursor();
        QMessageBox::warning(
            this, QStringLiteral("Atenção"),
            QStringLiteral("Não foi possível comparar:\n%1").arg(QString::fromStdString(e.what())));
        return false;
    }
    auto* dialog = new ComparisonDialog(std::move(result), this);
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    dialog->show();
    return true;
}

// The path is copied into the lambda, so the worker does not read m_index, which openFile may
// replace. A thrown exception becomes a report with 0 lines and a layout of "erro: <message>"
// instead of findings.
void ManadViewer::startValidation() {
    m_findings->clear();
    m_validationLabel->setText(QStringLiteral("Validando o arquivo..."));
    const std::filesystem::path path = m_index->path();
    m_validation = std::thread([this, path] {
        validator::Report report;
        try {
            report = validator::validateFile(path);
        } catch (const std::exception& e) {
            report.lines = 0;
            report.layout = std::string("erro: ") + e.what();
        }
        // Queued to the window's thread; dropped if the window is gone (its destructor waits for us).
        QMetaObject::invokeMethod(
            this, [this, report = std::move(report)]() mutable { showFindings(std::move(report)); },
            Qt::QueuedConnection);
    });
}

// Runs on the window's thread. Joining the worker, which has finished by the time its queued call
// runs, leaves m_validation ready to be assigned again.
void ManadViewer::showFindings(validator::Report report) {
    if (m_validation.joinable()) m_validation.join();
    // Filling the list must not pick a finding: the user may be reading another line.
    const QSignalBlocker quiet(m_findings);
    m_findings->clear();
    for (const validator::Finding& f : report.findings) {
        auto* item = new QListWidgetItem(findingText(f), m_findings);
        item->setData(Qt::UserRole, QVariant::fromValue<qulonglong>(f.line));
        item->setForeground(f.severity() == validator::Severity::Error ? QColor(176, 0, 0)
                                                                       : QColor(128, 96, 0));
    }
    if (report.findings.empty())
        new QListWidgetItem(QStringLiteral("Nenhum problema encontrado."), m_findings);
    // Leaves no current item, so nothing is highlighted or jumped to.
    m_findings->setCurrentRow(-1);
    // Reserves room for five-digit counts so the permanent status widget does not change width as
    // results come in.
    m_validationLabel->setMinimumWidth(m_validationLabel->fontMetrics().horizontalAdvance(
        QStringLiteral("Validação: 00000 erro(s), 00000 aviso(s)")));
    m_validationLabel->setText(report.clean() ? QStringLiteral("Validação: nenhum problema")
                                              : QStringLiteral("Validação: %1 erro(s), %2 aviso(s)")
                                                    .arg(report.errors())
                                                    .arg(report.warnings()));
    // The report is stored before validationFinished is emitted, so receivers see the new one.
    m_report = std::move(report);
    emit validationFinished();
}

}  // namespace manad::app
