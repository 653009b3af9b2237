#pragma once

#include <QImage>
#include <QWidget>

#include "ui/GaugeGeometry.h"

namespace manad::ui {

// The module's progress bar: boxes, a solid bar or a partly revealed picture, with an
// optional percentage. Add, Initialize and setProgress repaint synchronously so that work
// running on the GUI thread still shows its progress.
class TEvGauge : public QWidget {
    Q_OBJECT
    Q_PROPERTY(bool AutoSize READ autoSize WRITE setAutoSize)
    Q_PROPERTY(int BoxNumber READ boxNumber WRITE setBoxNumber)
    Q_PROPERTY(int BoxSpace READ boxSpace WRITE setBoxSpace)
    Q_PROPERTY(int Margin READ margin WRITE setMargin)
    Q_PROPERTY(int MaxValue READ maxValue WRITE setMaxValue)
    Q_PROPERTY(int MinValue READ minValue WRITE setMinValue)
    Q_PROPERTY(int Progress READ progress WRITE setProgress)
    Q_PROPERTY(bool ShowPercent READ showPercent WRITE setShowPercent)
    Q_PROPERTY(QColor BoxColor READ boxColor WRITE setBoxColor)
    Q_PROPERTY(QColor Color READ color WRITE setColor)

public:
    // A 200 x 18 box gauge at 20 of 0..100; never fails.
    explicit TEvGauge(QWidget* parent = nullptr);

    // Adds value to the progress (clamped) and repaints at once.
    void Add(int value);
    // Sets the minimum, then the maximum (each refused like its setter), progress 0, repaints at once.
    void Initialize(int minValue, int maxValue);

    bool autoSize() const { return m_autoSize; }
    // Turning auto size on resizes the control to its content.
    void setAutoSize(bool value);
    TEvGaugeBevel bevelStyle() const { return m_bevel; }
    void setBevelStyle(TEvGaugeBevel value);
    bool singleBorder() const { return m_singleBorder; }
    // BorderStyle: true draws a one-pixel frame in the window-frame colour.
    void setSingleBorder(bool value);
    QColor boxColor() const { return m_boxColor; }
    void setBoxColor(const QColor& value);
    int boxNumber() const { return m_boxNumber; }
    // 2..100, anything else ignored; without auto size the count is refitted to the width.
    void setBoxNumber(int value);
    int boxSpace() const { return m_boxSpace; }
    // 1..10, anything else ignored.
    void setBoxSpace(int value);
    QColor color() const { return m_color; }
    // Background of the bar area.
    void setColor(const QColor& value);
    TEvGaugeStyle gaugeStyle() const { return m_style; }
    void setGaugeStyle(TEvGaugeStyle value);
    const QImage& image() const { return m_image; }
    // Picture revealed by gsImage; the gauge keeps its own copy.
    void setImage(const QImage& value);
    int margin() const { return m_margin; }
    // 0..9, anything else ignored.
    void setMargin(int value);
    int maxValue() const { return m_max; }
    // Accepted only above the minimum; progress is left as it is.
    void setMaxValue(int value);
    int minValue() const { return m_min; }
    // Accepted only below the maximum; progress is left as it is.
    void setMinValue(int value);
    int progress() const { return m_progress; }
    // Clamped to min..max; a change redraws the bar at once.
    void setProgress(int value);
    bool showPercent() const { return m_showPercent; }
    void setShowPercent(bool value);

    // Pixels between the edge and the bar (bevel, border, margin).
    int inset() const;
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void adjustToContent();
    void repaintNow();
    QRect barRect() const;

    bool m_autoSize = true;
    TEvGaugeBevel m_bevel = TEvGaugeBevel::bvLowered;
    bool m_singleBorder = false;
    QColor m_boxColor;
    int m_boxNumber = 20;
    int m_boxSpace = 1;
    QColor m_color;
    TEvGaugeStyle m_style = TEvGaugeStyle::gsBoxes;
    QImage m_image;
    int m_margin = 1;
    int m_max = 100;
    int m_min = 0;
    int m_progress = 20;
    bool m_showPercent = false;
    bool m_adjusting = false;
};

}  // namespace manad::ui
