/*
 * Restyles the application's widgets by giving each supported kind a proxy style bound to a shared
 * colour palette and marking it with a dynamic property. Styling walks each top-level window's
 * children and menus. An application-wide event filter catches windows on show and menus on
 * polish, and draws a frame over marked gauges as they paint. setActive(false) looks for the
 * marker to hand widgets back, and SkipTag prunes tagged subtrees from every path.
 */
#include "ui/TEvXPStyle.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QComboBox>
#include <QEvent>
#include <QGroupBox>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPainter>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QStatusBar>
#include <QStyleFactory>
#include <QTabBar>
#include <QTabWidget>
#include <QTextEdit>
#include <QTimer>

#include "ui/TEvGauge.h"
#include "ui/WidgetTag.h"
#include "ui/XPPalette.h"
#include "ui/XPProxyStyle.h"

namespace manad::ui {

namespace {

// Marker property; clearing it to a null QVariant removes it.
const char* const kHookedProperty = "evXPStyleHooked";

}  // namespace

TEvXPStyle::TEvXPStyle(QObject* owner)
    : QObject(owner),
      m_palette(std::make_unique<XPPalette>()),
      m_style(new XPProxyStyle(m_palette.get(), QStyleFactory::create(QApplication::style()->name()))) {
    m_style->setParent(this);
    qApp->installEventFilter(this);
    // Deferred like styling after loading: the owner sets SkipTag and tags its widgets first.
    QTimer::singleShot(0, this, [this] {
        if (m_active) styleAllWindows();
    });
}

TEvXPStyle::~TEvXPStyle() {
    setActive(false);
    if (qApp) qApp->removeEventFilter(this);
}

void TEvXPStyle::setActive(bool value) {
    if (value == m_active) return;
    m_active = value;
    if (value) {
        styleAllWindows();
        return;
    }
    for (QWidget* widget : QApplication::allWidgets()) {
        if (!widget->property(kHookedProperty).toBool()) continue;
        widget->setProperty(kHookedProperty, QVariant());
        // A widget's style is reset only while it is still this proxy; a null style puts it back
        // on the application style.
        if (widget->style() == m_style) widget->setStyle(nullptr);
        // Tab widgets lose any palette of their own, including the page colour set in hook.
        if (qobject_cast<QTabWidget*>(widget)) widget->setPalette(QPalette());  // the page colour
        widget->update();
    }
}

void TEvXPStyle::ChangeColor(const QString& id, const QColor& color) {
    // An unknown id changes nothing and repaints nothing.
    if (!m_palette->changeColor(id, color)) return;
    for (QWidget* window : QApplication::topLevelWidgets()) window->update();
}

bool TEvXPStyle::isSkipped(const QWidget* widget) const {
    // A skip tag of 0 turns skipping off entirely.
    return m_skipTag != 0 && ui::widgetTag(widget) == m_skipTag;
}

bool TEvXPStyle::isHooked(const QWidget* widget) const {
    return widget && widget->property(kHookedProperty).toBool();
}

bool TEvXPStyle::isStyledKind(const QWidget* w) const {
    return qobject_cast<const QLineEdit*>(w) || qobject_cast<const QAbstractButton*>(w) ||
           qobject_cast<const QAbstractSpinBox*>(w) || qobject_cast<const QGroupBox*>(w) ||
           qobject_cast<const QAbstractItemView*>(w) || qobject_cast<const QTabWidget*>(w) ||
           qobject_cast<const QTabBar*>(w) || qobject_cast<const QComboBox*>(w) ||
           qobject_cast<const QStatusBar*>(w) || qobject_cast<const QProgressBar*>(w) ||
           qobject_cast<const QTextEdit*>(w) || qobject_cast<const QPlainTextEdit*>(w) ||
           qobject_cast<const TEvGauge*>(w);
}

void TEvXPStyle::hook(QWidget* widget) {
    // The marker makes hooking idempotent. Widgets of other kinds are not styled, though
    // InitControls still descends into them.
    if (isHooked(widget) || !isStyledKind(widget)) return;
    widget->setProperty(kHookedProperty, true);
    // A gauge paints itself: its frame is drawn over it by the paint hook in eventFilter, which
    // sees every event of the application.
    if (!qobject_cast<TEvGauge*>(widget)) {
        widget->setStyle(m_style);
        if (auto* tabs = qobject_cast<QTabWidget*>(widget)) {
            QPalette pal = tabs->palette();
            pal.setColor(QPalette::Window, m_palette->color("clPageControlFace"));
            tabs->setPalette(pal);
        }
    }
    widget->update();
}

void TEvXPStyle::InitControls(QWidget* container) {
    if (!container) return;
    for (QObject* child : container->children()) {
        auto* widget = qobject_cast<QWidget*>(child);
        // Child windows are left to their own Show. A skipped widget is neither hooked nor
        // entered, so its whole subtree stays as it is.
        if (!widget || widget->isWindow() || isSkipped(widget)) continue;
        hook(widget);
        InitControls(widget);
    }
}

void TEvXPStyle::InitMenus(QWidget* form) {
    if (!form) return;
    for (QMenuBar* bar : form->findChildren<QMenuBar*>())
        if (!isSkipped(bar)) bar->setStyle(m_style), bar->setProperty(kHookedProperty, true);
    for (QMenu* menu : form->findChildren<QMenu*>())
        if (!isSkipped(menu)) menu->setStyle(m_style), menu->setProperty(kHookedProperty, true);
}

void TEvXPStyle::styleAllWindows() {
    for (QWidget* window : QApplication::topLevelWidgets()) {
        if (isSkipped(window)) continue;
        InitControls(window);
        InitMenus(window);
    }
}

bool TEvXPStyle::eventFilter(QObject* watched, QEvent* event) {
    // The gauge's event() runs inside the filter, then the frame is drawn in the same paint event.
    // Returning true keeps Qt from delivering that paint a second time.
    if (event->type() == QEvent::Paint && m_active && qobject_cast<TEvGauge*>(watched) &&
        isHooked(static_cast<QWidget*>(watched))) {
        auto* gauge = static_cast<QWidget*>(watched);
        // Let the gauge paint first (filters run before the widget's own handler), then draw
        // the frame over it within the same paint event.
        static_cast<QObject*>(gauge)->event(event);
        // A marked gauge that is skip-tagged still paints normally, only without the frame.
        if (!isSkipped(gauge)) paintGaugeFrame(gauge);
        return true;
    }
    // A menu made after its window was styled is caught before its first showing measures it.
    if (event->type() == QEvent::Polish && m_active) {
        if (auto* menu = qobject_cast<QMenu*>(watched); menu && !isHooked(menu) && !isSkipped(menu)) {
            menu->setProperty(kHookedProperty, true);
            menu->setStyle(m_style);
        }
    }
    // Each showing of a top-level window re-walks it, and hook passes over widgets already marked.
    // Menus are excluded here since Polish handles them.
    if (event->type() == QEvent::Show && m_active && watched->isWidgetType()) {
        auto* widget = static_cast<QWidget*>(watched);
        if (widget->isWindow() && !qobject_cast<QMenu*>(widget) && !isSkipped(widget)) {
            InitControls(widget);
            InitMenus(widget);
        }
    }
    return QObject::eventFilter(watched, event);
}

void TEvXPStyle::paintGaugeFrame(QWidget* gauge) {
    QPainter p(gauge);
    p.setRenderHint(QPainter::Antialiasing, false);
    const QRect r = gauge->rect().adjusted(0, 0, -1, -1);
    // The outer ring takes the parent's window colour, so the corners blend into the surroundings.
    const QColor parentColor = gauge->parentWidget()
                                   ? gauge->parentWidget()->palette().color(QPalette::Window)
                                   : gauge->palette().color(QPalette::Window);
    p.setPen(parentColor);
    p.drawRect(r);
    const QRect border = r.adjusted(1, 1, -1, -1);
    const QColor frame = m_palette->color("clProgressBorder");
    p.setPen(frame);
    p.drawLine(border.left() + 1, border.top(), border.right() - 1, border.top());
    p.drawLine(border.left() + 1, border.bottom(), border.right() - 1, border.bottom());
    p.drawLine(border.left(), border.top() + 1, border.left(), border.bottom() - 1);
    p.drawLine(border.right(), border.top() + 1, border.right(), border.bottom() - 1);
    // Corners half way between the border and the parent, so the rounding looks smooth.
    const QColor blend((frame.red() + parentColor.red()) / 2, (frame.green() + parentColor.green()) / 2,
                       (frame.blue() + parentColor.blue()) / 2);
    p.setPen(blend);
    p.drawPoint(border.topLeft());
    p.drawPoint(border.topRight());
    p.drawPoint(border.bottomLeft());
    p.drawPoint(border.bottomRight());
    const QRect inner = border.adjusted(1, 1, -1, -1);
    // Grey top and left with white bottom and right give the inner edge a sunken look.
    p.setPen(QColor(190, 190, 190));
    p.drawLine(inner.topLeft(), inner.topRight());
    p.drawLine(inner.topLeft(), inner.bottomLeft());
    p.setPen(QColor(Qt::white));
    p.drawLine(inner.bottomLeft(), inner.bottomRight());
    p.drawLine(inner.topRight(), inner.bottomRight());
}

}  // namespace manad::ui
