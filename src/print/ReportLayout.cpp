#include "print/ReportLayout.h"

#include "common/Utf8Path.h"
#include "manad/lines/AtomicFile.h"

#include <QBuffer>
#include <QFontMetricsF>
#include <QPageLayout>
#include <QPageSize>
#include <QPagedPaintDevice>
#include <QPainter>
#include <QPdfWriter>
#include <QTextLayout>

#include <algorithm>
#include <cmath>
#include <exception>
#include <string_view>
#include <utility>

namespace manad::print {

namespace {

constexpr double kMarginMm = 6.35;

// The header band, in millimetres from the top of the printable area.
constexpr double kPageTextWidthMm = 45.0;
constexpr double kNameTopMm = 0.0, kNameHeightMm = 6.0;
constexpr double kEnderecoTopMm = 6.5, kCgcTopMm = 11.0, kExercicioTopMm = 15.5, kSmallHeightMm = 4.5;
constexpr double kTitleTopMm = 21.0, kTitleHeightMm = 6.0;
constexpr double kRuleMm = 28.0, kRuleWidthMm = 0.3;
constexpr double kDetailTopMm = 30.0;

constexpr double kNamePoints = 12.0, kSmallPoints = 9.0, kTitlePoints = 11.0;
constexpr double kSmallestNamePoints = 6.0;
constexpr int kTabWidth = 8;

QFont headerFont(double points, bool bold) {
    // Arial, as the suite's reports; fontconfig gives its metric twin Liberation Sans.
    QFont font(QStringLiteral("Arial"));
    font.setStyleHint(QFont::SansSerif);
    font.setPointSizeF(points);
    font.setBold(bold);
    return font;
}

double pixelsPerMm(const QPaintDevice& device) {
    return device.logicalDpiY() / 25.4;
}

// The memo shows tabs at tab stops; on paper they become the blanks up to the next stop.
QString expandTabs(const QString& text) {
    if (!text.contains(QLatin1Char('\t'))) return text;
    QString out;
    for (const QChar c : text) {
        if (c == QLatin1Char('\t'))
            out.append(QString(kTabWidth - out.size() % kTabWidth, QLatin1Char(' ')));
        else
            out.append(c);
    }
    return out;
}

// Appends the lines that paragraph takes in width; an empty paragraph is one empty line.
void breakParagraph(const QString& paragraph, const QFont& font, QPaintDevice& device, double width,
                    QStringList& lines) {
    if (paragraph.isEmpty()) {
        lines.append(QString());
        return;
    }
    QTextLayout layout(paragraph, font, &device);
    QTextOption option;
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    layout.setTextOption(option);
    layout.beginLayout();
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
        line.setLineWidth(width);
        lines.append(paragraph.mid(line.textStart(), line.textLength()));
    }
    layout.endLayout();
}

// Draws text on one line of rect, shrinking the font until it fits (the name can be long).
void drawFitted(QPainter& painter, const QRectF& rect, int flags, const QString& text, QFont font,
                double smallestPoints) {
    while (font.pointSizeF() > smallestPoints &&
           QFontMetricsF(font, painter.device()).horizontalAdvance(text) > rect.width())
        font.setPointSizeF(font.pointSizeF() - 0.5);
    painter.setFont(font);
    const QString shown =
        QFontMetricsF(font, painter.device()).elidedText(text, Qt::ElideRight, rect.width());
    painter.drawText(rect, flags | Qt::TextSingleLine, shown);
}

}  // namespace

QString reportPageText(int page, int pageCount) {
    return QStringLiteral("Página %1 de %2").arg(page).arg(pageCount);
}

QFont reportDetailFont() {
    QFont font(QStringLiteral("Courier New"));
    font.setStyleHint(QFont::TypeWriter);
    font.setFixedPitch(true);
    font.setPointSize(10);
    return font;
}

ReportLayout::ReportLayout(ReportLetterhead letterhead, QString text) : m_letterhead(std::move(letterhead)) {
    text.remove(QLatin1Char('\r'));
    // A final line break closes the last line; it does not open an empty one.
    if (text.endsWith(QLatin1Char('\n'))) text.chop(1);
    m_paragraphs = text.split(QLatin1Char('\n'));
}

void ReportLayout::setUpPage(QPagedPaintDevice& device) {
    device.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait,
                                     QMarginsF(kMarginMm, kMarginMm, kMarginMm, kMarginMm),
                                     QPageLayout::Millimeter));
}

