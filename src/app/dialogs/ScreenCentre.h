#pragma once
// Where the dialogs open: centred on the screen, as the suite's windows are.

class QWidget;

namespace manad::app {

// Moves the window so that its frame is centred on the available area of its screen (the
// parent's screen when it has a parent). Never fails.
void centreOnScreen(QWidget& window);

}  // namespace manad::app
