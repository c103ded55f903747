#pragma once
// Waiting in the tests that talk to the preview server over the session bus: whether the server holds its name
// there, and running the events until a condition holds.
#include "PreviewClient/PagelyBus.h"
#include "TestSupport/EventWait.h"

#include <QCoreApplication>
#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDeadlineTimer>

namespace PagelyWait {

inline bool serverOnBus() {
  return QDBusConnection::sessionBus().interface()->isServiceRegistered(PagelyBus::service()).value();
}

// Runs the events for the time given.
inline void runEvents(int milliseconds) {
  const QDeadlineTimer deadline(milliseconds);
  while (!deadline.hasExpired()) QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
}

using EventWait::waitFor;

}  // namespace PagelyWait
