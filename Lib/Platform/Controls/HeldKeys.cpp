#include "Platform/Controls/HeldKeys.h"

#include "Platform/Controls/KeyRepeats.h"
#include "Platform/Controls/RepeatDelay.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDialog>
#include <QHash>
#include <QKeyEvent>
#include <QMessageBox>
#include <QPointer>
#include <QWidget>
#include <QWindow>

namespace Controls::HeldKeys {

namespace {

// Set while a repeat is handled; a press or a click that follows, or the program's next turn, clears it.
bool s_repeating = false;

bool isEnter(int key) { return key == Qt::Key_Return || key == Qt::Key_Enter; }

// Keys that move or type nothing anywhere in the system.
bool onlyCommands(const QKeyEvent& key) {
  return (key.key() >= Qt::Key_F1 && key.key() <= Qt::Key_F35) || key.key() == Qt::Key_Escape ||
         key.modifiers().testFlag(Qt::AltModifier);
}

// The control a key event is for: the receiver, or for the window system's event to a window, which reaches
// every filter of the application before any control's does (the screens that see their keys first among them),
// the control of that window with the keyboard.
QWidget* targetOf(QObject* receiver) {
  if (receiver->isWidgetType()) return static_cast<QWidget*>(receiver);
  const auto* window = qobject_cast<const QWindow*>(receiver);
  if (window == nullptr) return nullptr;
  for (QWidget* top : QApplication::topLevelWidgets()) {
    if (top->windowHandle() == window) return top->focusWidget() != nullptr ? top->focusWidget() : top;
  }
  return nullptr;
}

class Judge final : public QObject {
 public:
  explicit Judge(QObject* parent) : QObject(parent), m_repeats(keyRepeatDelay) {}

 protected:
  bool eventFilter(QObject* receiver, QEvent* event) override {
    switch (event->type()) {
      case QEvent::KeyRelease: {
        const auto* key = static_cast<QKeyEvent*>(event);
        m_repeats.released(key->key(), key->timestamp(), key->isAutoRepeat());
        return false;
      }
      case QEvent::MouseButtonPress:
      case QEvent::MouseButtonRelease:
      case QEvent::MouseButtonDblClick:
        s_repeating = false;
        return false;
      case QEvent::Show:
        if (receiver->isWidgetType() && static_cast<QWidget*>(receiver)->isWindow())
          m_lastShown = static_cast<QWidget*>(receiver);
        return false;
      case QEvent::KeyPress:
      case QEvent::ShortcutOverride:
        break;
      default:
        return false;
    }
    QWidget* target = targetOf(receiver);
    if (target == nullptr) return false;
    const auto* key = static_cast<QKeyEvent*>(event);
    if (QWidget* now = windowInPlaceOf(*target)) {
      // A press typed right after the one whose command opened a window in place of this one (before the window
      // system moved the keyboard there) is meant for the window now shown, as the keys typed ahead of a command.
      if (event->type() == QEvent::KeyPress) {
        QKeyEvent moved(key->type(), key->key(), key->modifiers(), key->nativeScanCode(), key->nativeVirtualKey(),
                        key->nativeModifiers(), key->text(), key->isAutoRepeat(), ushort(key->count()),
                        key->device());
        moved.setTimestamp(key->timestamp());
        QCoreApplication::sendEvent(now->focusWidget() != nullptr ? now->focusWidget() : now, &moved);
      }
      event->accept();
      return true;
    }
    if (!m_repeats.pressed(key->key(), key->timestamp(), key->isAutoRepeat())) {
      m_pressedIn.insert(key->key(), target->window());
      if (event->type() == QEvent::KeyPress) s_repeating = false;
      return false;
    }
    if (dropped(*key, *target)) {
      // Taken as the focused control's own key, a repeat runs no shortcut; then the press is dropped.
      event->accept();
      return true;
    }
    if (event->type() == QEvent::KeyPress) {
      s_repeating = true;
      QMetaObject::invokeMethod(this, [] { s_repeating = false; }, Qt::QueuedConnection);
    }
    return false;
  }

 private:
  bool dropped(const QKeyEvent& key, const QWidget& receiver) const {
    const QWidget* window = receiver.window();
    if (m_pressedIn.value(key.key()) != window) return true;
    if (qobject_cast<const QMessageBox*>(window) != nullptr || onlyCommands(key)) return true;
    if (key.type() != QEvent::KeyPress) return false;
    // Enter presses the focused button or the dialog's default one; the blank presses the focused button.
    const bool button = qobject_cast<const QAbstractButton*>(&receiver) != nullptr;
    return isEnter(key.key()) ? button || qobject_cast<const QDialog*>(&receiver) != nullptr
                              : button && key.key() == Qt::Key_Space;
  }

  // The window that a press reached and that its program has hidden since, in place of the window it showed last;
  // nullptr when the press reaches a shown window.
  QWidget* windowInPlaceOf(const QWidget& target) const {
    const QWidget* window = target.window();
    if (window->isVisible() || m_lastShown.isNull() || m_lastShown == window || !m_lastShown->isVisible())
      return nullptr;
    return m_lastShown.data();
  }

  KeyRepeats m_repeats;
  // The top-level window the program showed last.
  QPointer<QWidget> m_lastShown;
  // The window each key's press reached.
  QHash<int, QPointer<QWidget>> m_pressedIn;
};

}  // namespace

void install(QApplication& application) { application.installEventFilter(new Judge(&application)); }

bool repeating() { return s_repeating; }

}  // namespace Controls::HeldKeys
