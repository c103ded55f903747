#pragma once
// The preview object of the server pagely on the session bus: the properties of every client kept apart, the
// methods that start a job on the one server state (closing the windows of the job before), and the 500 ms tick
// that raises WiatReady while the server is idle and no job waits. Every call is answered at once, also while a
// print is under way: a job's call is accepted, with its properties and its own copy of the work database, or
// refused while another accepted job waits to begin. An accepted job begins once the one before it has shown its
// window or failed, and never while the user works in a window of the server (a box, a dialog, a print); it
// replaces only a preview window that shows its report, and begins even when its caller has ended meanwhile, as
// a batch run does after its call. Reset_Propaty gives each caller the settings of its own last job, also once a
// later job has taken the server state. Only callers of the server's own user are served. The server has done
// its work when it is idle with no window open, no job waiting and no client left.
#include "ReportEngine/PreviewProperties.h"
#include "ReportEngine/PreviewValues.h"

#include "Preview/PreviewWindows.h"
#include "Preview/Server/WorkCopy.h"

#include <QDBusConnection>
#include <QDBusVirtualObject>
#include <QElapsedTimer>
#include <QDBusMessage>
#include <QHash>
#include <QSet>
#include <QTimer>

#include <memory>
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

  // The work database the current job reads: the server's own copy of the client's file; empty for none.
  QString workCopy() const { return m_workCopy ? m_workCopy->path() : QString(); }

 signals:
  // Idle, no window open and no client left (after the first client came, or when none came in time). The
  // server has left the bus by then: a call that comes later is refused, and its caller starts another server.
  void done();

 private slots:
  void mwtmrWait_Timer();
  void clientGone(const QString& name);
  // Begins the job waiting, when no job is on its way and the user works in no window of the server.
  void startWaitingJob();

 private:
  // A job accepted and not yet begun, with the caller's properties as they were at the call.
  struct WaitingJob {
    QString caller;
    QString member;
    PreviewProperties properties;
    std::unique_ptr<WorkCopy> copy;
    // It could not begin at its call: its window opens without the keyboard.
    bool waited = false;
  };

  bool callerAllowed(const QString& sender);
  void handleProperties(const QDBusMessage& message, PreviewProperties& properties);
  void handleMethod(const QDBusMessage& message, PreviewProperties& properties);
  // The settings of the caller's last job into its properties: from the server state while that job holds it.
  void resetProperties(const QString& caller, PreviewProperties& properties) const;
  // Answers a job's call: accepted, with the work database copied, or refused while another job waits.
  void acceptJob(const QDBusMessage& message, const PreviewProperties& properties);
  // The windows of the job before closed, its settings kept for its caller, the state busy, the job's copy of
  // the work database in use.
  void beginJob(std::unique_ptr<WorkCopy> copy, const QString& caller);
  // The rest of a job, from the event loop: the server state prepared, the database checked, the window opened
  // or the report printed.
  void runJob(const QString& member, const PreviewProperties& job, PreviewWindows::Keyboard keyboard);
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
  std::optional<WaitingJob> m_waiting;
  // A job between its answer and its window, which may run boxes of its own.
  bool m_jobRunning = false;
  // The caller of the job whose settings the server state holds.
  QString m_jobCaller;
  // The settings that the last job of each other caller left, as Reset_Propaty gives them back.
  QHash<QString, PreviewProperties> m_settingsLeft;
  std::unique_ptr<WorkCopy> m_workCopy;
};
