#include "Platform/Controls/RepeatDelay.h"

#include <QGuiApplication>

// After Qt's headers: the X headers define names (KeyPress, None, Bool) that Qt uses as its own.
#include <X11/XKBlib.h>

namespace Controls {

quint64 keyRepeatDelay() {
  constexpr quint64 XServerDefault = 660;
  const auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
  if (x11 == nullptr || x11->display() == nullptr) return XServerDefault;
  unsigned int delay = 0;
  unsigned int interval = 0;
  if (XkbGetAutoRepeatRate(x11->display(), XkbUseCoreKbd, &delay, &interval) == 0 || delay == 0) {
    return XServerDefault;
  }
  return delay;
}

}  // namespace Controls
