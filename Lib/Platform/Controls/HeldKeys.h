#pragma once
// A key held down repeats its press, and the repeats go to whichever window has the keyboard by then. In every
// program a command runs once per press of its key, whatever the key and wherever it lands; what moves or types
// (Enter through fields and cells, arrows, Backspace, letters in a field) goes on repeating. A repeat is dropped:
// - where it reaches another window than its press did: the press's command opened or closed a window, or the
//   key went down before the program had the keyboard;
// - in a box, which only a key pressed while it is shown answers (Enter, Escape, a button's letter);
// - when its key only gives commands: a function key, Escape, a key with Alt;
// - as Enter or the blank on a button, or Enter reaching a dialog (its default button).
// Every other repeat reaches its control, and while it is handled `repeating()` says so, marked by the toolkit or
// not: a list, grid or box that runs a command on Enter or the blank asks it where it runs the command.
class QApplication;

namespace Controls::HeldKeys {

// Puts the one judge of held keys over the application's keys; each program with windows calls it as it starts.
void install(QApplication& application);

// Whether the key press being handled now is a repeat of a key held down.
bool repeating();

}  // namespace Controls::HeldKeys
