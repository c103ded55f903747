#pragma once
// Waiting in the tests that talk to the preview server over the session bus: whether the server holds its name
// there, running the events until a condition holds, and killing the server's process as a crash would.
#include "PreviewClient/PagelyBus.h"
#include "TestSupport/EventWait.h"

#include <QCoreApplication>
#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusReply>
#include <QDeadlineTimer>

#include <signal.h>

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

// Kills the process that holds the server's name, with no chance to leave the bus in order, and runs the events
// until the name is free; false when there was no server or its name stays.
inline bool killServer() {
  const QDBusReply<uint> pid = QDBusConnection::sessionBus().interface()->servicePid(PagelyBus::service());
  if (!pid.isValid() || ::kill(static_cast<pid_t>(pid.value()), SIGKILL) != 0) return false;
  return waitFor([] { return !serverOnBus(); });
}

}  // namespace PagelyWait
