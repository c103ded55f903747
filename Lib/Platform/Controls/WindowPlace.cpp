#include "Platform/Controls/WindowPlace.h"

#include "Platform/Controls/ActiveWindow.h"

#include <QEvent>
#include <QGuiApplication>
#include <QMargins>
#include <QScreen>
#include <QWidget>
#include <QWindow>

#include <functional>
#include <utility>

namespace Controls {

namespace {

QRect availableArea(const QWidget& window) {
  const QScreen* screen = window.screen();
  if (screen == nullptr) screen = QGuiApplication::primaryScreen();
  return screen != nullptr ? screen->availableGeometry() : QRect();
}

// The frame round the window, as the window manager has drawn it; none before it has framed the window.
QMargins frameOf(const QWidget& window) {
  const QWindow* native = window.windowHandle();
  return native != nullptr && native->handle() != nullptr ? native->frameMargins() : QMargins();
}

// Places the window once more the first time it is painted, moves or takes its size with a frame round it: the window
// manager has framed it (one that keeps the window where it asked to be moves nothing). A window without a frame
// stands where it was placed.
class PlaceOnceFramed final : public QObject {
 public:
  PlaceOnceFramed(QWidget& window, std::function<void(QWidget&)> place)
      : QObject(&window), m_window(window), m_place(std::move(place)) {
    window.installEventFilter(this);
  }

 protected:
  bool eventFilter(QObject*, QEvent* event) override {
    const QEvent::Type type = event->type();
    if ((type != QEvent::Move && type != QEvent::Resize && type != QEvent::Paint) || !m_window.isVisible() ||
        frameOf(m_window).isNull())
      return false;
    m_window.removeEventFilter(this);
    // Not from within the toolkit's handling of the event that told of the frame.
    QMetaObject::invokeMethod(
        this,
        [this] {
          m_place(m_window);
          deleteLater();
        },
        Qt::QueuedConnection);
    return false;
  }

 private:
  QWidget& m_window;
  std::function<void(QWidget&)> m_place;
};

// A move of a window places its frame's top left corner.
void centreWithFrame(QWidget& window) {
  const QRect area = availableArea(window);
  if (area.isNull()) return;
  const QMargins frame = frameOf(window);
  const QSize whole = window.size().grownBy(frame);
  window.move(area.center() - QRect(QPoint(), whole).center());
}

void fillWithFrame(QWidget& window) {
  const QRect area = availableArea(window);
  if (!area.isNull()) window.setGeometry(area.marginsRemoved(frameOf(window)));
}

}  // namespace

void centreOnScreen(QWidget& window) {
  // A window laid out by its layout gets its size only when it is shown: take that size now, as showing it would,
  // or the centre is that of a placeholder size and the window ends up towards the corner, partly off the screen.
  if (!window.isVisible() && !window.testAttribute(Qt::WA_Resized)) {
    window.adjustSize();
    window.setAttribute(Qt::WA_Resized, false);
  }
  centreWithFrame(window);
  if (frameOf(window).isNull()) new PlaceOnceFramed(window, centreWithFrame);
}

void showMaximizedOnScreen(QWidget& window) {
  if (!windowManagerLacks("_NET_WM_STATE_MAXIMIZED_VERT")) {
    window.showMaximized();
    return;
  }
  fillWithFrame(window);
  window.show();
  if (frameOf(window).isNull()) new PlaceOnceFramed(window, fillWithFrame);
}

}  // namespace Controls
