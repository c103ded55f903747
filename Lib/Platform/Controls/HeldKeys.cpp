// A key held down repeats its press, and the repeats go to whichever window has the keyboard by then. In every
// program, a held key acts as one press where a press runs a command:
// - a box is answered only by a key pressed while it is shown: no repeat answers it (Enter, Escape, a button's
//   letter, with Alt or without), so a box that a held key's command raised stays until the user answers it;
// - Enter or the blank presses a button once, however long it is held: the focused button, and with Enter the
//   default button of a dialog.
// Without this a held Enter on a dialog's OK answered the box that OK raised and pressed OK again, box after box.
#include <QAbstractButton>
#include <QCoreApplication>
#include <QDialog>
#include <QKeyEvent>
#include <QMessageBox>
#include <QWidget>

namespace Controls {

namespace {

class HeldKeys final : public QObject {
 public:
  using QObject::QObject;

 protected:
  bool eventFilter(QObject* receiver, QEvent* event) override {
    if (event->type() == QEvent::KeyRelease) {
      const auto* key = static_cast<QKeyEvent*>(event);
      m_released = key->key();
      m_releasedAt = key->timestamp();
      return false;
    }
    const bool press = event->type() == QEvent::KeyPress;
    if ((!press && event->type() != QEvent::ShortcutOverride) || !receiver->isWidgetType()) return false;
    const auto* key = static_cast<QKeyEvent*>(event);
    if (!repeated(*key)) return false;
    const auto* widget = static_cast<const QWidget*>(receiver);
    if (qobject_cast<const QMessageBox*>(widget->window()) != nullptr) {
      // Taken as the focused control's own key, a repeat runs no button's shortcut; then the press is dropped.
      event->accept();
      return true;
    }
    // Enter presses the focused button or the dialog's default one; the blank presses the focused button.
    const bool button = qobject_cast<const QAbstractButton*>(widget) != nullptr;
    const bool enter = key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter;
    return press && (enter ? button || qobject_cast<const QDialog*>(widget) != nullptr
                           : button && key->key() == Qt::Key_Space);
  }

 private:
  // The X server repeats a held key as a release and a press of the same moment. The toolkit marks the pair as a
  // repeat only when it finds the press already waiting as it reads the release, which a busy program may not; a
  // program that the keyboard reached while the key was held sees such a pair first. Keys made by the program
  // itself carry no moment.
  bool repeated(const QKeyEvent& key) const {
    return key.isAutoRepeat() || (key.key() == m_released && m_releasedAt != 0 && key.timestamp() == m_releasedAt);
  }

  int m_released = 0;
  quint64 m_releasedAt = 0;
};

void holdKeysOnce() {
  QCoreApplication* application = QCoreApplication::instance();
  application->installEventFilter(new HeldKeys(application));
}

}  // namespace

Q_COREAPP_STARTUP_FUNCTION(holdKeysOnce)

}  // namespace Controls
