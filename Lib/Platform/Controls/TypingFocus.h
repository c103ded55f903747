#pragma once
// When the control being typed in (a field, a grid cell's editor) is left, and so takes what was typed. Its window
// losing the keyboard (to another program, a box) or a popup opening keeps the typing, so that Escape can still
// put the old value back once the window has the keyboard again.
#include <Qt>

class QWidget;

namespace Controls {

// Whether a focus-out for the reason leaves the typing.
bool focusOutLeavesTyping(Qt::FocusReason reason);

// Whether the focus moving to `now` leaves the typing in `editor`: it went to another control of the editor's
// window, neither the editor nor inside it. Code may give another control the focus while a box or another
// program has the keyboard; the window tells its new focus only when it is active again, and the typing was
// left all the same.
bool focusMoveLeavesTyping(const QWidget& editor, const QWidget* now);

}  // namespace Controls
