#pragma once
// Placing a form's window on the desktop as the form's start-up position says: the whole window, with the frame the
// window manager draws round it.
class QWidget;

namespace Controls {

// Moves a window, before it is shown, to the centre of its screen, whatever window owns it. The frame is known only
// once the window manager has framed the window: the window then moves once more, so that it stands in the centre
// with its frame, not its inside alone (a title bar lower).
void centreOnScreen(QWidget& window);

// Shows a window maximised. Where the window manager cannot maximise a window, it takes the available area of its
// screen, frame included, all the same.
void showMaximizedOnScreen(QWidget& window);

}  // namespace Controls
