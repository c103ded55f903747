#include "Platform/Controls/OwnedWindow.h"

#include <QGuiApplication>
#include <QWidget>
#include <QWindow>

namespace Controls {

namespace {

void setInFront(QWidget& window, bool inFront) {
  Qt::WindowFlags flags = window.windowFlags();
  flags.setFlag(Qt::WindowStaysOnTopHint, inFront);
  if (flags == window.windowFlags()) return;
  // QWidget::setWindowFlags would hide a shown window, and with it end the event loop of a modal one: the flag
  // goes to the widget and to its native window, which tells the window manager at once.
  window.overrideWindowFlags(flags);
  if (QWindow* native = window.windowHandle()) native->setFlags(flags);
}

}  // namespace

void stayInFrontWhileActive(QWidget& window) {
  setInFront(window, QGuiApplication::applicationState() == Qt::ApplicationActive);
  QObject::connect(qGuiApp, &QGuiApplication::applicationStateChanged, &window,
                   [&window](Qt::ApplicationState state) { setInFront(window, state == Qt::ApplicationActive); });
}

void giveKeyboardBack(const QWidget& dialog) {
  QWidget* owner = dialog.parentWidget() != nullptr ? dialog.parentWidget()->window() : nullptr;
  if (dialog.isModal() && dialog.isVisible() && owner != nullptr && owner->isVisible()) owner->activateWindow();
}

}  // namespace Controls
