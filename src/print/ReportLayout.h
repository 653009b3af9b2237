#pragma once
// The printed reports (the inconsistency log, the comparison, the validation): a letterhead on
// every page over text that flows over as many pages as it needs. The preview, the printer and
// the PDF file all paint through this one class, so what the user previews is what comes out.
// Qt Gui only, so that the command can print a PDF without the widgets.

#include <QFont>
#include <QString>
#include <QStringList>

#include <vector>

class QPagedPaintDevice;
class QPaintDevice;
class QPainter;

namespace manad::print {

// The inconsistency report's title in the header band.
inline const QString kReportTitle = QStringLiteral("RELATORIO DE ERROS EXPORTAÇÃO ROVADE");

// The header band's texts, already in display form.
struct ReportLetterhead {
    QString nome;                   // the installation's name (bold)
    QString endereco;               // its address
    QString cgc;                    // its CNPJ
    QString exercicio;              // "Exercício: " + the exercise year
    QString titulo = kReportTitle;  // other reports on the same page layout name themselves
};

// Page-number text of the header band: "Página 2 de 5".
QString reportPageText(int page, int pageCount);

class ReportLayout {
public:
    // A report of text (lines separated by "\n"; "\r" is ignored) under letterhead. A line that
    // starts with a form feed ("\f") starts a new page, so two reports can share one document.
    ReportLayout(ReportLetterhead letterhead, QString text);

    // Gives the device the report's page: A4 portrait, 6.35 mm margins on every side.
    static void setUpPage(QPagedPaintDevice& device);

    // The detail lines of each page as laid out for device (long lines broken at word
    // boundaries, or anywhere when a word is wider than the page). At least one page.
    std::vector<QStringList> pages(QPaintDevice& device) const;

    // Lays the report out for device and paints every page on it; false when no painter
    // can be opened on the device (a file that cannot be written, a printer that refuses).
    bool print(QPagedPaintDevice& device) const;

    // Writes the report as an A4 PDF at pdfPath (titled by the letterhead), whole or not at all:
    // false when the file cannot be written, the disk filling up included, or pdfPath is not a
    // file (a folder, a device). Needs a QGuiApplication (fonts).
    bool writePdf(const QString& pdfPath) const;

private:
    void paintPage(QPainter& painter, const QStringList& lines, int page, int pageCount) const;

    ReportLetterhead m_letterhead;
    QStringList m_paragraphs;
};

// The fonts of the report and of the memo that holds its text on screen: Courier New 10
// (Liberation Mono, its metric twin, where Courier New is missing).
QFont reportDetailFont();

}  // namespace manad::print
