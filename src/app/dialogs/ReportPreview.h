#pragma once
// The report's preview window: the pages at page width, from which the user prints the
// report or saves it as a PDF file.

#include <QDialog>
#include <QPrinter>
#include <QString>

#include <functional>

class QLabel;
class QPagedPaintDevice;
class QPrintPreviewWidget;

namespace manad::app {

class ReportPreview : public QDialog {
    Q_OBJECT
public:
    // Paints the whole report on a device (preview, printer or PDF); false when it cannot.
    using Painter = std::function<bool(QPagedPaintDevice&)>;

    // A maximised preview of what paint draws; paint runs again for every rendering, so it
    // may read what it prints at that moment. Never fails.
    explicit ReportPreview(Painter paint, QWidget* parent = nullptr);

    // Writes the report to fileName as PDF; false when the file cannot be written.
    bool savePdf(const QString& fileName);

    // Pages of the preview as last rendered.
    int pageCount() const;

    // Where "Salvar PDF" opens: the folder near which the report belongs (the output file's),
    // else the user's home. Set before the user asks.
    void setPdfFolder(const QString& folder) { m_pdfFolder = folder; }

    // What "Salvar PDF" proposes: a name in the folder that startFolderNear(folder) gives.
    static QString defaultPdfName(const QString& folder = {});

    // Another report on the same preview names itself: the window's title, the saved PDF's
    // document name and the file name "Salvar PDF" proposes. Set before exec().
    void nameReport(const QString& reportName, const QString& pdfFileName);

private:
    void printReport();
    void saveAsPdf();
    void updatePageLabel();

    Painter m_paint;
    QPrinter m_previewPrinter{QPrinter::HighResolution};
    QPrinter m_printer{QPrinter::HighResolution};
    QPrintPreviewWidget* m_preview = nullptr;
    QLabel* m_pageLabel = nullptr;
    QString m_pdfFolder;
    QString m_docName = QStringLiteral("Relatório de Inconsistência");
    QString m_pdfFileName;  // empty: defaultPdfName's
};

}  // namespace manad::app
