/*
 * Paints a set of widgets in a fixed look on top of a base style. QProxyStyle forwards every
 * element that is not handled here. drawPrimitive, drawControl and drawComplexControl pick out
 * line edits, check and radio indicators, push buttons, group boxes, tab pages, status bars,
 * menus, header sections, progress bars, combo boxes and spin boxes, and pass them to the drawing
 * helpers. Each helper takes its colours by name from the XPPalette through c(), which is looked
 * up on every paint, so the palette object must stay alive as long as the style. Most helpers save
 * and restore the painter, so one can call another, as drawMenuItem does with drawCheckBox.
 */
#include "ui/XPProxyStyle.h"

#include <QAbstractButton>
#include <QApplication>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QPushButton>
#include <QStyleOption>
#include <QWidget>

#include "ui/XPPalette.h"

namespace manad::ui {

namespace {

const QColor kMenuSelectedFrame(0, 0, 128);  // navy
// The right-hand end of the gradient behind the left column of every menu item.
const QColor kMenuColumnBlue(196, 218, 250);
// Fill for a selected menu item and for a hot menu bar item; both are then framed in
// kMenuSelectedFrame.
const QColor kMenuSelectedFill(225, 233, 250);

// Averages each channel with integer division and ignores alpha. For example, (117,157,195) and
// (255,255,255) give (186,206,225).
QColor mix(const QColor& a, const QColor& b) {
    return QColor((a.red() + b.red()) / 2, (a.green() + b.green()) / 2, (a.blue() + b.blue()) / 2);
}

// Draws a one-pixel border whose straight edges stop two pixels short of each corner, with a
// diagonal dot in each corner step. Every caller passes rect.adjusted(0, 0, -1, -1), so right()
// and bottom() are the last pixels painted. The pen is left changed on return.
void roundedBorder(QPainter* p, const QRect& r, const QColor& color, const QColor& outside) {
    p->setPen(color);
    p->drawLine(r.left() + 2, r.top(), r.right() - 2, r.top());
    p->drawLine(r.left() + 2, r.bottom(), r.right() - 2, r.bottom());
    p->drawLine(r.left(), r.top() + 2, r.left(), r.bottom() - 2);
    p->drawLine(r.right(), r.top() + 2, r.right(), r.bottom() - 2);
    p->drawPoint(r.left() + 1, r.top() + 1);
    p->drawPoint(r.right() - 1, r.top() + 1);
    p->drawPoint(r.left() + 1, r.bottom() - 1);
    p->drawPoint(r.right() - 1, r.bottom() - 1);
    // Blend the cut corners into what lies outside so they read as rounded.
    p->setPen(mix(color, outside));
    // Each corner gets two blended pixels beside its diagonal dot. The outermost corner pixel is
    // never painted, so the background shows through there.
    p->drawPoint(r.left() + 1, r.top());
    p->drawPoint(r.left(), r.top() + 1);
    p->drawPoint(r.right() - 1, r.top());
    p->drawPoint(r.right(), r.top() + 1);
    p->drawPoint(r.left() + 1, r.bottom());
    p->drawPoint(r.left(), r.bottom() - 1);
    p->drawPoint(r.right() - 1, r.bottom());
    p->drawPoint(r.right(), r.bottom() - 1);
}

// Builds a filled triangle around the centre of r, six pixels across and three deep between its
// vertices. Any arrow type other than up, down or left draws a right arrow. Antialiasing is
// switched on only between save and restore, so the caller's render hints are kept.
void drawArrowShape(QPainter* p, const QRect& r, Qt::ArrowType arrow, const QColor& color) {
    const QPoint c = r.center();
    QPolygon shape;
    switch (arrow) {
        case Qt::UpArrow:
            shape << QPoint(c.x() - 3, c.y() + 2) << QPoint(c.x() + 3, c.y() + 2) << QPoint(c.x(), c.y() - 1);
            break;
        case Qt::DownArrow:
            shape << QPoint(c.x() - 3, c.y() - 1) << QPoint(c.x() + 3, c.y() - 1) << QPoint(c.x(), c.y() + 2);
            break;
        case Qt::LeftArrow:
            shape << QPoint(c.x() + 1, c.y() - 3) << QPoint(c.x() + 1, c.y() + 3) << QPoint(c.x() - 2, c.y());
            break;
        default:
            shape << QPoint(c.x() - 1, c.y() - 3) << QPoint(c.x() - 1, c.y() + 3) << QPoint(c.x() + 2, c.y());
            break;
    }
    p->save();
    p->setRenderHint(QPainter::Antialiasing, true);
    p->setPen(color);
    p->setBrush(color);
    p->drawPolygon(shape);
    p->restore();
}

}  // namespace

// Keeps the palette pointer without owning it. It must not be null, because c() dereferences it on
// every lookup.
XPProxyStyle::XPProxyStyle(const XPPalette* palette, QStyle* base) : QProxyStyle(base), m_palette(palette) {}

// Every colour in this style is looked up here. A name that is not in the palette yields black
// instead of an error.
QColor XPProxyStyle::c(const char* name) const {
    return m_palette->color(name);
}

void XPProxyStyle::polish(QWidget* widget) {
    QProxyStyle::polish(widget);
    // Hover changes the look of buttons, boxes and arrows, so they must repaint on it.
    widget->setAttribute(Qt::WA_Hover, true);
}

// Sets the check indicator to 13 x 13 and the radio indicator to 14 x 14. These are the sizes
// drawCheckBox and drawRadioButton paint, so layouts reserve exactly the painted area.
int XPProxyStyle::pixelMetric(PixelMetric metric, const QStyleOption* option, const QWidget* widget) const {
    switch (metric) {
        case PM_IndicatorWidth:
        case PM_IndicatorHeight:
            return 13;
        case PM_ExclusiveIndicatorWidth:
        case PM_ExclusiveIndicatorHeight:
            return 14;
        default:
            return QProxyStyle::pixelMetric(metric, option, widget);
    }
}

// Adds kMenuExtraWidth and kMenuExtraHeight to the base size of each menu item that is not a
// separator. Separators, and options that fail the cast, keep the base style's size.
QSize XPProxyStyle::sizeFromContents(ContentsType type, const QStyleOption* option, const QSize& size,
                                     const QWidget* widget) const {
    QSize result = QProxyStyle::sizeFromContents(type, option, size, widget);
    if (type == CT_MenuItem) {
        const auto* item = qstyleoption_cast<const QStyleOptionMenuItem*>(option);
        if (item && item->menuItemType != QStyleOptionMenuItem::Separator)
            result += QSize(kMenuExtraWidth, kMenuExtraHeight);
    }
    return result;
}

// Draws two nested one-pixel rectangles: clEditBorder outside and the widget's Base colour just
// inside. The rect is shrunk by one on the right and bottom because a stroked QRect covers one
// pixel more than its width and height.
void XPProxyStyle::drawEditFrame(const QStyleOption* option, QPainter* painter) const {
    const QRect r = option->rect.adjusted(0, 0, -1, -1);
    painter->save();
    painter->setBrush(Qt::NoBrush);
    painter->setPen(c("clEditBorder"));
    painter->drawRect(r);
    painter->setPen(option->palette.color(QPalette::Base));
    painter->drawRect(r.adjusted(1, 1, -1, -1));
    painter->restore();
}

// Paints a 13 x 13 box at the left of option->rect, centred vertically. For example, a rect 17
// high puts the box (17 - 13) / 2 = 2 pixels down. The face uses Base when disabled,
// clBtnFaceShadow while pressed, and clBtnFaceLight otherwise.
void XPProxyStyle::drawCheckBox(const QStyleOption* option, QPainter* p) const {
    const bool enabled = option->state & State_Enabled;
    const bool hovered = option->state & State_MouseOver;
    const bool pressed = option->state & State_Sunken;
    const QRect box(option->rect.x(), option->rect.y() + (option->rect.height() - 13) / 2, 13, 13);
    p->save();
    p->fillRect(box, !enabled  ? option->palette.color(QPalette::Base)
                     : pressed ? c("clBtnFaceShadow")
                               : c("clBtnFaceLight"));
    p->setPen(enabled ? c("clCheckBorder") : option->palette.color(QPalette::Dark));
    p->drawRect(box.adjusted(0, 0, -1, -1));
    const QRect inside = box.adjusted(1, 1, -2, -2);
    // An enabled box that is not pressed gets a one-pixel inner bevel: one colour on the top and
    // left, another on the bottom and right. The mouse-over state switches both lines to the hover
    // pair.
    if (enabled && !pressed) {
        p->setPen(hovered ? QColor(255, 240, 207) : Qt::white);
        p->drawLine(inside.topLeft(), inside.topRight());
        p->drawLine(inside.topLeft(), inside.bottomLeft());
        p->setPen(hovered ? QColor(248, 179, 48) : c("clBtnFaceShadow"));
        p->drawLine(inside.bottomLeft(), inside.bottomRight());
        p->drawLine(inside.topRight(), inside.bottomRight());
    }
    // A partly checked box shows a 7 x 7 square, 3 pixels in from each side. State_NoChange is
    // tested before State_On, so a box never shows both marks.
    if (option->state & State_NoChange) {
        p->fillRect(box.adjusted(3, 3, -3, -3), hovered ? c("clCheckMark") : c("clCheckMarkGrayed"));
    } else if (option->state & State_On) {
        // The tick keeps the default green whatever the palette says, like the original mark.
        p->setPen(enabled ? QColor(33, 161, 33) : option->palette.color(QPalette::Dark));
        const int x = box.x() + 3;
        const int y = box.y() + 5;
        // Three strokes one pixel apart make a tick three pixels thick. Each stroke goes
        // down-right two pixels, then up-right four. With the box at (0, 0), the first stroke runs
        // (3,5) to (5,7) to (9,3).
        for (int stroke = 0; stroke < 3; ++stroke) {
            p->drawLine(x, y + stroke, x + 2, y + 2 + stroke);
            p->drawLine(x + 2, y + 2 + stroke, x + 6, y - 2 + stroke);
        }
    }
    p->restore();
}

// Draws a 14 x 14 antialiased circle, centred vertically like the check box, filled with a
// diagonal gradient that ends in white. The half-pixel inset keeps the one-pixel outline inside
// the box.
void XPProxyStyle::drawRadioButton(const QStyleOption* option, QPainter* p) const {
    const bool enabled = option->state & State_Enabled;
    const bool hovered = option->state & State_MouseOver;
    const QRect box(option->rect.x(), option->rect.y() + (option->rect.height() - 14) / 2, 14, 14);
    p->save();
    p->setRenderHint(QPainter::Antialiasing, true);
    QLinearGradient face(box.topLeft(), box.bottomRight());
    face.setColorAt(0, enabled ? c("clBtnFaceShadow") : option->palette.color(QPalette::Base));
    face.setColorAt(1, Qt::white);
    p->setBrush(face);
    p->setPen(QPen(enabled ? c("clCheckBorder") : option->palette.color(QPalette::Dark), 1));
    p->drawEllipse(QRectF(box).adjusted(0.5, 0.5, -0.5, -0.5));
    // Mouse-over adds a ring 1.5 pixels wide, 2 pixels inside the outline; disabled buttons never
    // get it.
    if (hovered && enabled) {
        p->setBrush(Qt::NoBrush);
        p->setPen(QPen(QColor(248, 179, 48), 1.5));
        p->drawEllipse(QRectF(box).adjusted(2, 2, -2, -2));
    }
    // After the 4-pixel inset the checked dot is 6 x 6. It is drawn in the palette's Dark colour
    // when the button is disabled.
    if (option->state & State_On) {
        p->setPen(Qt::NoPen);
        p->setBrush(enabled ? c("clCheckMark") : option->palette.color(QPalette::Dark));
        p->drawEllipse(QRectF(box).adjusted(4, 4, -4, -4));
    }
    p->restore();
}

// Paints the button in layers: a flat top colour over the whole rect, a vertical gradient from
// shadeFrom down to the bottom, the rounded border, an optional double ring and the focus
// rectangle. Each layer covers part of the one before, so the order matters. Pressed, meaning
// sunken or on, swaps which end of the gradient is white.
void XPProxyStyle::drawPushButtonPanel(const QStyleOption* option, QPainter* p, const QWidget* widget) const {
    const bool pressed = option->state & (State_Sunken | State_On);
    const bool hovered = (option->state & State_MouseOver) && (option->state & State_Enabled);
    const bool focused = option->state & State_HasFocus;
    bool isDefault = false;
    if (const auto* button = qstyleoption_cast<const QStyleOptionButton*>(option))
        isDefault = button->features & QStyleOptionButton::DefaultButton;
    const QRect r = option->rect.adjusted(0, 0, -1, -1);
    p->save();
    const QColor top = pressed ? c("clBtnFaceSilver") : QColor(Qt::white);
    const QColor from = pressed ? c("clBtnFaceSilver") : c("clBtnFaceLight");
    const QColor to = pressed ? QColor(Qt::white) : c("clBtnFaceSilver");
    p->fillRect(r, top);
    // Mouse-over on a button that is not pressed starts the gradient halfway down instead of a
    // quarter down. For example, with r 20 pixels high, shading starts at top + 10 when hovered
    // and at top + 5 otherwise.
    const int shadeFrom = r.top() + (hovered && !pressed ? r.height() / 2 : r.height() / 4);
    QLinearGradient shade(0, shadeFrom, 0, r.bottom());
    shade.setColorAt(0, from);
    shade.setColorAt(1, to);
    p->fillRect(QRect(r.left(), shadeFrom, r.width(), r.bottom() - shadeFrom + 1), shade);
    // The border's cut corners are blended with the parent's Window colour when there is a parent.
    // Otherwise the option's own Window colour is used.
    const QColor outside = widget && widget->parentWidget()
                               ? widget->parentWidget()->palette().color(QPalette::Window)
                               : option->palette.color(QPalette::Window);
    roundedBorder(p, r, (option->state & State_Enabled) ? c("clBtnBorder") : c("clBtnGrayText"), outside);
    // A default button gets the ring only while the application focus is not on a button. With no
    // widget, focusIsButton stays false, so a default button always gets the ring.
    const bool focusIsButton = widget && qobject_cast<const QAbstractButton*>(QApplication::focusWidget());
    if (hovered || focused || (isDefault && !focusIsButton)) {
        // For the ring colour, mouse-over wins over focus and default. The two rectangles make a
        // ring two pixels wide just inside the border.
        p->setPen(hovered ? QColor(248, 179, 48) : QColor(105, 130, 238));
        p->drawRect(r.adjusted(1, 1, -1, -1));
        p->drawRect(r.adjusted(2, 2, -2, -2));
    }
    if (focused) {
        // The focus rectangle goes through proxy(), so a style layered on top of this one can
        // replace it. It sits 3 pixels inside, clear of the ring.
        QStyleOptionFocusRect focus;
        focus.QStyleOption::operator=(*option);
        focus.rect = r.adjusted(3, 3, -3, -3);
        proxy()->drawPrimitive(PE_FrameFocusRect, &focus, p, widget);
    }
    p->restore();
}

// Paints one arrow button of a combo box or spin box. A disabled button gets a flat face and
// border. An enabled one gets a top-to-bottom gradient whose ends swap while sunken, and its
// border colour changes too. The arrow is drawn last, over the face.
void XPProxyStyle::drawArrowButton(const QRect& rect, bool enabled, bool sunken, Qt::ArrowType arrow,
                                   QPainter* p) const {
    p->save();
    if (!enabled) {
        p->fillRect(rect, c("clArrowBtnFaceDisable"));
        p->setPen(c("clArrowBtnBorderDisable"));
    } else {
        QLinearGradient face(rect.topLeft(), rect.bottomLeft());
        face.setColorAt(0, sunken ? c("clArrowBtnFaceShadow") : c("clArrowBtnFaceLight"));
        face.setColorAt(1, sunken ? c("clArrowBtnFaceLight") : c("clArrowBtnFace"));
        p->fillRect(rect, face);
        p->setPen(sunken ? c("clArrowBtnBorderShadow") : c("clArrowBtnBorder"));
    }
    p->drawRect(rect.adjusted(0, 0, -1, -1));
    drawArrowShape(p, rect, arrow, enabled ? c("clArrow") : c("clArrowDisable"));
    p->restore();
}

// Draws a whole menu item without the base style. It paints the background, then a gradient column
// kMenuImageColumn wide at the left. After that it draws either a separator line, or the selection
// frame, icon or check mark, text, shortcut and submenu arrow. An option that is not a menu item
// draws nothing.
void XPProxyStyle::drawMenuItem(const QStyleOption* option, QPainter* p, const QWidget* widget) const {
    const auto* item = qstyleoption_cast<const QStyleOptionMenuItem*>(option);
    if (!item) return;
    const QRect r = item->rect;
    const QColor window = option->palette.color(QPalette::Base);
    p->save();
    p->fillRect(r, window);
    const QRect column(r.left(), r.top(), kMenuImageColumn, r.height());
    QLinearGradient shade(column.topLeft(), column.topRight());
    shade.setColorAt(0, window);
    shade.setColorAt(1, kMenuColumnBlue);
    p->fillRect(column, shade);

    // A separator draws only a line through its vertical centre, starting 6 pixels right of the
    // column, and returns before any text handling.
    if (item->menuItemType == QStyleOptionMenuItem::Separator) {
        p->setPen(c("clGroupBoxBorder"));
        const int y = r.center().y();
        p->drawLine(column.right() + 6, y, r.right() - 2, y);
        p->restore();
        return;
    }
    const bool enabled = item->state & State_Enabled;
    // A disabled item never looks selected, even when State_Selected is set.
    const bool selected = (item->state & State_Selected) && enabled;
    if (selected) {
        p->fillRect(r.adjusted(1, 0, -1, -1), kMenuSelectedFill);
        p->setPen(kMenuSelectedFrame);
        p->drawRect(r.adjusted(1, 0, -2, -1));
    }
    // An icon wins over a check mark, so a checked item with an icon shows only the 16 x 16 icon,
    // centred in the column.
    if (!item->icon.isNull()) {
        const QPixmap pix = item->icon.pixmap(16, 16, enabled ? QIcon::Normal : QIcon::Disabled);
        p->drawPixmap(column.center().x() - 8, column.center().y() - 8, pix);
    } else if (item->checkType != QStyleOptionMenuItem::NotCheckable && item->checked) {
        // The check mark reuses drawCheckBox on a 13 x 13 rect centred in the column. Only Enabled
        // and On are kept from the item's state, so no mouse-over, pressed or partial look carries
        // over.
        QStyleOptionButton mark;
        mark.QStyleOption::operator=(*option);
        mark.state = (option->state & State_Enabled) | State_On;
        mark.rect = QRect(column.center().x() - 6, column.center().y() - 6, 13, 13);
        drawCheckBox(&mark, p);
    }
    p->setPen(enabled ? option->palette.color(QPalette::Text) : c("clBtnGrayText"));
    p->setFont(item->font);
    QString text = item->text;
    QString shortcut;
    // Text after the first tab becomes the shortcut, drawn right-aligned in the same rect. For
    // example, Open, a tab, then Ctrl+O shows Open on the left and Ctrl+O on the right.
    const int tab = text.indexOf(QLatin1Char('\t'));
    if (tab >= 0) {
        shortcut = text.mid(tab + 1);
        text.truncate(tab);
    }
    // Text starts 8 pixels right of the column and ends 20 pixels before the right edge. That
    // leaves room for the submenu arrow, which starts at right() - 14.
    const QRect textRect = r.adjusted(kMenuImageColumn + 8, 0, -20, 0);
    p->drawText(textRect, Qt::AlignVCenter | Qt::AlignLeft | Qt::TextShowMnemonic, text);
    if (!shortcut.isEmpty()) p->drawText(textRect, Qt::AlignVCenter | Qt::AlignRight, shortcut);
    if (item->menuItemType == QStyleOptionMenuItem::SubMenu)
        drawArrowShape(p, QRect(r.right() - 14, r.top(), 10, r.height()), Qt::RightArrow,
                       enabled ? option->palette.color(QPalette::Text) : c("clBtnGrayText"));
    Q_UNUSED(widget);
    p->restore();
}

// Each handled primitive is drawn here and returns. Every other primitive falls through to the
// base style. That includes PE_PanelLineEdit with an option that is not a QStyleOptionFrame.
void XPProxyStyle::drawPrimitive(PrimitiveElement element, const QStyleOption* option, QPainter* painter,
                                 const QWidget* widget) const {
    switch (element) {
        case PE_PanelLineEdit:
            if (const auto* frame = qstyleoption_cast<const QStyleOptionFrame*>(option)) {
                painter->fillRect(option->rect, option->palette.color(QPalette::Base));
                // A lineWidth of 0 gets only the Base fill, with no border.
                if (frame->lineWidth > 0) drawEditFrame(option, painter);
                return;
            }
            break;
        case PE_FrameLineEdit:
        case PE_Frame:
            drawEditFrame(option, painter);
            return;
        case PE_IndicatorCheckBox:
            drawCheckBox(option, painter);
            return;
        case PE_IndicatorRadioButton:
            drawRadioButton(option, painter);
            return;
        case PE_PanelButtonCommand:
            drawPushButtonPanel(option, painter, widget);
            return;
        case PE_FrameGroupBox: {
            const QColor outside = option->palette.color(QPalette::Window);
            // Group boxes reuse the rounded border, with its corners blended into the window
            // colour.
            roundedBorder(painter, option->rect.adjusted(0, 0, -1, -1), c("clGroupBoxBorder"), outside);
            return;
        }
        case PE_FrameTabWidget:
            painter->fillRect(option->rect, c("clPageControlFace"));
            painter->setPen(c("clPageControlBorder"));
            painter->drawRect(option->rect.adjusted(0, 0, -1, -1));
            return;
        case PE_FrameStatusBarItem:
            // Status bar items get only a line on their right edge, which separates each item from
            // the next.
            painter->setPen(c("clStatusBarBorder"));
            painter->drawLine(option->rect.topRight(), option->rect.bottomRight());
            return;
        case PE_PanelStatusBar:
            painter->fillRect(option->rect, option->palette.color(QPalette::Window));
            // The status bar panel gets a window-coloured fill and a single line along its top.
            painter->setPen(c("clStatusBarBorder"));
            painter->drawLine(option->rect.topLeft(), option->rect.topRight());
            return;
        case PE_PanelMenu:
        case PE_FrameMenu:
            painter->fillRect(option->rect, option->palette.color(QPalette::Base));
            painter->setPen(c("clGroupBoxBorder"));
            painter->drawRect(option->rect.adjusted(0, 0, -1, -1));
            return;
        default:
            break;
    }
    QProxyStyle::drawPrimitive(element, option, painter, widget);
}

// Handles push button labels without icons, header sections, progress bar grooves and contents,
// tab shapes, menu items and the menu bar. Any case that does not return falls through to the base
// style. That covers failed casts and push buttons that have an icon.
void XPProxyStyle::drawControl(ControlElement element, const QStyleOption* option, QPainter* painter,
                               const QWidget* widget) const {
    switch (element) {
        case CE_PushButtonLabel:
            if (const auto* button = qstyleoption_cast<const QStyleOptionButton*>(option);
                button && button->icon.isNull()) {
                // The label is inset 3 pixels on each side and cut short with an ellipsis on the
                // right to fit one line. The mnemonic ampersands are passed to both elidedText and
                // drawText.
                const QRect r = option->rect.adjusted(3, 0, -3, 0);
                painter->save();
                painter->setPen((option->state & State_Enabled) ? option->palette.color(QPalette::ButtonText)
                                                                : c("clBtnGrayText"));
                const QString text = option->fontMetrics.elidedText(button->text, Qt::ElideRight, r.width(),
                                                                    Qt::TextShowMnemonic);
                painter->drawText(r, Qt::AlignCenter | Qt::TextSingleLine | Qt::TextShowMnemonic, text);
                painter->restore();
                return;
            }
            break;
        case CE_HeaderSection: {
            const QRect r = option->rect;
            painter->fillRect(r, c("clGridHeaderFace"));
            painter->setPen(c("clGridHeaderBorder"));
            painter->drawLine(r.topRight(), r.bottomRight());
            painter->drawLine(r.bottomLeft(), r.bottomRight());
            // A pressed or hovered section gets a bar 3 pixels high along its bottom edge.
            if (option->state & (State_Sunken | State_MouseOver))
                painter->fillRect(QRect(r.left(), r.bottom() - 2, r.width(), 3), c("clGridHeaderSelected"));
            return;
        }
        case CE_ProgressBarGroove:
            // The groove fills the whole rect, and its rounded border lies inside the last row and
            // column.
            painter->fillRect(option->rect, c("clProgressBackground"));
            roundedBorder(painter, option->rect.adjusted(0, 0, -1, -1), c("clProgressBorder"),
                          option->palette.color(QPalette::Window));
            return;
        case CE_ProgressBarContents:
            if (const auto* bar = qstyleoption_cast<const QStyleOptionProgressBar*>(option)) {
                // The bar sits 3 pixels inside the groove, in blocks 6 pixels wide placed every 8
                // pixels, and the last block is cut at the filled width. For example, width 100,
                // range 0 to 200 and progress 50 give filled 25: blocks at 0, 8 and 16 are 6 wide,
                // and the block at 24 is 1 wide.
                const QRect r = option->rect.adjusted(3, 3, -3, -3);
                // The range and the product are computed in 64 bits, so maximum - minimum and
                // width * progress cannot overflow int. An empty or inverted range draws nothing.
                const qint64 span = qint64(bar->maximum) - bar->minimum;
                if (span <= 0 || r.width() <= 0) return;
                // A progress below minimum gives a negative filled value, and then the loop draws
                // no block.
                const int filled =
                    static_cast<int>(r.width() * (qint64(bar->progress) - bar->minimum) / span);
                for (int x = 0; x < filled; x += 8)
                    painter->fillRect(QRect(r.left() + x, r.top(), std::min(6, filled - x), r.height()),
                                      c("clProgressBar"));
                return;
            }
            break;
        case CE_TabBarTabShape:
            if (const auto* tab = qstyleoption_cast<const QStyleOptionTab*>(option)) {
                const bool selected = tab->state & State_Selected;
                // Unselected tabs start 2 pixels lower and end 1 pixel higher, so the selected tab
                // stands taller. A tab has no bottom line, and only the selected tab gets a
                // 2-pixel bar along its top.
                const QRect r = option->rect.adjusted(0, selected ? 0 : 2, -1, selected ? 0 : -1);
                painter->fillRect(r, selected ? c("clPageControlFace") : c("clGridHeaderFace"));
                painter->setPen(c("clPageControlTabBorder"));
                painter->drawLine(r.topLeft(), r.topRight());
                painter->drawLine(r.topLeft(), r.bottomLeft());
                painter->drawLine(r.topRight(), r.bottomRight());
                if (selected)
                    painter->fillRect(QRect(r.left(), r.top(), r.width(), 2), c("clGridHeaderSelected"));
                return;
            }
            break;
        case CE_MenuItem:
            drawMenuItem(option, painter, widget);
            return;
        case CE_MenuBarEmptyArea:
            painter->fillRect(option->rect, option->palette.color(QPalette::Window));
            return;
        case CE_MenuBarItem:
            if (const auto* item = qstyleoption_cast<const QStyleOptionMenuItem*>(option)) {
                painter->fillRect(option->rect, option->palette.color(QPalette::Window));
                // A menu bar item is hot while it is selected or sunken, and only when it is
                // enabled.
                const bool hot =
                    (option->state & (State_Selected | State_Sunken)) && (option->state & State_Enabled);
                if (hot) {
                    // Unlike drawMenuItem, the fill and the frame use the same rect here, with no
                    // one-pixel side inset.
                    painter->fillRect(option->rect.adjusted(0, 0, -1, -1), kMenuSelectedFill);
                    painter->setPen(kMenuSelectedFrame);
                    painter->drawRect(option->rect.adjusted(0, 0, -1, -1));
                }
                painter->setPen((option->state & State_Enabled) ? option->palette.color(QPalette::WindowText)
                                                                : c("clBtnGrayText"));
                painter->drawText(option->rect, Qt::AlignCenter | Qt::TextShowMnemonic, item->text);
                return;
            }
            break;
        default:
            break;
    }
    QProxyStyle::drawControl(element, option, painter, widget);
}

// Combo boxes and spin boxes get the edit look plus arrow buttons, placed by subControlRect
// through proxy(). Group boxes draw their frame, title and optional check box through proxy().
// Failed casts and all other controls go to the base style.
void XPProxyStyle::drawComplexControl(ComplexControl control, const QStyleOptionComplex* option,
                                      QPainter* painter, const QWidget* widget) const {
    switch (control) {
        case CC_ComboBox:
            if (const auto* combo = qstyleoption_cast<const QStyleOptionComboBox*>(option)) {
                painter->fillRect(option->rect, option->palette.color(QPalette::Base));
                drawEditFrame(option, painter);
                const QRect arrow = proxy()->subControlRect(CC_ComboBox, combo, SC_ComboBoxArrow, widget);
                // The combo's arrow button is shrunk to stay inside the two-line edit border: 2
                // pixels off the top and the bottom, and 2 more off its right side.
                const QRect button(arrow.left(), option->rect.top() + 2, arrow.width(),
                                   option->rect.height() - 4);
                drawArrowButton(
                    button.adjusted(0, 0, -2, 0), option->state & State_Enabled,
                    (option->activeSubControls & SC_ComboBoxArrow) && (option->state & State_Sunken),
                    Qt::DownArrow, painter);
                return;
            }
            break;
        case CC_SpinBox:
            if (const auto* spin = qstyleoption_cast<const QStyleOptionSpinBox*>(option)) {
                painter->fillRect(option->rect, option->palette.color(QPalette::Base));
                drawEditFrame(option, painter);
                const bool enabled = option->state & State_Enabled;
                const QRect up = proxy()->subControlRect(CC_SpinBox, spin, SC_SpinBoxUp, widget);
                const QRect down = proxy()->subControlRect(CC_SpinBox, spin, SC_SpinBoxDown, widget);
                const bool sunken = option->state & State_Sunken;
                // Each spin arrow is disabled on its own when stepEnabled says the value cannot
                // step further that way. It looks sunken only when it is the pressed sub-control.
                drawArrowButton(up, enabled && (spin->stepEnabled & QAbstractSpinBox::StepUpEnabled),
                                sunken && (option->activeSubControls & SC_SpinBoxUp), Qt::UpArrow, painter);
                drawArrowButton(down, enabled && (spin->stepEnabled & QAbstractSpinBox::StepDownEnabled),
                                sunken && (option->activeSubControls & SC_SpinBoxDown), Qt::DownArrow,
                                painter);
                return;
            }
            break;
        case CC_GroupBox:
            if (const auto* box = qstyleoption_cast<const QStyleOptionGroupBox*>(option)) {
                const QRect frame = proxy()->subControlRect(CC_GroupBox, box, SC_GroupBoxFrame, widget);
                const QRect label = proxy()->subControlRect(CC_GroupBox, box, SC_GroupBoxLabel, widget);
                // frameOption copies the base QStyleOption part only, then replaces the rect with
                // the frame's sub-rect.
                QStyleOption frameOption(*option);
                frameOption.rect = frame;
                painter->save();
                proxy()->drawPrimitive(PE_FrameGroupBox, &frameOption, painter, widget);
                if (!box->text.isEmpty()) {
                    // The title's background is painted over the frame, 2 pixels wider on each
                    // side, so the border line is broken behind the title.
                    painter->fillRect(label.adjusted(-2, 0, 2, 0), option->palette.color(QPalette::Window));
                    painter->setPen(c("clGroupBoxTitle"));
                    painter->drawText(label, Qt::AlignCenter | Qt::TextShowMnemonic, box->text);
                }
                painter->restore();
                // The check box is drawn after restore, on an option that carries the group box's
                // state flags, so its checked, enabled and hover look follows the group box's
                // state.
                if (box->subControls & SC_GroupBoxCheckBox) {
                    QStyleOptionButton check;
                    check.QStyleOption::operator=(*option);
                    check.rect = proxy()->subControlRect(CC_GroupBox, box, SC_GroupBoxCheckBox, widget);
                    proxy()->drawPrimitive(PE_IndicatorCheckBox, &check, painter, widget);
                }
                return;
            }
            break;
        default:
            break;
    }
    QProxyStyle::drawComplexControl(control, option, painter, widget);
}

}  // namespace manad::ui
