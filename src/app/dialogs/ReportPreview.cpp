#include "app/dialogs/ReportPreview.h"

#include "app/dialogs/ReportLayout.h"

#include <QAction>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QLabel>
#include <QMessageBox>
#include <QPrintDialog>
#include <QPrintPreviewWidget>
#include <QStandardPaths>
#include <QStyle>
#include <QToolBar>
#include <QVBoxLayout>

#include <utility>

namespace manad::app {

namespace {

const QString kPdfFilter = QStringLiteral("Arquivo PDF (*.pdf)");
const QString kAllFilesFilter = QStringLiteral("Todos os arquivos (*)");
constexpr double kZoomStep = 1.25;

QAction* addTool(QToolBar& bar, QStyle::StandardPixmap icon, const QString& text, const QString& tip) {
    QAction* action = bar.addAction(bar.style()->standardIcon(icon), text);
    action->setToolTip(tip);
    if (QWidget* button = bar.widgetForAction(action)) button->setAccessibleName(text);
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
    toolbar->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    m_preview = new QPrintPreviewWidget(&m_previewPrinter, this);
    m_preview->setAccessibleName(QStringLiteral("Páginas do relatório"));
    m_preview->setZoomMode(QPrintPreviewWidget::FitToWidth);
    m_pageLabel = new QLabel(this);
    m_pageLabel->setAccessibleName(QStringLiteral("Página atual"));
    m_pageLabel->setContentsMargins(8, 0, 8, 0);

    connect(addTool(*toolbar, QStyle::SP_DialogYesButton, QStringLiteral("Imprimir..."),
                    QStringLiteral("Imprime o relatório")),
            &QAction::triggered, this, &ReportPreview::printReport);
    connect(addTool(*toolbar, QStyle::SP_DialogSaveButton, QStringLiteral("Salvar PDF..."),
                    QStringLiteral("Grava o relatório num arquivo PDF")),
            &QAction::triggered, this, &ReportPreview::saveAsPdf);
    toolbar->addSeparator();
    connect(
        addTool(*toolbar, QStyle::SP_ToolBarHorizontalExtensionButton, QStringLiteral("Largura da página"),
                QStringLiteral("Ajusta a página à largura da janela")),
        &QAction::triggered, m_preview, &QPrintPreviewWidget::fitToWidth);
    connect(addTool(*toolbar, QStyle::SP_FileDialogDetailedView, QStringLiteral("Página inteira"),
                    QStringLiteral("Mostra a página inteira")),
            &QAction::triggered, m_preview, &QPrintPreviewWidget::fitInView);
    connect(
        addTool(*toolbar, QStyle::SP_ArrowUp, QStringLiteral("Ampliar"), QStringLiteral("Aumenta o zoom")),
        &QAction::triggered, m_preview, [this] { m_preview->zoomIn(kZoomStep); });
    connect(
        addTool(*toolbar, QStyle::SP_ArrowDown, QStringLiteral("Reduzir"), QStringLiteral("Diminui o zoom")),
        &QAction::triggered, m_preview, [this] { m_preview->zoomOut(kZoomStep); });
    toolbar->addSeparator();
    connect(addTool(*toolbar, QStyle::SP_MediaSkipBackward, QStringLiteral("Primeira"),
                    QStringLiteral("Primeira página")),
            &QAction::triggered, m_preview, [this] { m_preview->setCurrentPage(1); });
    connect(addTool(*toolbar, QStyle::SP_MediaSeekBackward, QStringLiteral("Anterior"),
                    QStringLiteral("Página anterior")),
            &QAction::triggered, m_preview,
            [this] { m_preview->setCurrentPage(m_preview->currentPage() - 1); });
    toolbar->addWidget(m_pageLabel);
    connect(addTool(*toolbar, QStyle::SP_MediaSeekForward, QStringLiteral("Próxima"),
                    QStringLiteral("Próxima página")),
            &QAction::triggered, m_preview,
            [this] { m_preview->setCurrentPage(m_preview->currentPage() + 1); });
    connect(addTool(*toolbar, QStyle::SP_MediaSkipForward, QStringLiteral("Última"),
                    QStringLiteral("Última página")),
            &QAction::triggered, m_preview, [this] { m_preview->setCurrentPage(m_preview->pageCount()); });
    toolbar->addSeparator();
    connect(addTool(*toolbar, QStyle::SP_DialogCloseButton, QStringLiteral("Fechar"),
                    QStringLiteral("Fecha a visualização")),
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
    resize(900, 700);
    setWindowState(Qt::WindowMaximized);
}

bool ReportPreview::savePdf(const QString& fileName) {
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(fileName);
    printer.setDocName(QStringLiteral("Relatório de Inconsistência"));
    printer.setCreator(QStringLiteral("Gerador de Arquivos - SRP"));
    ReportLayout::setUpPage(printer);
    return m_paint && m_paint(printer);
}

int ReportPreview::pageCount() const {
    return m_preview->pageCount();
}

QString ReportPreview::defaultPdfName() {
    QString folder = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    if (folder.isEmpty()) folder = QDir::homePath();
    return QDir(folder).filePath(QStringLiteral("RelatorioInconsistencias.pdf"));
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
    QString selected = kPdfFilter;
    QString fileName =
        QFileDialog::getSaveFileName(this, QStringLiteral("Salvar Relatório em PDF"), defaultPdfName(),
                                     kPdfFilter + QStringLiteral(";;") + kAllFilesFilter, &selected);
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
