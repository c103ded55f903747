#pragma once
// A box or dialog that belongs to a window of its program: in front while that program is the one the user works
// in, behind another program the user turns to, the keyboard left where the user types while its program is in
// the background, and the keyboard back to the window that had it once it closes.
#include <functional>

class QDialog;
class QWidget;

namespace Controls {

// Keeps the window in front of every other, another program's that stays on top included (the preview's), while
// its program is active; while the user works in another program, the window manager stacks it as any other, so
// that program's windows come in front of it, and it comes back in front with its program. Once it is gone, the
// window it belongs to stands among the others again, whatever layer the window manager moved it to with the window.
void stayInFrontWhileActive(QWidget& window);

// Runs a modal dialog as QDialog::exec does, and returns its result. A dialog that opens while its program has a
// window on screen and the user works in another program (asked of the window system as it opens, not taken from
// what a busy program last heard) does not take the keyboard from the program the user types in: the toolkit
// would have the window manager activate every modal dialog it shows, and a key meant for the other program would
// answer it. It waits there, marked as asking for the user, and the program's other windows take no input
// meanwhile, as for any modal dialog; once the user turns to the program, it comes in front with the keyboard.
int execOwned(QDialog& dialog);

// While it lives, the program runs a job for another program: a box of a job that the user did not ask for from
// the window he works in waits in the background while he works in another program, even where the program has
// no window of its own or none was ever active. Outside such a job, a box of a program without a window, or none
// ever active, is taken as one of a program the user has just started, and takes the keyboard.
class JobForAnotherProgram {
 public:
  explicit JobForAnotherProgram(bool askedWhereTheUserWorks);
  ~JobForAnotherProgram();
  JobForAnotherProgram(const JobForAnotherProgram&) = delete;
  JobForAnotherProgram& operator=(const JobForAnotherProgram&) = delete;

 private:
  int m_before;
};

// Shows a window the user did not ask for (show does it), before anything has made its window system's window:
// without the keyboard, marked as asking for him, and behind the window he works in. A window that stays on top of
// others is not kept above his work while it waits: it stays on top from the moment he turns to it.
void showUnasked(QWidget& window, const std::function<void()>& show);

// For a dialog about to show: the program's window that has the keyboard now is the one that gets it back when
// the dialog closes (giveKeyboardBack); none when the user works in another program.
void noteKeyboardOrigin(QWidget& dialog);

// For a dialog that its program is about to hide: when the dialog has the keyboard, it goes back to the window of
// the program that had it as the dialog opened (or from which the user turned to the dialog), while that is still
// shown. The window manager would give it, once the dialog is gone, to the window that came last, another
// program's included, or to none. A user who has moved on from the dialog keeps the keyboard where he is.
void giveKeyboardBack(const QWidget& dialog);

}  // namespace Controls
