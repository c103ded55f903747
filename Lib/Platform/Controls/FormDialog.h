#pragma once
// The dialog of every screen. Escape does what the screen gives it and nothing else: it presses the screen's
// cancel button when it has one, as on Windows; a plain QDialog would close itself and skip the screen's own
// way out (its questions, what it releases, the program that ends with it). A dialog that closes with the keyboard
// gives it back to the window of its program that had it as it opened. Enter presses the focused button, and in a field only the button the
// screen made its default (setDefault): Qt would make every push button of a dialog a default when it has the
// focus and press the first of them on Enter in any field, so the dialog takes that from each button it shows.
// The close box and Alt+F4 go the screen's way out when it has one of its own.
#include <QDialog>
#include <QPointer>

#include <functional>

class QAbstractButton;
class QCloseEvent;
class QKeyEvent;

namespace Controls {

class FormDialog : public QDialog {
  Q_OBJECT

 public:
  explicit FormDialog(QWidget* parent = nullptr, Qt::WindowFlags flags = {});

  // The button that Escape presses; nothing happens while it is disabled.
  void setCancelButton(QAbstractButton* button);
  // The command of the screen's way out (its end key): the close box and Alt+F4 run it, once the window system's
  // request is answered, rather than closing at once, so that they ask what it asks and stay where it refuses.
  // The command closes the dialog when it goes.
  void setCloseCommand(std::function<void()> command);

  void setVisible(bool visible) override;
  // As QDialog's, except that a screen that opens while the user works in another program leaves him the
  // keyboard (execOwned).
  int exec() override;

 protected:
  void keyPressEvent(QKeyEvent* event) override;
  void closeEvent(QCloseEvent* event) override;

 private:
  QPointer<QAbstractButton> m_cancel;
  std::function<void()> m_closeCommand;
  bool m_inCloseCommand = false;
};

}  // namespace Controls
