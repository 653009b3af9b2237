#pragma once

#include <QColor>
#include <QWidget>
#include <optional>

#include "ui/GradientMath.h"

namespace manad::ui {

// A panel filled with a linear gradient between two colours; it may hold child widgets.
class TEvGradient : public QWidget {
    Q_OBJECT
    Q_PROPERTY(QColor BeginColor READ beginColor WRITE setBeginColor)
    Q_PROPERTY(QColor EndColor READ endColor WRITE setEndColor)

public:
    // A 100 x 100 panel from blue to black, top to bottom; never fails.
    explicit TEvGradient(QWidget* parent = nullptr);

    QColor beginColor() const { return m_begin; }
    // A new colour rebuilds the palette and repaints; an equal one is ignored.
    void setBeginColor(const QColor& value);
    QColor endColor() const { return m_end; }
    // A new colour rebuilds the palette and repaints; an equal one is ignored.
    void setEndColor(const QColor& value);
    TEvFillDirection direction() const { return m_direction; }
    // A new direction repaints with the palette it has; an equal one is ignored.
    void setDirection(TEvFillDirection value);

    // How many times the palette has been built (it is built lazily on first paint).
    int paletteBuilds() const { return m_paletteBuilds; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void rebuildPalette();

    QColor m_begin{0, 0, 255};
    QColor m_end{0, 0, 0};
    TEvFillDirection m_direction = TEvFillDirection::fdTopToBottom;
    std::optional<ui::gradient::Palette> m_palette;
    int m_paletteBuilds = 0;
};

}  // namespace manad::ui
