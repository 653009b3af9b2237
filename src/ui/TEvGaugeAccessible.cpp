/*
 * Gives TEvGauge a progress-bar accessible interface whose value and text are the percentage,
 * computed with the same gauge helpers the painter uses. The factory creates one such object for a
 * gauge, and the installer registers it with Qt a single time.
 */
#include "ui/TEvGaugeAccessible.h"

#include "ui/GaugeGeometry.h"
#include "ui/TEvGauge.h"

#include <QAccessibleWidget>

namespace manad::ui {

namespace {

class GaugeAccessible final : public QAccessibleWidget, public QAccessibleTextInterface {
public:
    explicit GaugeAccessible(TEvGauge* gauge) : QAccessibleWidget(gauge, QAccessible::ProgressBar) {}

    void* interface_cast(QAccessible::InterfaceType type) override {
        // Only the text interface is added; every other type is answered by the base class.
        if (type == QAccessible::TextInterface) return static_cast<QAccessibleTextInterface*>(this);
        return QAccessibleWidget::interface_cast(type);
    }

    // The value text is the percentage the bar shows ("45%"), whether it draws it or not; the
    // description says where it stands in words.
    QString text(QAccessible::Text t) const override {
        if (t == QAccessible::Value) return percentText();
        // A description set on the widget wins. Otherwise it counts from the minimum, so progress
        // 55 in 10..110 reads "45 de 100".
        if (t == QAccessible::Description && widget()->accessibleDescription().isEmpty()) {
            const TEvGauge* g = gauge();
            return QStringLiteral("%1 de %2")
                .arg(g->progress() - g->minValue())
                .arg(g->maxValue() - g->minValue());
        }
        return QAccessibleWidget::text(t);
    }
    QAccessible::State state() const override {
        QAccessible::State s = QAccessibleWidget::state();
        // Forced read-only and unfocusable whatever the base class reports.
        s.readOnly = true;
        s.focusable = false;
        return s;
    }
    // Nothing to do on a progress indicator: no actions at all.
    QStringList actionNames() const override { return {}; }

    // The text interface: the percentage, read-only, without caret or selection.
    void selection(int, int* start, int* end) const override { *start = *end = 0; }
    int selectionCount() const override { return 0; }
    void addSelection(int, int) override {}
    void removeSelection(int) override {}
    void setSelection(int, int, int) override {}
    int cursorPosition() const override { return 0; }
    void setCursorPosition(int) override {}
    // mid cuts ranges that run past the end. characterCount and attributes measure the same
    // string, so offsets agree.
    QString text(int start, int end) const override { return percentText().mid(start, end - start); }
    int characterCount() const override { return static_cast<int>(percentText().size()); }
    QRect characterRect(int) const override { return {}; }
    int offsetAtPoint(const QPoint&) const override { return -1; }
    void scrollToSubstring(int, int) override {}
    QString attributes(int, int* start, int* end) const override {
        *start = 0;
        *end = characterCount();
        return {};
    }

private:
    TEvGauge* gauge() const { return static_cast<TEvGauge*>(widget()); }
    QString percentText() const {
        const TEvGauge* g = gauge();
        return QString::number(
                   ui::gauge::percent(ui::gauge::fraction(g->progress(), g->minValue(), g->maxValue()))) +
               QLatin1Char('%');
    }
};

}  // namespace

QAccessibleInterface* tevGaugeAccessibleFactory(const QString& className, QObject* object) {
    // Only the exact meta-object name, namespace included, matches. The object must also be a
    // widget before the cast.
    if (className == QLatin1String("manad::ui::TEvGauge") && object && object->isWidgetType())
        return new GaugeAccessible(static_cast<TEvGauge*>(object));
    return nullptr;
}

void installTEvGaugeAccessibility() {
    // A function-local static is initialised once even under concurrent first calls, so the
    // factory is installed only once however many gauges are built.
    static const bool installed = [] {
        QAccessible::installFactory(tevGaugeAccessibleFactory);
        return true;
    }();
    (void)installed;
}

}  // namespace manad::ui
