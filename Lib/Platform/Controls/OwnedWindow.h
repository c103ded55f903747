#pragma once
// A box or dialog that belongs to a window of its program: in front while that program is the one the user works
// in, behind another program the user turns to, and the keyboard back to its owner once it closes.
class QHideEvent;
class QWidget;

namespace Controls {

// Keeps the window in front of every other, another program's that stays on top included (the preview's), while
// its program is active; while the user works in another program, the window manager stacks it as any other, so
// that program's windows come in front of it, and it comes back in front with its program.
void stayInFrontWhileActive(QWidget& window);

// For a dialog's hide event: a modal dialog that its program closes hands the keyboard to the window it belongs
// to. The window manager would give it to the window that came last, another program's included (a report that
// opened meanwhile), or to none.
void giveKeyboardBack(const QWidget& dialog, const QHideEvent& event);

}  // namespace Controls
