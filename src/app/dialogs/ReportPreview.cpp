#include "app/dialogs/ReportPreview.h"

#include "app/dialogs/FileDialogs.h"
#include "print/ReportLayout.h"

#include <QAction>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QGuiApplication>
#include <QLabel>
#include <QMessageBox>
#include <QPrintDialog>
#include <QPrintPreviewWidget>
#include <QScreen>
#include <QStyle>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

#include <optional>
#include <utility>

namespace manad::app {

using print::ReportLayout;
using print::reportPageText;

namespace {

const QString kPdfFilter = QStringLiteral("Arquivo PDF (*.pdf)");
const QString kAllFilesFilter = QStringLiteral("Todos os arquivos (*)");
constexpr double kZoomStep = 1.25;

// A tool button: words for the commands, a picture (and the words as tip) for paging.
QAction* addTool(QToolBar& bar, const QString& text, const QString& tip,
                 std::optional<QStyle::StandardPixmap> icon = std::nullopt) {
    QAction* action = icon ? bar.addAction(bar.style()->standardIcon(*icon), text) : bar.addAction(text);
    action->setToolTip(tip);
    if (auto* button = qobject_cast<QToolButton*>(bar.widgetForAction(action))) {
        button->setAccessibleName(text);
        button->setToolButtonStyle(icon ? Qt::ToolButtonIconOnly : Qt::ToolButtonTextOnly);
    }
    return action;
}

}  // namespace

ReportPreview::ReportPreview(Painter paint, QWidget* parent) : QDialog(parent), m_paint(std::move(paint)) {
    setWindowTitle(QStringLiteral("Visualizar Impressão - Relatório de Inconsistência"));
    setAccessibleName(windowTitle());
    setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowMinMaxButtonsHint |
                   Qt::WindowCloseButtonHint);
    ReportLayout::setUpPage(m_previewPrinter);
    ReportLayout::setUpPage(m_printer);

    auto* toolbar = new QToolBar(this);
    toolbar->setAccessibleName(QStringLiteral("Barra de ferramentas da visualização"));
    m_preview = new QPrintPreviewWidget(&m_previewPrinter, this);
    m_preview->setAccessibleName(QStringLiteral("Páginas do relatório"));
    m_preview->setZoomMode(QPrintPreviewWidget::FitToWidth);
    m_pageLabel = new QLabel(this);
    // A screen reader reads the text shown ("Página 1 de 3"); what it is goes in the description.
    m_pageLabel->setAccessibleDescription(QStringLiteral("Página atual"));
    m_pageLabel->setContentsMargins(8, 0, 8, 0);
    m_pageLabel->setAlignment(Qt::AlignCenter);
    m_pageLabel->setMinimumWidth(m_pageLabel->fontMetrics().horizontalAdvance(reportPageText(999, 999)) + 16);

    connect(addTool(*toolbar, QStringLiteral("Imprimir..."), QStringLiteral("Imprime o relatório")),
            &QAction::triggered, this, &ReportPreview::printReport);
    connect(addTool(*toolbar, QStringLiteral("Salvar PDF..."),
                    QStringLiteral("Grava o relatório num arquivo PDF")),
            &QAction::triggered, this, &ReportPreview::saveAsPdf);
    toolbar->addSeparator();
    connect(addTool(*toolbar, QStringLiteral("Largura da página"),
                    QStringLiteral("Ajusta a página à largura da janela")),
            &QAction::triggered, m_preview, &QPrintPreviewWidget::fitToWidth);
    connect(addTool(*toolbar, QStringLiteral("Página inteira"), QStringLiteral("Mostra a página inteira")),
            &QAction::triggered, m_preview, &QPrintPreviewWidget::fitInView);
    connect(addTool(*toolbar, QStringLiteral("Ampliar"), QStringLiteral("Aumenta o zoom")),
            &QAction::triggered, m_preview, [this] { m_preview->zoomIn(kZoomStep); });
    connect(addTool(*toolbar, QStringLiteral("Reduzir"), QStringLiteral("Diminui o zoom")),
            &QAction::triggered, m_preview, [this] { m_preview->zoomOut(kZoomStep); });
    toolbar->addSeparator();
    connect(addTool(*toolbar, QStringLiteral("Primeira página"), QStringLiteral("Primeira página"),
                    QStyle::SP_MediaSkipBackward),
            &QAction::triggered, m_preview, [this] { m_preview->setCurrentPage(1); });
    connect(addTool(*toolbar, QStringLiteral("Página anterior"), QStringLiteral("Página anterior"),
                    QStyle::SP_MediaSeekBackward),
            &QAction::triggered, m_preview,
            [this] { m_preview->setCurrentPage(m_preview->currentPage() - 1); });
    toolbar->addWidget(m_pageLabel);
    connect(addTool(*toolbar, QStringLiteral("Próxima página"), QStringLiteral("Próxima página"),
                    QStyle::SP_MediaSeekForward),
            &QAction::triggered, m_preview,
            [this] { m_preview->setCurrentPage(m_preview->currentPage() + 1); });
    connect(addTool(*toolbar, QStringLiteral("Última página"), QStringLiteral("Última página"),
                    QStyle::SP_MediaSkipForward),
            &QAction::triggered, m_preview, [this] { m_preview->setCurrentPage(m_preview->pageCount()); });
    toolbar->addSeparator();
    connect(addTool(*toolbar, QStringLiteral("Fechar"), QStringLiteral("Fecha a visualização")),
            &QAction::triggered, this, &QDialog::accept);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(toolbar);
    layout->addWidget(m_preview, 1);

