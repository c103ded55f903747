/*
 * Keeps a list of the top-level windows that are visible when an InputHold is made and, through an
 * application-wide event filter, drops user input sent to them or to their window-system windows
 * until the hold is destroyed. isUserInput decides which events count as input, holds maps a
 * receiver to its window, and windows reports the held windows not yet deleted.
 */
#include "Platform/Controls/InputHold.h"

#include <QApplication>
#include <QEvent>
#include <QWindow>

#include <algorithm>

namespace Controls {

namespace {

bool isUserInput(const QEvent& event) {
  switch (event.type()) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::NonClientAreaMouseButtonPress:
    case QEvent::NonClientAreaMouseButtonRelease:
    case QEvent::NonClientAreaMouseButtonDblClick:
    case QEvent::Wheel:
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
    case QEvent::ShortcutOverride:
    case QEvent::Shortcut:
    case QEvent::ContextMenu:
    case QEvent::InputMethod:
    case QEvent::TabletPress:
    case QEvent::TabletRelease:
    case QEvent::TouchBegin:
    case QEvent::TouchUpdate:
    case QEvent::TouchEnd:
      return true;
    // The window manager's; the program closes its own windows as it will.
    case QEvent::Close:
      // A Close that the program sends itself is not spontaneous, so it still gets through.
      return event.spontaneous();
    default:
      return false;
  }
}

}  // namespace

InputHold::InputHold() {
  for (QWidget* window : QApplication::topLevelWidgets()) {
    if (window->isVisible()) m_windows.append(window);
  }
  qApp->installEventFilter(this);
}

InputHold::~InputHold() { qApp->removeEventFilter(this); }

bool InputHold::holds(const QObject* object) const {
  // A receiver that is not a widget is compared as it stands, which lets a QWindow match through
  // windowHandle.
  const QObject* window = object->isWidgetType() ? static_cast<const QWidget*>(object)->window() : object;
  return std::any_of(m_windows.begin(), m_windows.end(), [window](const QPointer<QWidget>& shown) {
    return shown != nullptr && (shown.data() == window || shown->windowHandle() == window);
  });
}

QList<QWidget*> InputHold::windows() const {
  QList<QWidget*> left;
  for (const QPointer<QWidget>& window : m_windows) {
    if (window != nullptr) left.append(window.data());
  }
  return left;
}

bool InputHold::eventFilter(QObject* receiver, QEvent* event) {
  if (!isUserInput(*event) || !holds(receiver)) return false;
  // The event is ignored and filtered out, so no widget receives it and it is not carried out
  // later.
  event->ignore();
  return true;
}

}  // namespace Controls
