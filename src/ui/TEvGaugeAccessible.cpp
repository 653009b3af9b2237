#include "ui/TEvGaugeAccessible.h"

#include "ui/GaugeGeometry.h"
#include "ui/TEvGauge.h"

#include <QAccessibleWidget>

namespace {

class GaugeAccessible final : public QAccessibleWidget, public QAccessibleValueInterface {
public:
    explicit GaugeAccessible(TEvGauge* gauge) : QAccessibleWidget(gauge, QAccessible::ProgressBar) {}

    void* interface_cast(QAccessible::InterfaceType type) override {
        if (type == QAccessible::ValueInterface) return static_cast<QAccessibleValueInterface*>(this);
        return QAccessibleWidget::interface_cast(type);
    }

    // The value text is the percentage the bar shows ("45%"), whether it draws it or not.
    QString text(QAccessible::Text t) const override {
        if (t == QAccessible::Value) {
            const TEvGauge* g = gauge();
            return QString::number(
                       ui::gauge::percent(ui::gauge::fraction(g->progress(), g->minValue(), g->maxValue()))) +
                   QLatin1Char('%');
        }
        return QAccessibleWidget::text(t);
    }

    QVariant currentValue() const override { return gauge()->progress(); }
    // Read-only for assistive technology: progress belongs to the work it shows.
    void setCurrentValue(const QVariant&) override {}
    QVariant maximumValue() const override { return gauge()->maxValue(); }
    QVariant minimumValue() const override { return gauge()->minValue(); }
    QVariant minimumStepSize() const override { return 1; }

private:
    TEvGauge* gauge() const { return static_cast<TEvGauge*>(widget()); }
};

}  // namespace

QAccessibleInterface* tevGaugeAccessibleFactory(const QString& className, QObject* object) {
    if (className == QLatin1String("TEvGauge") && object && object->isWidgetType())
        return new GaugeAccessible(static_cast<TEvGauge*>(object));
    return nullptr;
}

void installTEvGaugeAccessibility() {
    static const bool installed = [] {
        QAccessible::installFactory(tevGaugeAccessibleFactory);
        return true;
    }();
    (void)installed;
}