    connect(m_preview, &QPrintPreviewWidget::paintRequested, this, [this](QPrinter* printer) {
        if (m_paint) m_paint(*printer);
    });
    connect(m_preview, &QPrintPreviewWidget::previewChanged, this, &ReportPreview::updatePageLabel);
    // Maximised; the size is for a desktop without a window manager to maximise it.
    if (const QScreen* screen = parent ? parent->screen() : QGuiApplication::primaryScreen())
        resize(screen->availableSize());
    setWindowState(Qt::WindowMaximized);
}

bool ReportPreview::savePdf(const QString& fileName) {
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(fileName);
    printer.setDocName(m_docName);
    printer.setCreator(QStringLiteral("Gerador de Arquivos - SRP"));
    ReportLayout::setUpPage(printer);
    return m_paint && m_paint(printer);
}

int ReportPreview::pageCount() const {
    return m_preview->pageCount();
}

void ReportPreview::nameReport(const QString& reportName, const QString& pdfFileName) {
    setWindowTitle(QStringLiteral("Visualizar Impressão - ") + reportName);
    setAccessibleName(windowTitle());
    m_docName = reportName;
    m_pdfFileName = pdfFileName;
}

QString ReportPreview::defaultPdfName(const QString& folder) {
    return QDir(startFolderNear(folder)).filePath(QStringLiteral("RelatorioInconsistencias.pdf"));
}

void ReportPreview::printReport() {
    QPrintDialog dialog(&m_printer, this);
    dialog.setWindowTitle(QStringLiteral("Imprimir Relatório"));
    if (dialog.exec() != QDialog::Accepted) return;
    if (!m_paint || !m_paint(m_printer))
        QMessageBox::warning(this, QStringLiteral("Atenção"),
                             QStringLiteral("Não foi possível imprimir o relatório."));
}

void ReportPreview::saveAsPdf() {
    const QString proposed = m_pdfFileName.isEmpty()
                                 ? defaultPdfName(m_pdfFolder)
                                 : QDir(startFolderNear(m_pdfFolder)).filePath(m_pdfFileName);
    QFileDialog dialog(this, QStringLiteral("Salvar Relatório em PDF"), proposed,
                       kPdfFilter + QStringLiteral(";;") + kAllFilesFilter);
    dialog.setObjectName(QStringLiteral("dlgSalvarPdf"));
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    makeReadable(dialog);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return;
    const QString selected = dialog.selectedNameFilter();
    QString fileName = dialog.selectedFiles().constFirst();
    if (fileName.isEmpty()) return;
    if (selected == kPdfFilter && QFileInfo(fileName).suffix().isEmpty()) fileName += QStringLiteral(".pdf");
    if (!savePdf(fileName))
        QMessageBox::warning(this, QStringLiteral("Atenção"),
                             QStringLiteral("Não foi possível gravar o arquivo \"%1\".").arg(fileName));
}

void ReportPreview::updatePageLabel() {
    m_pageLabel->setText(reportPageText(m_preview->currentPage(), m_preview->pageCount()));
}

}  // namespace manad::app
