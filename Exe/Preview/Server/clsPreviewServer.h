#pragma once
// The preview object of the server pagely on the session bus: the properties of every client kept apart, the
// methods that start a job on the one server state (closing the windows of the job before), and the 500 ms tick that raises WiatReady while the server
// is idle. A call returns before any window or message box of the job opens. Only callers of the server's own
// user are served. The server has done its work when it is idle with no window open and no client left.
#include "ReportEngine/PreviewProperties.h"
#include "ReportEngine/PreviewValues.h"

#include "Platform/Os/TempName.h"

#include <QDBusConnection>
#include <QDBusVirtualObject>
#include <QElapsedTimer>
#include <QHash>
#include <QSet>
#include <QTimer>

#include <optional>

class QDBusServiceWatcher;

class clsPreviewServer : public QDBusVirtualObject {
  Q_OBJECT

 public:
  // ownUid: the user whose callers are served (the server's own user).
  clsPreviewServer(PreviewValues& pv, const QDBusConnection& bus, uint ownUid);
  ~clsPreviewServer() override;
  clsPreviewServer(const clsPreviewServer&) = delete;
  clsPreviewServer& operator=(const clsPreviewServer&) = delete;

  // Registers the object and takes the service name; false when another server holds it.
  bool start();

  QString introspect(const QString& path) const override;
  bool handleMessage(const QDBusMessage& message, const QDBusConnection& connection) override;

  // The work database the current job reads: the server's own copy of the client's file.
  const QString& workCopy() const { return m_workCopy; }

 signals:
  // Idle, no window open and no client left (after the first client came, or when none came in time). The
  // server has left the bus by then: a call that comes later is refused, and its caller starts another server.
  void done();

 private slots:
  void mwtmrWait_Timer();
  void clientGone(const QString& name);

 private:
  bool callerAllowed(const QString& sender);
  void handleProperties(const QDBusMessage& message, PreviewProperties& properties);
  void handleMethod(const QDBusMessage& message, PreviewProperties& properties);
  // The part of a job that may fail the call: the state busy, the work database copied.
  void beginJob(const PreviewProperties& properties);
  // The rest of a job, from the event loop: the server state prepared, the database checked, the window opened
  // or the report printed.
  void runJob(const QString& member, const PreviewProperties& job);
  void dropWorkCopy();
  // Gives up the name and the object: a client that calls from now on starts another server.
  void leaveBus();

  PreviewValues& m_pv;
  QDBusConnection m_bus;
  uint m_ownUid;
  QTimer m_timer;
  QDBusServiceWatcher* m_watcher;
  QHash<QString, PreviewProperties> m_clients;
  QSet<QString> m_allowedCallers;
  bool m_served = false;
  bool m_left = false;
  QElapsedTimer m_sinceStart;
  std::optional<Os::HeldTempFile> m_workTemp;
  QString m_workCopy;
};
