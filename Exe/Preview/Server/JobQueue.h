#pragma once
// The jobs of the preview server, one at a time on its one server state, from a client's call to the end that the
// client hears:
// - arrives: a client's job call is answered at once, accepted with the caller's properties as they are and its
//   own copy of the work database, or refused while an accepted job waits to begin;
// - waits: a job begins at once, replacing a preview window that only shows an earlier report, unless the user
//   works in a window of the server (a box, a dialog, a print). Then it waits until every window of the server
//   has closed: a preview the user opened from the dialog it waited behind is the user's until closed;
// - begins: the windows of the job before close (which ends that job), the settings it leaves are kept for its
//   caller, and the job's copy of the work database is the one in use. It begins even when its caller has ended
//   meanwhile, as a batch run does after its call;
// - its windows: the page settings dialog, the preview window, or a print without a window. They take the keyboard
//   only when the user works in its caller's program or one of the system's programs that the caller was started
//   through, in this one, or in none as the job begins: a job of a batch run (from cron, or a terminal, the one the
//   program that asked was started from included) or one that waited opens its window beside the program the user
//   types in;
// - ends: when the server state turns idle (its dialog closed without a preview, its preview closed or replaced,
//   its print done, an error reported);
// - who hears it: from its end on, its caller hears WiatReady on every tick until it calls KillTimer, whatever
//   the jobs after it do, and a caller whose job has not ended hears nothing. While no job is under way and the
//   server is idle, every client hears it, until one calls KillTimer.
// Reset_Propaty gives each caller the settings of its own last job, also once a later job holds the server state.
#include "Preview/PreviewWindows.h"
#include "Platform/Os/ProcessLine.h"
#include "Preview/Server/WorkCopy.h"
#include "ReportEngine/PreviewInit.h"
#include "ReportEngine/PreviewProperties.h"
#include "ReportEngine/PreviewValues.h"

#include <QHash>
#include <QObject>
#include <QSet>
#include <QString>
#include <QStringList>

#include <memory>
#include <optional>

class JobQueue : public QObject {
  Q_OBJECT

 public:
  explicit JobQueue(PreviewValues& pv);
  ~JobQueue() override;
  JobQueue(const JobQueue&) = delete;
  JobQueue& operator=(const JobQueue&) = delete;

  // A job's call (PreviewInit, PageSet, PreviewDsp, PreviewPrint) with the caller's properties, of no caller when
  // it has left, and the caller's process (0 when unknown): false when it is refused. Throws Vb::VbError 75 when
  // the work database cannot be copied.
  bool accept(const QString& caller, const QString& member, const PreviewProperties& properties,
              qint64 callerProcess);
  // The caller has heard the end of its job.
  void KillTimer(const QString& caller);
  // The settings of the caller's last job into its properties.
  void Reset_Propaty(const QString& caller, PreviewProperties& properties) const;
  // The caller has left the bus: a job it handed over stays, and nobody hears for it.
  void callerGone(const QString& caller);

  // The server's tick: notes the end of the job under way; the job waiting begins from the event loop when it may.
  void tick();
  // Who hears WiatReady now: the callers whose job has ended, or an empty name for every client.
  QStringList hearers() const;
  // A job is accepted and not done, or a window of the server is open.
  bool working() const;
  // Once nothing is working: the work database of the last job is closed and its copy removed.
  void release();

  // The work database the current job reads: the server's own copy of the client's file; empty for none.
  QString workCopy() const { return m_workCopy ? m_workCopy->path() : QString(); }

 private slots:
  void startWaitingJob();

 private:
  // A job accepted and not yet begun, with the caller's properties as they were at the call.
  struct WaitingJob {
    QString caller;
    // The caller's process and the system's programs it was started through.
    QList<Os::ProcessMark> callerLine;
    QString member;
    PreviewProperties properties;
    std::unique_ptr<WorkCopy> copy;
    // It could not begin at its call: it begins once no window is open, and its window opens without the
    // keyboard.
    bool waited = false;
  };

  // Whether the waiting job may begin now (and if not, it is marked as having waited).
  bool mayBegin();
  // A job is accepted and has not ended.
  bool jobUnderWay() const;
  // The job holding the server state has ended when the state is no longer busy.
  void noteEnd();
  // The job holding the server state has ended: its caller hears it from now on.
  void endCurrentJob();
  void beginJob(std::unique_ptr<WorkCopy> copy, const QString& caller);
  // The rest of a job, from the event loop: the server state prepared, the database checked, the window opened
  // or the report printed.
  void runJob(const QString& member, const PreviewProperties& job, PreviewWindows::Keyboard keyboard);

  PreviewValues& m_pv;
  std::optional<WaitingJob> m_waiting;
  // A job between its answer and its window, which may run boxes of its own.
  bool m_jobRunning = false;
  // The caller of the job whose settings the server state holds, while it is a client.
  QString m_jobCaller;
  bool m_jobEnded = true;
  // Callers whose job has ended and who have not called KillTimer since.
  QSet<QString> m_ended;
  // The settings that the last job of each other caller left.
  QHash<QString, clsPreviewCore::PreviewSettings> m_settingsLeft;
  std::unique_ptr<WorkCopy> m_workCopy;
};
