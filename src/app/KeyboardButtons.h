#pragma once
// Buttons that Enter presses, as Space does: what a Windows user expects of a focused button
// outside a dialog's default-button rule.

class QAbstractButton;

namespace manad::app {

// From now on Enter (either key) on the focused, enabled button clicks it. Never throws.
void pressOnEnter(QAbstractButton* button);

}  // namespace manad::app
