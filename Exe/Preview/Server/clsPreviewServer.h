#pragma once
// The preview object of the server pagely on the session bus: the properties of every client kept apart, the
// methods that start a job on the one server state (closing the windows of the job before), and the 500 ms tick
// that raises WiatReady while the server is idle. A job begins only once the one before it has shown its window
// or failed, and never inside a box: job calls that come meanwhile wait, and of those the last begins while the
// others are refused. A job's call is answered as it begins, before any window or message box of the job opens.
// Only callers of the server's own user are served. The server has done its work when it is idle with no window
// open, no job waiting and no client left.
#include "ReportEngine/PreviewProperties.h"
#include "ReportEngine/PreviewValues.h"

#include "Platform/Os/TempName.h"

#include <QDBusConnection>
#include <QDBusVirtualObject>
#include <QElapsedTimer>
#include <QDBusMessage>
#include <QHash>
#include <QList>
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
  // Begins the last job waiting, when no job is on its way and no box waits for the user, and refuses the others.
  void startWaitingJob();

 private:
  // A job call not yet answered, with the caller's properties as they were at the call.
  struct WaitingJob {
    QDBusMessage call;
    PreviewProperties properties;
  };

  bool callerAllowed(const QString& sender);
  void handleProperties(const QDBusMessage& message, PreviewProperties& properties);
  void handleMethod(const QDBusMessage& message, PreviewProperties& properties);
  // The part of a job that may fail the call: the state busy, the work database copied.
  void beginJob(const PreviewProperties& properties);
  // Refuses a job call that a later one took the place of.
  void refuseJob(const WaitingJob& job);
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
  QList<WaitingJob> m_waiting;
  // A job between its answer and its window, which may run boxes of its own.
  bool m_jobRunning = false;
  std::optional<Os::HeldTempFile> m_workTemp;
  QString m_workCopy;
};
