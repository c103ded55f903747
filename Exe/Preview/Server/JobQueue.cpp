#include "Preview/Server/JobQueue.h"

#include "Platform/Controls/ActiveWindow.h"
#include "Platform/Controls/OwnedWindow.h"
#include "Platform/Os/ProcessLine.h"
#include "Platform/Vb/VbError.h"
#include "ReportEngine/ColumnLayout.h"
#include "ReportEngine/Printing.h"
#include "ReportEngine/ServerError.h"
#include "ReportEngine/mod_MDB_Fnc.h"

#include <QFileInfo>
#include <QTimer>

#include <exception>

namespace {

// Whether the user works, as the job begins, where its window is his: in this program, in none, or in a program
// that asked for it, itself or through a program it started (the table maintenance program through the main
// program's run, say), not in the terminal or launcher those were started from. The window's process must still be
// the one of the caller's line, not a later one that got its id.
bool userWorksWithCaller(const QList<Os::ProcessMark>& callerLine) {
  if (!Controls::userWorksElsewhere()) return true;
  const std::optional<quint64> active = Controls::activeWindowNow();
  if (!active) return false;
  const std::optional<Os::ProcessMark> shown = Os::processNow(Controls::processOfWindow(*active));
  return shown && callerLine.contains(*shown);
}

}  // namespace

JobQueue::JobQueue(PreviewValues& pv) : m_pv(pv) {}

JobQueue::~JobQueue() {
  mod_MDB_Fnc::closeWorkDb(m_pv);
  m_waiting.reset();
  m_workCopy.reset();
}

bool JobQueue::accept(const QString& caller, const QString& member, const PreviewProperties& properties,
                      qint64 callerProcess) {
  // Only one report is shown at a time: the one that came first is kept.
  if (m_waiting) return false;
  // The caller may end, and remove its work database, as soon as it has its answer.
  std::unique_ptr<WorkCopy> copy;
  if (QFileInfo(properties.MdbFile).isFile()) copy = std::make_unique<WorkCopy>(properties.MdbFile);
  // From now on the caller waits for the end of this job.
  m_ended.remove(caller);
  // The caller's line is taken while the caller waits for its answer: it may have ended when the job begins.
  m_waiting.emplace(WaitingJob{caller, Os::processLine(callerProcess), member, properties, std::move(copy)});
  QTimer::singleShot(0, this, &JobQueue::startWaitingJob);
  return true;
}

void JobQueue::KillTimer(const QString& caller) {
  m_ended.remove(caller);
  // The state of a job under way is that job's; a caller stops only what it hears itself.
  if (!jobUnderWay()) m_pv.glngStatus = StatusStopped;
}

void JobQueue::Reset_Propaty(const QString& caller, PreviewProperties& properties) const {
  const auto left = m_settingsLeft.constFind(caller);
  clsPreviewCore::Reset_Propaty(left != m_settingsLeft.constEnd() ? *left : clsPreviewCore::settingsOf(m_pv),
                                properties);
}

void JobQueue::callerGone(const QString& caller) {
  m_ended.remove(caller);
  m_settingsLeft.remove(caller);
  if (m_jobCaller == caller) m_jobCaller.clear();
  if (m_waiting && m_waiting->caller == caller) m_waiting->caller.clear();
}

void JobQueue::tick() {
  noteEnd();
  // The job begins from the event loop, not from within the tick: the boxes it may show wait for their answer
  // while the ticks go on, and the callers whose jobs have ended hear it meanwhile.
  if (m_waiting) QTimer::singleShot(0, this, &JobQueue::startWaitingJob);
}

QStringList JobQueue::hearers() const {
  if (!jobUnderWay() && m_pv.glngStatus == StatusIdle) return {QString()};
  return m_ended.values();
}

bool JobQueue::working() const {
  return m_pv.glngStatus == StatusBusy || m_jobRunning || m_waiting || PreviewWindows::anyOpen();
}

void JobQueue::release() {
  if (!m_workCopy) return;
  mod_MDB_Fnc::closeWorkDb(m_pv);
  m_workCopy.reset();
}

bool JobQueue::jobUnderWay() const { return m_waiting || m_jobRunning || !m_jobEnded; }

