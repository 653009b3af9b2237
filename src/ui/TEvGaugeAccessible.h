#pragma once
// TEvGauge as screen readers and outside checks see it: a read-only progress bar whose text
// is the percentage it shows. It offers no value interface: through it assistive technology
// would offer Increase/Decrease actions on an indicator that no user can move.

class QAccessibleInterface;
class QObject;
class QString;

namespace manad::ui {

// Registers the accessibility factory of TEvGauge once per process (every gauge calls it).
// Never throws.
void installTEvGaugeAccessibility();

// The factory itself: an interface for a TEvGauge, null for anything else.
QAccessibleInterface* tevGaugeAccessibleFactory(const QString& className, QObject* object);

}  // namespace manad::ui
