#pragma once
// Waiting in the tests that talk to the preview server over the session bus: whether the server holds its name
// there, and running the events until a condition holds.
#include "PreviewClient/PagelyBus.h"

#include <QCoreApplication>
#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDeadlineTimer>

#include <functional>

namespace PagelyWait {

inline bool serverOnBus() {
  return QDBusConnection::sessionBus().interface()->isServiceRegistered(PagelyBus::service()).value();
}

// Runs the events for the time given.
inline void runEvents(int milliseconds) {
  const QDeadlineTimer deadline(milliseconds);
  while (!deadline.hasExpired()) QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
}

// Runs the events until the condition holds, for the time given at most; whether it holds.
inline bool waitFor(const std::function<bool()>& condition, int milliseconds = 10000) {
  const QDeadlineTimer deadline(milliseconds);
  while (!condition() && !deadline.hasExpired()) QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
  return condition();
}

}  // namespace PagelyWait
