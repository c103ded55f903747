#include "Platform/Os/ProcessLine.h"

#include <QByteArray>
#include <QFile>
#include <QFileInfo>
#include <QList>

namespace Os {

namespace {

// What the system says of a running process.
struct ProcessState {
  ProcessMark mark;
  qint64 parent = 0;
  qint64 user = -1;
  // The folder of the program it runs.
  QString folder;
};

QByteArray readProcFile(qint64 process, const char* name) {
  QFile file(QStringLiteral("/proc/%1/%2").arg(process).arg(QLatin1StringView(name)));
  return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The real user from the "Uid:" line of the status file.
qint64 userOf(const QByteArray& status) {
  for (const QByteArray& line : status.split('\n')) {
    if (!line.startsWith("Uid:")) continue;
    const QList<QByteArray> ids = line.mid(4).simplified().split(' ');
    bool ok = false;
    const qint64 user = ids.value(0).toLongLong(&ok);
    return ok ? user : -1;
  }
  return -1;
}

std::optional<ProcessState> stateOf(qint64 process) {
  if (process <= 0) return std::nullopt;
  const QByteArray stat = readProcFile(process, "stat");
  // The program's name stands in parentheses and may hold blanks and parentheses itself: the fields after it
  // begin behind the last closing one (state, parent, ... the start moment as the 20th).
  const qsizetype nameEnd = stat.lastIndexOf(')');
  if (nameEnd < 0) return std::nullopt;
  const QList<QByteArray> fields = stat.mid(nameEnd + 1).simplified().split(' ');
  if (fields.size() < 20) return std::nullopt;
  bool parentOk = false;
  bool startOk = false;
  ProcessState state;
  state.mark = {process, fields[19].toULongLong(&startOk)};
  state.parent = fields[1].toLongLong(&parentOk);
  state.user = userOf(readProcFile(process, "status"));
  // A program replaced or removed while it runs is named with " (deleted)" behind: its folder is the same.
  state.folder = QFileInfo(QFile::symLinkTarget(QStringLiteral("/proc/%1/exe").arg(process))).absolutePath();
  if (!parentOk || !startOk || state.user < 0) return std::nullopt;
  return state;
}

}  // namespace

QList<ProcessMark> processLine(qint64 process) {
  QList<ProcessMark> line;
  std::optional<ProcessState> state = stateOf(process);
  const qint64 user = state ? state->user : -1;
  const QString folder = state ? state->folder : QString();
  while (state && state->user == user && state->folder == folder) {
    line.append(state->mark);
    state = stateOf(state->parent);
  }
  return line;
}

std::optional<ProcessMark> processNow(qint64 process) {
  const std::optional<ProcessState> state = stateOf(process);
  if (!state) return std::nullopt;
  return state->mark;
}

}  // namespace Os
