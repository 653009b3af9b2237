#pragma once

#include <QProxyStyle>

namespace manad::ui {

class XPPalette;

// The flat look of the restyler: borders, buttons, check marks, headers, tabs, progress bars and
// menus drawn with the named palette over an ordinary base style.
class XPProxyStyle : public QProxyStyle {
public:
    // Draws with palette, which must outlive the style; base is owned (null: the platform's).
    XPProxyStyle(const XPPalette* palette, QStyle* base);

    void drawPrimitive(PrimitiveElement element, const QStyleOption* option, QPainter* painter,
                       const QWidget* widget = nullptr) const override;
    void drawControl(ControlElement element, const QStyleOption* option, QPainter* painter,
                     const QWidget* widget = nullptr) const override;
    void drawComplexControl(ComplexControl control, const QStyleOptionComplex* option, QPainter* painter,
                            const QWidget* widget = nullptr) const override;
    QSize sizeFromContents(ContentsType type, const QStyleOption* option, const QSize& size,
                           const QWidget* widget = nullptr) const override;
    int pixelMetric(PixelMetric metric, const QStyleOption* option = nullptr,
                    const QWidget* widget = nullptr) const override;
    void polish(QWidget* widget) override;
    using QProxyStyle::polish;

    // Extra room of each menu item: wider for the image column and the shortcut, a little higher.
    static constexpr int kMenuExtraWidth = 74;
    static constexpr int kMenuExtraHeight = 5;
    // Width of the shaded image column at the left of a menu.
    static constexpr int kMenuImageColumn = 24;

private:
    QColor c(const char* name) const;
    void drawEditFrame(const QStyleOption* option, QPainter* painter) const;
    void drawCheckBox(const QStyleOption* option, QPainter* painter) const;
    void drawRadioButton(const QStyleOption* option, QPainter* painter) const;
    void drawPushButtonPanel(const QStyleOption* option, QPainter* painter, const QWidget* widget) const;
    void drawMenuItem(const QStyleOption* option, QPainter* painter, const QWidget* widget) const;
    void drawArrowButton(const QRect& rect, bool enabled, bool sunken, Qt::ArrowType arrow,
                         QPainter* painter) const;

    const XPPalette* m_palette;
};

}  // namespace manad::ui
