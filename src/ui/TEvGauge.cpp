/*
 * Keeps a progress value clamped to a min..max range and draws it as boxes, a solid bar or the
 * left part of an image, inside an optional border and bevel. Every setter ignores an unchanged
 * value. After storing a new one, it refits the size through adjustToContent, schedules an update,
 * or, for progress, repaints the bar at once. Sizes come from the gauge helpers, and painting
 * builds the bar off screen before copying it inside the frame.
 */
#include "ui/TEvGauge.h"

#include "ui/TEvGaugeAccessible.h"

#include <QAccessible>

#include <QLayout>
#include <QPainter>

namespace manad::ui {

namespace g = ui::gauge;

// White WindowText is what the percentage is drawn with over the boxes. The opaque-paint attribute
// holds because paintEvent fills the whole rectangle before anything else. The 200 x 18 start is
// refitted straight away.
TEvGauge::TEvGauge(QWidget* parent)
    : QWidget(parent), m_boxColor(0, 0, 128), m_color(palette().color(QPalette::Button)) {
    QPalette pal = palette();
    pal.setColor(QPalette::WindowText, Qt::white);
    setPalette(pal);
    setAttribute(Qt::WA_OpaquePaintEvent);
    resize(200, 18);
    adjustToContent();
    installTEvGaugeAccessibility();
}

// The sum goes through setProgress, so it is clamped and an unchanged result stops there.
// repaintNow still redraws the whole widget.
void TEvGauge::Add(int value) {
    setProgress(m_progress + value);
    repaintNow();
}

// The minimum is set first, so a new range wholly above the old maximum is cut short. For example,
// 200..300 over 0..100 has 200 refused and ends as 0..300.
void TEvGauge::Initialize(int minValue, int maxValue) {
    setMinValue(minValue);
    setMaxValue(maxValue);
    setProgress(0);
    repaintNow();
}

int TEvGauge::inset() const {
    return g::inset(m_bevel, m_singleBorder, m_margin);
}

void TEvGauge::setAutoSize(bool value) {
    if (value == m_autoSize) return;
    // Switching auto size off keeps the present size; only switching it on refits.
    m_autoSize = value;
    if (value) adjustToContent();
}

void TEvGauge::setBevelStyle(TEvGaugeBevel value) {
    if (value == m_bevel) return;
    m_bevel = value;
    adjustToContent();
    update();
}

void TEvGauge::setSingleBorder(bool value) {
    if (value == m_singleBorder) return;
    m_singleBorder = value;
    adjustToContent();
    update();
}

void TEvGauge::setBoxColor(const QColor& value) {
    if (value == m_boxColor) return;
    m_boxColor = value;
    update();
}

void TEvGauge::setBoxNumber(int value) {
    if (value == m_boxNumber || value < g::kMinBoxNumber || value > g::kMaxBoxNumber) return;
    m_boxNumber = value;
    // With auto size the width follows the count. Without it the count is replaced by what fits
    // the present width, so the stored number can differ from the one asked for.
    if (m_autoSize)
        adjustToContent();
    else
        m_boxNumber = g::boxNumberForWidth(width(), inset(), m_boxSpace, value);
    update();
}

void TEvGauge::setBoxSpace(int value) {
    if (value == m_boxSpace || value < g::kMinBoxSpace || value > g::kMaxBoxSpace) return;
    m_boxSpace = value;
    adjustToContent();
    update();
}

void TEvGauge::setColor(const QColor& value) {
    if (value == m_color) return;
    m_color = value;
    update();
}

void TEvGauge::setGaugeStyle(TEvGaugeStyle value) {
    if (value == m_style) return;
    m_style = value;
    adjustToContent();
    update();
}

void TEvGauge::setImage(const QImage& value) {
    if (value == m_image) return;
    m_image = value.copy();
    adjustToContent();
    update();
}

void TEvGauge::setMargin(int value) {
    if (value == m_margin || value < g::kMinMargin || value > g::kMaxMargin) return;
    m_margin = value;
    adjustToContent();
    update();
}

void TEvGauge::setMaxValue(int value) {
    // Progress is not re-clamped to the new range here.
    if (value == m_max || value <= m_min) return;
    m_max = value;
    update();
}

void TEvGauge::setMinValue(int value) {
    if (value == m_min || value >= m_max) return;
    m_min = value;
    update();
}

void TEvGauge::setProgress(int value) {
    const int clamped = g::clampProgress(value, m_min, m_max);
    // A value that clamps to the current progress, such as 500 when already at a maximum of 100,
    // does nothing.
    if (clamped == m_progress) return;
    m_progress = clamped;
    // Only the bar rectangle is repainted, synchronously, because the border and bevel never
    // depend on progress.
    if (isVisible()) repaint(barRect());
    if (QAccessible::isActive()) {
        QAccessibleValueChangeEvent event(this, m_progress);
        QAccessible::updateAccessibility(&event);
    }
}

void TEvGauge::setShowPercent(bool value) {
    if (value == m_showPercent) return;
    m_showPercent = value;
    update();
}

QSize TEvGauge::sizeHint() const {
    // Image style without an image, and bar style, fall through to the fixed 200 x 18.
    if (m_style == TEvGaugeStyle::gsImage && !m_image.isNull())
        return {m_image.width() + 2 * inset(), m_image.height() + 2 * inset()};
    if (m_style == TEvGaugeStyle::gsBoxes)
        return {g::autoSizeWidth(width(), inset(), m_boxSpace, m_boxNumber), 18};
    return {200, 18};
}

void TEvGauge::repaintNow() {
    if (isVisible()) repaint();
}

QRect TEvGauge::barRect() const {
    const int in = inset();
    // A 200 x 18 gauge with an inset of 3 gets a 194 x 12 bar at (3, 3). Sizes below twice the
    // inset give an empty bar.
    return {in, in, std::max(0, width() - 2 * in), std::max(0, height() - 2 * in)};
}

void TEvGauge::adjustToContent() {
    if (!m_autoSize || m_adjusting) return;
    // A layout owns the geometry of its widgets; there the wanted size goes through sizeHint.
    if (parentWidget() && parentWidget()->layout() && parentWidget()->layout()->indexOf(this) >= 0) {
        updateGeometry();
        return;
    }
    // resize can deliver a resize event at once, and resizeEvent calls back here; the flag makes
    // that nested call return.
    m_adjusting = true;
    if (m_style == TEvGaugeStyle::gsBoxes)
        resize(g::autoSizeWidth(width(), inset(), m_boxSpace, m_boxNumber), height());
    else if (m_style == TEvGaugeStyle::gsImage && !m_image.isNull())
        resize(m_image.width() + 2 * inset(), m_image.height() + 2 * inset());
    m_adjusting = false;
}

void TEvGauge::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    // Any resize, by a user or by code, is followed by a refit, so an auto-sized gauge keeps its
    // computed size.
    adjustToContent();
}

