#pragma once
// The user's windows as the window system has them now: which one he works in (a program that handled no events
// for a while, through a long run, has not heard yet that the user turned to another program, and Qt's own
// "active" state still says what it was before the run), and which ones ask for him.
#include <QtGlobal>

#include <functional>
#include <optional>

class QObject;
class QWidget;

namespace Controls {

// The window system's id of the window the user works in (0 for none), or nothing where the window system does not
// tell (a platform without X, as in the tests that run off screen). Where no running window manager names the
// active window (one without EWMH hints, or the name left behind by one that has ended), the window that holds the
// input focus, whatever frame the window manager put around it.
std::optional<quint64> activeWindowNow();
// The process that shows the window, as the window says; 0 when it does not.
qint64 processOfWindow(quint64 window);
// The program's own window that the user works in now; nullptr when he works in another program's or in none.
QWidget* ownWindowWithKeyboardNow();
// Whether the user works in a window of another program now. Working in none is not working elsewhere.
bool userWorksElsewhere();
// Makes the call, from the event loop, each time the window manager names another window as the one the user works
// in, for as long as the context lives; never where the window system does not tell.
void whenActiveWindowChanges(QObject& context, std::function<void()> call);
// Makes the call, from the event loop, each time a program (a task bar, a pager, a window list) asks the window
// manager to activate the window, for as long as the context lives; never where the window system does not tell.
void whenAskedToActivate(QWidget& window, QObject& context, std::function<void()> call);
// Marks a window that opens without the keyboard as asking for the user (_NET_WM_STATE_DEMANDS_ATTENTION); the
// window manager takes the mark away once he turns to it. Made before the window shows, the mark is on it as the
// window manager takes it in: one asked for after the show is lost when the window manager sets the state of the
// window from its own meanwhile. Where the window manager shows no such mark, the window carries the urgency hint
// instead, until the user turns to it (stopAskingForUser).
void askForUser(QWidget& window);
void stopAskingForUser(QWidget& window);
// Puts a window that waits for the user, once shown, where he sees it without its covering his work: just below the
// window he works in, so that it is the next window he sees, not one lost at the bottom of the stack; where a
// program's window above his would hide it there, just above the topmost such window, unless it would then stand
// under the pointer. A window manager may keep to rules of its own (a layer of windows kept on top, a window that
// does not have the keys put at the bottom): its mark and its list of windows find the window there.
void placeBehindUsersWindow(QWidget& window);
// Puts a window of the program back in its own layer once a box or dialog of it, kept above the others, is gone: a
// window manager that moves a window and its dialogs as one (fluxbox) has put it in the dialog's layer with the
// dialog, and leaves it there. Nothing for a window that stays on top itself, nor for one the window manager does not
// keep above the others.
void backToOwnLayer(QWidget& window);
// Whether the window manager that runs now lacks the EWMH hint (by its atom's name), as one does that names no hints
// at all; false where the window system does not tell.
bool windowManagerLacks(const char* hint);
// Keeps a window from taking the keyboard (no input hint and no WM_TAKE_FOCUS), or lets it take it again. A
// window manager gives the focus to a window only when it asks for input: some give it to every new window that
// does, whatever its program says of the user's time. While held, the window cannot be activated, and a window
// manager leaves it out of its list of windows and of the keys that go through them: a window is held only until
// the window manager has taken it in, where the window manager has such a list.
void holdKeyboardFrom(QWidget& window, bool held);

}  // namespace Controls
