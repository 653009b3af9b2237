#pragma once
// TEvGauge as screen readers and outside checks see it: a progress bar with its value,
// limits and the percentage it shows.

class QAccessibleInterface;
class QObject;
class QString;

// Registers the accessibility factory of TEvGauge once per process (every gauge calls it).
// Never throws.
void installTEvGaugeAccessibility();

// The factory itself: an interface for a TEvGauge, null for anything else.
QAccessibleInterface* tevGaugeAccessibleFactory(const QString& className, QObject* object);
