#pragma once
// A box or dialog that belongs to a window of its program: in front while that program is the one the user works
// in, behind another program the user turns to, and the keyboard back to its owner once it closes.
class QWidget;

namespace Controls {

// Keeps the window in front of every other, another program's that stays on top included (the preview's), while
// its program is active; while the user works in another program, the window manager stacks it as any other, so
// that program's windows come in front of it, and it comes back in front with its program.
void stayInFrontWhileActive(QWidget& window);

// For a modal dialog that its program is about to hide: the window it belongs to takes the keyboard first. The
// window manager would give it, once the dialog is gone, to the window that came last, another program's included
// (a report that opened meanwhile), or to none; and it takes a request from the program after that for one to steal
// the focus from the window the user works in.
void giveKeyboardBack(const QWidget& dialog);

}  // namespace Controls