void JobQueue::noteEnd() {
  if (!m_jobEnded && m_pv.glngStatus != StatusBusy) endCurrentJob();
}

void JobQueue::endCurrentJob() {
  m_jobEnded = true;
  if (!m_jobCaller.isEmpty()) m_ended.insert(m_jobCaller);
}

bool JobQueue::mayBegin() {
  // A job that began while the user works in a window of the server would close that window under the user's
  // hand, or under the code that showed a box or runs a print, which would go on with the new job's state.
  if (m_jobRunning || PreviewWindows::inUse()) {
    m_waiting->waited = true;
    return false;
  }
  // What the user went on to from the window the job waited behind (a preview from the page settings dialog,
  // the preview again after its own page settings) is the user's until closed.
  return !m_waiting->waited || !PreviewWindows::anyOpen();
}

void JobQueue::startWaitingJob() {
  if (!m_waiting || !mayBegin()) return;
  WaitingJob job = std::move(*m_waiting);
  m_waiting.reset();
  beginJob(std::move(job.copy), job.caller);
  PreviewProperties properties = job.properties;
  if (m_workCopy && !m_workCopy->path().isEmpty()) properties.MdbFile = m_workCopy->path();
  m_jobRunning = true;
  // The user may have gone on to another program meanwhile, and be answering its box.
  const bool usersOwn = !job.waited && userWorksWithCaller(job.callerLine);
  runJob(job.member, properties, usersOwn ? PreviewWindows::Keyboard::Take : PreviewWindows::Keyboard::Leave);
  m_jobRunning = false;
  noteEnd();
  if (m_waiting) QTimer::singleShot(0, this, &JobQueue::startWaitingJob);
}

void JobQueue::beginJob(std::unique_ptr<WorkCopy> copy, const QString& caller) {
  // The server has one state for every job: the windows of the earlier job close before this one rewrites it,
  // and its copy of the work database goes with them. A preview replaced is the end of its job.
  PreviewWindows::closeAll();
  if (!m_jobEnded) endCurrentJob();
  // Its caller may still wait to read its settings back.
  if (!m_jobCaller.isEmpty() && m_jobCaller != caller) {
    m_settingsLeft.insert(m_jobCaller, clsPreviewCore::settingsOf(m_pv));
  }
  m_settingsLeft.remove(caller);
  m_jobCaller = caller;
  m_jobEnded = false;
  mod_MDB_Fnc::closeWorkDb(m_pv);
  m_pv.glngStatus = StatusBusy;
  m_workCopy = std::move(copy);
}

void JobQueue::runJob(const QString& member, const PreviewProperties& job, PreviewWindows::Keyboard keyboard) {
  // The server has no window of its own: its boxes go with the job's windows.
  const Controls::JobForAnotherProgram forCaller(keyboard == PreviewWindows::Keyboard::Take);
  try {
    if (member == u"PreviewPrint") {
      clsPreviewCore::PreviewPrint(m_pv, job);
    } else {
      clsPreviewCore::PreviewInit(m_pv, job);
      // A failure of the preparation (a work database that cannot be read, above all) has been told to the user
      // and has turned the server idle: a preview would only meet the same fault again, box after box. The page
      // settings dialog still opens, and offers neither preview nor print without a readable work database.
      const bool prepared = m_pv.glngStatus != StatusIdle;
      if (member == u"PageSet") {
        PreviewWindows::showPageSetting(m_pv, keyboard);
      } else if (member == u"PreviewDsp" && prepared && mod_Func_Sub::fncPageFitChk(m_pv, 0)) {
        PreviewWindows::showPreview(m_pv, keyboard);
      }
    }
    // A preview that could not open and a print that has ended leave nothing for the client to wait for.
    if ((member == u"PreviewDsp" || member == u"PreviewPrint") && !PreviewWindows::anyOpen() &&
        m_pv.glngStatus == StatusBusy) {
      m_pv.glngStatus = StatusIdle;
    }
  } catch (const Vb::VbError& e) {
    serverError(m_pv, e, QStringLiteral("clsPreview  ") + member);
  } catch (const std::exception& e) {
    serverError(m_pv, Vb::VbError(0, QString::fromUtf8(e.what())), QStringLiteral("clsPreview  ") + member);
  }
}
