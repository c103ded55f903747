#pragma once
// What every input control of the screens shares: the key events with VB codes (a handler can swallow a
// key), focus events, Enter acting as Tab when asked, and the back colour. The editing widget is inside.
//
// A field is entered and left as on the desktop: only a move of the focus to another control of the same form
// leaves it. A box, a popup or another program taking the keyboard leaves the field entered, with its text
// unchecked, and the focus coming back enters nothing; the leave check runs when the user goes on from there.
// A click that leaves a field whose check refuses what was typed does nothing but leave it: the button, list row or
// control clicked does not get it, so that no command runs on the value shown again after the refusal.
#include <QColor>
#include <QFrame>

namespace Controls {

// Sends a Tab key press and release to the widget with the focus (or to `from`), so that the focus moves
// exactly as if the user had pressed Tab.
void sendTab(QWidget* from);

class InputBase : public QFrame {
  Q_OBJECT

 public:
  explicit InputBase(QWidget* parent = nullptr);

  // Enter (without Shift, Ctrl or Alt) moves on to the next control instead of reaching the input.
  bool enterAsTab() const { return m_enterAsTab; }
  void setEnterAsTab(bool on) { m_enterAsTab = on; }
  QColor BackColor() const;
  void setBackColor(const QColor& color);
  QWidget* editor() const { return m_editor; }
  // Checks what was typed into the entered field and takes it as the value, as leaving the field would (its range
  // event and the message of the screen's handler included), while the field stays entered. A command that reads
  // the box without the focus leaving it (a function key, an Enter handler) settles it first, so that it reads what
  // the box shows rather than what it held when it was last left. False when the check refused the typed text: the
  // box shows its value again. A field that is not entered has nothing to settle.
  bool settle();

 signals:
  void GotFocus();
  void LostFocus();
  // Setting keyCode or keyAscii to 0 swallows the key; another keyAscii types that character instead.
  void KeyDown(int& keyCode, int shift);
  void KeyPress(int& keyAscii);
  void KeyUp(int& keyCode, int shift);
  // The value or text changed, by the user or by code.
  void Change();

 protected:
  void setEditor(QWidget* editor);
  bool eventFilter(QObject* watched, QEvent* event) override;
  // The check of what was typed, made when the field is left or settled: takes the text as the value, or refuses
  // it and shows the value again. False when it refused the text.
  virtual bool takeTyped() { return true; }
  // Runs when the focus leaves, after the check and before LostFocus.
  virtual void leaving() {}
  virtual void entering() {}
  // Whether the field is entered: it has the form's focus, though a box or another window may have the keyboard.
  bool entered() const { return m_entered; }

 private:
  void enter();
  void leave(Qt::FocusReason reason);
  void focusMoved(QWidget* now);

  QWidget* m_editor = nullptr;
  bool m_entered = false;
  bool m_enterAsTab = false;
  bool m_replaying = false;
};

}  // namespace Controls