void TEvGauge::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    QRect frame = rect();
    painter.fillRect(frame, m_color);

    if (m_singleBorder) {
        painter.setPen(QColor(Qt::black));  // the window-frame colour of the classic desktop
        // A one-pixel pen covers one pixel beyond the rectangle, hence the -1. The frame then
        // shrinks so the bevel sits inside the border.
        painter.drawRect(frame.adjusted(0, 0, -1, -1));
        frame.adjust(1, 1, -1, -1);
    }
    if (m_bevel != TEvGaugeBevel::bvNone) {
        QColor topLeft = palette().color(QPalette::Dark);
        QColor bottomRight = palette().color(QPalette::Light);
        // Lowered is dark at top and left and light at bottom and right; raised swaps them.
        if (m_bevel == TEvGaugeBevel::bvRaised) std::swap(topLeft, bottomRight);
        painter.setPen(topLeft);
        painter.drawLine(frame.topLeft(), frame.topRight());
        painter.drawLine(frame.topLeft(), frame.bottomLeft());
        painter.setPen(bottomRight);
        painter.drawLine(frame.bottomLeft(), frame.bottomRight());
        painter.drawLine(frame.topRight(), frame.bottomRight());
    }

    const QRect bar = barRect();
    if (bar.isEmpty()) return;
    // Drawn off screen first so that the percentage never flickers over a half-drawn bar.
    QImage buffer(bar.size(), QImage::Format_ARGB32_Premultiplied);
    buffer.fill(m_color);
    {
        QPainter off(&buffer);
        const float share = g::fraction(m_progress, m_min, m_max);
        switch (m_style) {
            case TEvGaugeStyle::gsBoxes: {
                // Box width is taken from the whole widget width. Each box starts boxW + boxSpace
                // after the last, so with boxW 8 and space 1 the third starts at x = 18.
                const int boxW = g::boxWidth(width(), inset(), m_boxSpace, m_boxNumber);
                const int count = g::filledBoxes(share, m_boxNumber);
                for (int i = 0, x = 0; i < count; ++i, x += boxW + m_boxSpace)
                    off.fillRect(QRect(x, 0, boxW, buffer.height()), m_boxColor);
                break;
            }
            case TEvGaugeStyle::gsBar:
                off.fillRect(QRect(0, 0, g::filledWidth(buffer.width(), share), buffer.height()), m_boxColor);
                break;
            case TEvGaugeStyle::gsImage:
                if (!m_image.isNull()) {
                    const QRect target(0, 0, g::filledWidth(buffer.width(), share), buffer.height());
                    // Both rectangles are cut at the same share of their widths, so the visible
                    // part is the left slice of the image as if the whole image were stretched
                    // over the bar. At share 0 both are empty and nothing is drawn.
                    const QRect source(0, 0, g::filledWidth(m_image.width(), share), m_image.height());
                    if (!target.isEmpty() && !source.isEmpty()) off.drawImage(target, m_image, source);
                }
                break;
        }
        if (m_showPercent) {
            const QString text = QString::number(g::percent(share)) + QLatin1Char('%');
            off.setFont(font());
            off.setPen(palette().color(QPalette::WindowText));
            const QFontMetrics metrics(font());
            // The text is centred on its advance and line height, with the baseline at top plus
            // ascent. A 30-pixel text in a 194-pixel buffer starts at x = 82.
            const int left = (buffer.width() - metrics.horizontalAdvance(text)) / 2;
            const int top = (buffer.height() - metrics.height()) / 2;
            off.drawText(QPoint(left, top + metrics.ascent()), text);
        }
    }
    painter.drawImage(bar.topLeft(), buffer);
}

}  // namespace manad::ui
