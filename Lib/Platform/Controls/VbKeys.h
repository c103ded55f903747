#pragma once
// Key codes as the screens' key handlers see them: VB virtual-key codes (KeyDown) and character codes
// (KeyPress), and the VB shift mask, translated from Qt key events.
#include <Qt>

#include <functional>

class QKeyEvent;

namespace Controls {

enum VbKey {
  VbKeyBack = 8,
  VbKeyTab = 9,
  VbKeyReturn = 13,
  VbKeyShift = 16,
  VbKeyControl = 17,
  VbKeyMenu = 18,
  VbKeyEscape = 27,
  VbKeySpace = 32,
  VbKeyPageUp = 33,
  VbKeyPageDown = 34,
  VbKeyEnd = 35,
  VbKeyHome = 36,
  VbKeyLeft = 37,
  VbKeyUp = 38,
  VbKeyRight = 39,
  VbKeyDown = 40,
  VbKeyInsert = 45,
  VbKeyDelete = 46,
  VbKeyF1 = 112,
  VbKeyF2 = 113,
  VbKeyF3 = 114,
  VbKeyF4 = 115,
  VbKeyF5 = 116,
  VbKeyF6 = 117,
  VbKeyF7 = 118,
  VbKeyF8 = 119,
  VbKeyF9 = 120,
  VbKeyF10 = 121,
  VbKeyF11 = 122,
  VbKeyF12 = 123
};

// Shift mask bits: 1 Shift, 2 Ctrl, 4 Alt.
int vbShift(Qt::KeyboardModifiers modifiers);
// The virtual-key code of a Qt key (letters and digits as their upper-case ASCII codes); 0 when it has none:
// punctuation and symbols (the OEM keys among them), and every key that types a character outside ASCII.
int vbKeyCode(int qtKey);
// Shows a key event to a KeyDown or KeyUp handler by its virtual-key code and shift mask. True when the key is
// consumed: the handler cleared the code it was given. A key without a code is not shown and is never consumed,
// so that what it types reaches the control.
bool vbKeyHandled(const QKeyEvent& event, const std::function<void(int& keyCode, int shift)>& handler);
// The Qt key of a virtual-key code, Qt::Key_unknown when there is none.
int qtKeyOf(int vbKeyCode);
// The character code of a key press: Enter 13, Escape 27, Backspace 8, Tab 9, otherwise the first UTF-16 unit
// of the typed text; 0 when the key types nothing.
int vbKeyAscii(const QKeyEvent& event);

}  // namespace Controls
