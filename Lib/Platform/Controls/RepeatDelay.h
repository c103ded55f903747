#pragma once
// The delay, in milliseconds, between a key going down and its first repeat on this display.
#include <QtGlobal>

namespace Controls {

// The X server's own setting; the X server's default (660 ms) where the display is not an X server's.
quint64 keyRepeatDelay();

}  // namespace Controls
