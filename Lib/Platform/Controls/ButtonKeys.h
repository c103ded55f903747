#pragma once
// Enter on a push button that has the focus presses it, as on Windows. Qt presses only a dialog's default buttons,
// and the screens keep their buttons from being defaults, so that Enter in a field presses no button.
class QWidget;

namespace Controls {

// Makes Enter press the focused push button of the window, when nothing inside the window took the key first.
void pressFocusedButtonOnEnter(QWidget& window);

}  // namespace Controls
