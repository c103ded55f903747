#pragma once
// Placing a form's window on the desktop as the form's start-up position says.
class QWidget;

namespace Controls {

// Moves a window, before it is shown, to the centre of its screen, whatever window owns it.
void centreOnScreen(QWidget& window);

}  // namespace Controls
