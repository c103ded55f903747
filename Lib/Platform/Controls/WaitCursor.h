#pragma once
// The hourglass pointer of a command: shown over the whole program while the object lives, and the default
// pointer again on every way out of the command, also after a refusal or an error.
#include <QApplication>

namespace Controls {

class WaitCursor {
 public:
  WaitCursor() { QApplication::setOverrideCursor(Qt::WaitCursor); }
  ~WaitCursor() { release(); }
  WaitCursor(const WaitCursor&) = delete;
  WaitCursor& operator=(const WaitCursor&) = delete;

  // The default pointer before the object ends, for a command that goes on in a window of its own.
  void release() {
    if (!m_active) return;
    m_active = false;
    QApplication::restoreOverrideCursor();
  }

 private:
  bool m_active = true;
};

}  // namespace Controls
