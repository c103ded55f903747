#pragma once
// The line of the system's processes a process was started through, as the system tells it now, each told apart from a later
// process that gets the same id once it has ended.
#include <QList>
#include <QtGlobal>

#include <optional>

namespace Os {

// A process as it runs: its id and the moment it started (clock ticks since the system started).
struct ProcessMark {
  qint64 id = 0;
  quint64 started = 0;
  bool operator==(const ProcessMark&) const = default;
};

// The process and the processes that started it, nearest first, as long as each runs as the process's own user a
// program of the folder that the process's program stands in: the system's programs that handed a request on to the
// process, not the shell, terminal or launcher that started the first of them. Empty when no process runs under the
// id.
QList<ProcessMark> processLine(qint64 process);
// The process that runs under the id now; nothing when none does.
std::optional<ProcessMark> processNow(qint64 process);

}  // namespace Os
