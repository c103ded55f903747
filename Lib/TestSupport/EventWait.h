#pragma once
// Running the events until what a test waits for has happened, rather than for a fixed time.
#include <QCoreApplication>
#include <QDeadlineTimer>

#include <functional>

namespace EventWait {

// Runs the events until the condition holds, for the time given at most; whether it holds.
inline bool waitFor(const std::function<bool()>& condition, int milliseconds = 10000) {
  const QDeadlineTimer deadline(milliseconds);
  while (!condition() && !deadline.hasExpired()) QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
  return condition();
}

}  // namespace EventWait
