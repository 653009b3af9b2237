/*
 * Paints a widget as one-pixel lines whose colours come from a palette built between the begin and
 * end colours by the gradient helpers. Colour setters rebuild that palette. The direction only
 * decides which lines are drawn and how, so changing it just repaints.
 */
#include "ui/TEvGradient.h"

#include <QPainter>

namespace manad::ui {

namespace gr = ui::gradient;

namespace {

gr::Rgb toRgb(const QColor& color) {
    // Any colour spec is converted to RGB first; its components are 0..255, so the byte casts keep
    // them.
    const QColor rgb = color.toRgb();
    return {static_cast<std::uint8_t>(rgb.red()), static_cast<std::uint8_t>(rgb.green()),
            static_cast<std::uint8_t>(rgb.blue())};
}

}  // namespace

TEvGradient::TEvGradient(QWidget* parent) : QWidget(parent) {
    setAttribute(Qt::WA_OpaquePaintEvent);
    resize(100, 100);
}

void TEvGradient::setBeginColor(const QColor& value) {
    if (value == m_begin) return;
    m_begin = value;
    rebuildPalette();
    update();
}

void TEvGradient::setEndColor(const QColor& value) {
    if (value == m_end) return;
    m_end = value;
    rebuildPalette();
    update();
}

void TEvGradient::setDirection(TEvFillDirection value) {
    if (value == m_direction) return;
    m_direction = value;
    update();
}

void TEvGradient::rebuildPalette() {
    m_palette = gr::buildPalette(toRgb(m_begin), toRgb(m_end));
    ++m_paletteBuilds;
}

void TEvGradient::paintEvent(QPaintEvent*) {
    // The palette is built lazily on first paint if no setter built it; each build counts in
    // paletteBuilds.
    if (!m_palette) rebuildPalette();
    QPainter painter(this);
    const bool vertical = gr::isVertical(m_direction);
    for (const gr::Line& line : gr::lines(m_direction, width(), height())) {
        const gr::Rgb& c = (*m_palette)[static_cast<std::size_t>(line.entry)];
        const QColor color(c.red, c.green, c.blue);
        // Vertical directions fill full-width rows, the others full-height columns.
        if (vertical)
            painter.fillRect(0, line.position, width(), 1, color);
        else
            painter.fillRect(line.position, 0, 1, height(), color);
    }
}

}  // namespace manad::ui
