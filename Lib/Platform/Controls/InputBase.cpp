/*
 * Wraps an editing widget in a sunken frame and filters that widget's events, turning focus
 * changes into entering and leaving the field and keys into the VB-style KeyDown, KeyPress and
 * KeyUp signals. Entering runs once, on the editor's FocusIn. Leaving runs only when
 * focusOutLeavesTyping or focusMoveLeavesTyping agree, and it checks the typed text through
 * takeTyped before leaving() and LostFocus. When a mouse click leaves a field whose check refuses
 * the text, a SwallowedPress drops the click that moved the focus. sendTab serves Enter-as-Tab by
 * replaying a Tab to the focused widget.
 */
#include "Platform/Controls/InputBase.h"

#include <QApplication>
#include <QFocusEvent>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QPointer>

#include "Platform/Controls/TypingFocus.h"
#include "Platform/Controls/VbKeys.h"

namespace Controls {

namespace {

// Takes the mouse press (or wheel turn) being delivered in a window from the widget it was meant for. The focus
// follows a press before the widget clicked receives it, so the press that moved the focus is the next one this
// filter sees.
class SwallowedPress : public QObject {
 public:
  // Installed on the whole application, so it sees the next press wherever that press lands; it
  // watches for one such event only.
  explicit SwallowedPress(QWidget* window) : m_window(window) { qApp->installEventFilter(this); }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    const QEvent::Type type = event->type();
    if (type != QEvent::MouseButtonPress && type != QEvent::MouseButtonDblClick && type != QEvent::Wheel &&
        type != QEvent::KeyPress) {
      return false;
    }
    auto* widget = qobject_cast<QWidget*>(watched);
    // A key press, or a press outside this window, ends the watch without being taken, so only a
    // mouse press or wheel turn in the same window is dropped.
    const bool swallow = type != QEvent::KeyPress && widget != nullptr && widget->window() == m_window;
    // The filter deletes itself with deleteLater, because it is still running inside its own
    // eventFilter call.
    qApp->removeEventFilter(this);
    deleteLater();
    return swallow;
  }

 private:
  QPointer<QWidget> m_window;
};

}  // namespace

void sendTab(QWidget* from) {
  // Falls back to from when no widget has the focus; with neither, nothing is sent.
  QWidget* target = QApplication::focusWidget() ? QApplication::focusWidget() : from;
  if (target == nullptr) return;
  QKeyEvent press(QEvent::KeyPress, Qt::Key_Tab, Qt::NoModifier);
  QKeyEvent release(QEvent::KeyRelease, Qt::Key_Tab, Qt::NoModifier);
  QCoreApplication::sendEvent(target, &press);
  QCoreApplication::sendEvent(target, &release);
}

InputBase::InputBase(QWidget* parent) : QFrame(parent) {
  setFrameStyle(QFrame::StyledPanel | QFrame::Sunken);
  auto* layout = new QHBoxLayout(this);
  layout->setContentsMargins(1, 1, 1, 1);
  // Every focus change in the application is checked, so a field that stayed entered after a
  // FocusOut that did not leave it is left once the focus later moves on.
  connect(qApp, &QApplication::focusChanged, this, [this](QWidget*, QWidget* now) { focusMoved(now); });
}

// The old editor is deleted and the new one takes its place in the layout, the event filter and
// the focus proxy; the new editor gets the focus only if the old one had it.
void InputBase::setEditor(QWidget* editor) {
  bool hadFocus = false;
  if (m_editor != nullptr) {
    hadFocus = m_editor->hasFocus();
    layout()->removeWidget(m_editor);
    delete m_editor;
  }
  m_editor = editor;
  layout()->addWidget(editor);
  editor->installEventFilter(this);
  setFocusProxy(editor);
  editor->show();
  if (hadFocus) editor->setFocus();
}

// An invalid QColor when no editor is set.
QColor InputBase::BackColor() const { return m_editor ? m_editor->palette().color(QPalette::Base) : QColor(); }

void InputBase::setBackColor(const QColor& color) {
  if (m_editor == nullptr) return;
  QPalette palette = m_editor->palette();
  palette.setColor(QPalette::Base, color);
  m_editor->setPalette(palette);
}

// m_entered makes enter and leave strict alternates, so a repeated FocusIn raises GotFocus only
// once.
void InputBase::enter() {
  if (m_entered) return;
  m_entered = true;
  entering();
  emit GotFocus();
}

void InputBase::leave(Qt::FocusReason reason) {
  if (!m_entered) return;
  m_entered = false;
  // takeTyped runs on every leave; only when it refuses the text and a mouse click moved the focus
  // is the next press in this window dropped.
  if (!takeTyped() && reason == Qt::MouseFocusReason) new SwallowedPress(window());
  leaving();
  emit LostFocus();
}

// True when the field is not entered; otherwise it is the result of the check, and m_entered stays
// true.
bool InputBase::settle() { return !m_entered || takeTyped(); }

void InputBase::focusMoved(QWidget* now) {
  // Passing OtherFocusReason means a leave found this way never drops a click.
  if (m_entered && focusMoveLeavesTyping(*m_editor, now)) leave(Qt::OtherFocusReason);
}

bool InputBase::eventFilter(QObject* watched, QEvent* event) {
  if (watched != m_editor) return QFrame::eventFilter(watched, event);
  switch (event->type()) {
    case QEvent::FocusIn:
      enter();
      break;
    case QEvent::FocusOut: {
      const Qt::FocusReason reason = static_cast<QFocusEvent*>(event)->reason();
      if (focusOutLeavesTyping(reason)) leave(reason);
      break;
    }
    case QEvent::KeyPress: {
      // The replayed key goes straight to the editor without raising the signals again.
      if (m_replaying) break;
      auto* key = static_cast<QKeyEvent*>(event);
      // A true result from vbKeyHandled ends the key here, so the editor never receives it.
      if (vbKeyHandled(*key, [this](int& keyCode, int shift) { emit KeyDown(keyCode, shift); })) return true;
      const bool enter = key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter;
      // Keypad Enter carries KeypadModifier, which is masked off so that both Enter keys count;
      // with Shift, Ctrl or Alt held, Enter still goes to the editor.
      if (enter && m_enterAsTab && (key->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier) {
        sendTab(m_editor);
        return true;
      }
      int keyAscii = vbKeyAscii(*key);
      // A key with no character (keyAscii 0) raises no KeyPress.
      if (keyAscii != 0) {
        const int typed = keyAscii;
        emit KeyPress(keyAscii);
        // The handler set keyAscii to 0, so the key is swallowed.
        if (keyAscii == 0) return true;
        // Example: a handler that changes 97 to 65 makes the editor receive a Key_unknown press
        // carrying 'A' instead of 'a'; m_replaying keeps that press from reaching the handlers
        // again.
        if (keyAscii != typed) {
          QKeyEvent replaced(QEvent::KeyPress, Qt::Key_unknown, key->modifiers(),
                             QString(QChar(static_cast<char16_t>(keyAscii))));
          m_replaying = true;
          QCoreApplication::sendEvent(m_editor, &replaced);
          m_replaying = false;
          return true;
        }
      }
      break;
    }
    case QEvent::KeyRelease: {
      const auto* key = static_cast<QKeyEvent*>(event);
      // KeyUp can swallow a release in the same way that KeyDown swallows a press.
      if (vbKeyHandled(*key, [this](int& keyCode, int shift) { emit KeyUp(keyCode, shift); })) return true;
      break;
    }
    default:
      break;
  }
  return QFrame::eventFilter(watched, event);
}

}  // namespace Controls
