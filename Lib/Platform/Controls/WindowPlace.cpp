#include "Platform/Controls/WindowPlace.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

namespace Controls {

void centreOnScreen(QWidget& window) {
  // A window laid out by its layout gets its size only when it is shown: take that size now, as showing it would,
  // or the centre is that of a placeholder size and the window ends up towards the corner, partly off the screen.
  if (!window.isVisible() && !window.testAttribute(Qt::WA_Resized)) {
    window.adjustSize();
    window.setAttribute(Qt::WA_Resized, false);
  }
  const QScreen* screen = window.screen();
  if (!screen) screen = QGuiApplication::primaryScreen();
  if (screen) window.move(screen->availableGeometry().center() - window.rect().center());
}

}  // namespace Controls
