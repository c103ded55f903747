/*
 * Translates Qt key events into VB key codes, character codes and the shift mask. One table serves
 * both directions of the key translation.
 */
#include "Platform/Controls/VbKeys.h"

#include <QKeyEvent>

#include <array>
#include <utility>

namespace Controls {

namespace {

// Tab and Backtab share a VB code, as do Return and Enter. qtKeyOf therefore returns the pair
// listed first: Key_Tab and Key_Return.
constexpr std::array<std::pair<int, int>, 20> kNamedKeys{{
    {Qt::Key_Backspace, VbKeyBack},  {Qt::Key_Tab, VbKeyTab},          {Qt::Key_Backtab, VbKeyTab},
    {Qt::Key_Return, VbKeyReturn},   {Qt::Key_Enter, VbKeyReturn},     {Qt::Key_Shift, VbKeyShift},
    {Qt::Key_Control, VbKeyControl}, {Qt::Key_Alt, VbKeyMenu},         {Qt::Key_Escape, VbKeyEscape},
    {Qt::Key_Space, VbKeySpace},     {Qt::Key_PageUp, VbKeyPageUp},    {Qt::Key_PageDown, VbKeyPageDown},
    {Qt::Key_End, VbKeyEnd},         {Qt::Key_Home, VbKeyHome},        {Qt::Key_Left, VbKeyLeft},
    {Qt::Key_Up, VbKeyUp},           {Qt::Key_Right, VbKeyRight},      {Qt::Key_Down, VbKeyDown},
    {Qt::Key_Insert, VbKeyInsert},   {Qt::Key_Delete, VbKeyDelete},
}};

}  // namespace

// Example: Ctrl+Shift gives 1 | 2 = 3.
int vbShift(Qt::KeyboardModifiers modifiers) {
  int mask = 0;
  if (modifiers & Qt::ShiftModifier) mask |= 1;
  if (modifiers & Qt::ControlModifier) mask |= 2;
  if (modifiers & Qt::AltModifier) mask |= 4;
  return mask;
}

int vbKeyCode(int qtKey) {
  // Qt's codes for A to Z and 0 to 9 equal the upper-case ASCII codes, so they pass through
  // unchanged.
  if ((qtKey >= Qt::Key_A && qtKey <= Qt::Key_Z) || (qtKey >= Qt::Key_0 && qtKey <= Qt::Key_9)) return qtKey;
  // Example: F5 is 112 + 4 = 116.
  if (qtKey >= Qt::Key_F1 && qtKey <= Qt::Key_F12) return VbKeyF1 + (qtKey - Qt::Key_F1);
  for (const auto& [qt, vb] : kNamedKeys)
    if (qt == qtKey) return vb;
  return 0;
}

bool vbKeyHandled(const QKeyEvent& event, const std::function<void(int& keyCode, int shift)>& handler) {
  int keyCode = vbKeyCode(event.key());
  if (keyCode == 0) return false;
  handler(keyCode, vbShift(event.modifiers()));
  // Only a handler that sets the code to 0 consumes the key. A handler that changes it to another
  // code does not consume it, and the change goes nowhere.
  return keyCode == 0;
}

int qtKeyOf(int vbKeyCode) {
  if ((vbKeyCode >= 'A' && vbKeyCode <= 'Z') || (vbKeyCode >= '0' && vbKeyCode <= '9')) return vbKeyCode;
  if (vbKeyCode >= VbKeyF1 && vbKeyCode <= VbKeyF12) return Qt::Key_F1 + (vbKeyCode - VbKeyF1);
  for (const auto& [qt, vb] : kNamedKeys)
    if (vb == vbKeyCode) return qt;
  return Qt::Key_unknown;
}

int vbKeyAscii(const QKeyEvent& event) {
  switch (event.key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
      return VbKeyReturn;
    case Qt::Key_Escape:
      return VbKeyEscape;
    case Qt::Key_Backspace:
      return VbKeyBack;
    // Tab gives 9 whatever text the event carries; Backtab is not listed here and falls through to
    // its text.
    case Qt::Key_Tab:
      return VbKeyTab;
    default:
      break;
  }
  const QString text = event.text();
  return text.isEmpty() ? 0 : text.at(0).unicode();
}

}  // namespace Controls
