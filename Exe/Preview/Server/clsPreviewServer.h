#pragma once
// The preview object of the server pagely on the session bus: the properties of every client kept apart, the
// methods, whose jobs go to the server's queue (JobQueue), and the 500 ms tick that moves the queue on and raises
// WiatReady for those who hear it. Every call is answered at once, also while a print is under way. Only callers
// of the server's own user are served. The server has done its work when it is idle with no window open, no job
// waiting and no client left.
#include "ReportEngine/PreviewProperties.h"
#include "ReportEngine/PreviewValues.h"

#include "Preview/Server/JobQueue.h"

#include <QDBusConnection>
#include <QDBusVirtualObject>
#include <QDBusMessage>
#include <QElapsedTimer>
#include <QHash>
#include <QSet>
#include <QTimer>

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

  // The work database the current job reads: the server's own copy of the client's file; empty for none.
  QString workCopy() const { return m_queue.workCopy(); }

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
  // Answers a job's call: accepted, with the work database copied, or refused while another job waits.
  void acceptJob(const QDBusMessage& message, const PreviewProperties& properties);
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
  JobQueue m_queue;
};
