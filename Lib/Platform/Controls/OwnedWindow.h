#pragma once
// A box or dialog that belongs to a window of its program: in front while that program is the one the user works
// in, behind another program the user turns to, the keyboard left where the user types while its program is in
// the background, and the keyboard back to its owner once it closes.
class QDialog;
class QWidget;

namespace Controls {

// Keeps the window in front of every other, another program's that stays on top included (the preview's), while
// its program is active; while the user works in another program, the window manager stacks it as any other, so
// that program's windows come in front of it, and it comes back in front with its program.
void stayInFrontWhileActive(QWidget& window);

// Runs a modal dialog as QDialog::exec does, and returns its result. A dialog that opens while its program has a
// window on screen and is not the program the user works in (the user has turned from it to another) does not
// take the keyboard from the program the user types in: the toolkit would have the window manager activate every modal dialog it shows, and a key meant for
// the other program would answer it. It waits there, and the program's other windows take no input meanwhile, as
// for any modal dialog; once the user turns to the program, it comes in front with the keyboard.
int execOwned(QDialog& dialog);

// For a modal dialog that its program is about to hide: the window it belongs to takes the keyboard first, when
// the dialog has it. The window manager would give it, once the dialog is gone, to the window that came last,
// another program's included (a report that opened meanwhile), or to none; and it takes a request from the
// program after that for one to steal the focus from the window the user works in.
void giveKeyboardBack(const QWidget& dialog);

}  // namespace Controls
