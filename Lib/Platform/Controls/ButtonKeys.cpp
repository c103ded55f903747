#include "Platform/Controls/ButtonKeys.h"

#include <QApplication>
#include <QKeyEvent>
#include <QPushButton>

namespace Controls {

namespace {

// Sees the keys that the window's controls left unhandled, as they reach the window.
class FocusedButtonPress final : public QObject {
 public:
  explicit FocusedButtonPress(QWidget& window) : QObject(&window), m_window(window) {}

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (watched != &m_window || event->type() != QEvent::KeyPress) return false;
    const auto* key = static_cast<QKeyEvent*>(event);
    const bool enter = key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter;
    if (!enter || (key->modifiers() & ~Qt::KeypadModifier) != Qt::NoModifier) return false;
    auto* button = qobject_cast<QPushButton*>(QApplication::focusWidget());
    // A checkable one is an option shaped as a button, which Enter does not choose.
    if (button == nullptr || button->window() != &m_window || !button->isEnabled() || button->isCheckable()) {
      return false;
    }
    button->click();
    return true;
  }

 private:
  QWidget& m_window;
};

}  // namespace

void pressFocusedButtonOnEnter(QWidget& window) { window.installEventFilter(new FocusedButtonPress(window)); }

}  // namespace Controls