std::vector<QStringList> ReportLayout::pages(QPaintDevice& device) const {
    const QFont font = reportDetailFont();
    const double mm = pixelsPerMm(device);
    const double width = device.width();
    const double height = device.height() - kDetailTopMm * mm;
    const double lineSpacing = QFontMetricsF(font, &device).lineSpacing();
    const auto perPage = std::max<qsizetype>(1, static_cast<qsizetype>(std::floor(height / lineSpacing)));

    std::vector<QStringList> result;
    QStringList lines;
    const auto closePages = [&] {
        for (qsizetype first = 0; first < lines.size(); first += perPage)
            result.push_back(lines.mid(first, perPage));
        lines.clear();
    };
    for (QString paragraph : m_paragraphs) {
        if (paragraph.startsWith(QLatin1Char('\f'))) {
            closePages();
            paragraph.remove(0, 1);
        }
        breakParagraph(expandTabs(paragraph), font, device, width, lines);
    }
    closePages();
    if (result.empty()) result.emplace_back();
    return result;
}

bool ReportLayout::print(QPagedPaintDevice& device) const {
    QPainter painter;
    if (!painter.begin(&device)) return false;
    const std::vector<QStringList> laidOut = pages(device);
    const int count = static_cast<int>(laidOut.size());
    for (int i = 0; i < count; ++i) {
        if (i > 0) device.newPage();
        paintPage(painter, laidOut[static_cast<std::size_t>(i)], i + 1, count);
    }
    return painter.end();
}

void ReportLayout::paintPage(QPainter& painter, const QStringList& lines, int page, int pageCount) const {
    QPaintDevice& device = *painter.device();
    const double mm = pixelsPerMm(device);
    const double width = device.width();
    const auto band = [&](double topMm, double heightMm, double left = 0, double right = 0) {
        return QRectF(left, topMm * mm, width - left - right, heightMm * mm);
    };
    const double pageTextWidth = kPageTextWidthMm * mm;
    painter.setPen(Qt::black);

    drawFitted(painter, band(kNameTopMm, kNameHeightMm, 0, pageTextWidth), Qt::AlignLeft | Qt::AlignVCenter,
               m_letterhead.nome, headerFont(kNamePoints, true), kSmallestNamePoints);
    drawFitted(painter, band(kNameTopMm, kNameHeightMm, width - pageTextWidth),
               Qt::AlignRight | Qt::AlignVCenter, reportPageText(page, pageCount),
               headerFont(kSmallPoints, false), kSmallPoints);
    const QFont small = headerFont(kSmallPoints, false);
    drawFitted(painter, band(kEnderecoTopMm, kSmallHeightMm), Qt::AlignLeft | Qt::AlignVCenter,
               m_letterhead.endereco, small, kSmallPoints);
    drawFitted(painter, band(kCgcTopMm, kSmallHeightMm), Qt::AlignLeft | Qt::AlignVCenter, m_letterhead.cgc,
               small, kSmallPoints);
    drawFitted(painter, band(kExercicioTopMm, kSmallHeightMm), Qt::AlignLeft | Qt::AlignVCenter,
               m_letterhead.exercicio, small, kSmallPoints);
    drawFitted(painter, band(kTitleTopMm, kTitleHeightMm), Qt::AlignHCenter | Qt::AlignVCenter,
               m_letterhead.titulo, headerFont(kTitlePoints, true), kTitlePoints);

    painter.save();
    painter.setPen(QPen(Qt::black, kRuleWidthMm * mm));
    painter.drawLine(QPointF(0, kRuleMm * mm), QPointF(width, kRuleMm * mm));
    painter.restore();

    const QFont font = reportDetailFont();
    painter.setFont(font);
    const QFontMetricsF metrics(font, &device);
    double baseline = kDetailTopMm * mm + metrics.ascent();
    for (const QString& line : lines) {
        painter.drawText(QPointF(0, baseline), line);
        baseline += metrics.lineSpacing();
    }
}

bool ReportLayout::writePdf(const QString& pdfPath) const {
    // Painted in memory, then written whole under a temporary name and renamed: QPdfWriter does
    // not tell a write that fails half-way (a full disk), and half a PDF must never stand under
    // the name asked for.
    QBuffer pdf;
    pdf.open(QIODevice::WriteOnly);
    {
        QPdfWriter writer(&pdf);
        writer.setTitle(m_letterhead.titulo);
        writer.setCreator(QStringLiteral("Gerador de Arquivos - SRP"));
        writer.setResolution(300);
        setUpPage(writer);
        if (!print(writer)) return false;
    }
    try {
        lines::AtomicFile file(common::pathFromUtf8(pdfPath.toStdString()));
        file.write(std::string_view(pdf.data().constData(), static_cast<std::size_t>(pdf.data().size())));
        file.commit();
        return true;
    } catch (const std::exception&) {
        return false;
    }
}

}  // namespace manad::print
