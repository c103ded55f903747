#include "Platform/Controls/WindowPlace.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

namespace Controls {

void centreOnScreen(QWidget& window) {
  const QScreen* screen = window.screen();
  if (!screen) screen = QGuiApplication::primaryScreen();
  if (screen) window.move(screen->availableGeometry().center() - window.rect().center());
}

}  // namespace Controls
