#pragma once
// Marks this process as a running copy of a program for as long as the object lives, so that a copy can ask
// whether another one runs (the previous-instance test).
//
// Each copy holds an exclusive flock on its own file "<program>.<pid>.lock" in the runtime folder. The
// kernel drops the lock when the process ends, however it ends, so a copy that died never counts as running;
// its file is removed by the next copy that looks. A lock file cannot tell a live owner from a dead one by
// its age or contents, which is why this does not rest on QLockFile's staleness rules.
#include <QString>

namespace Os {

class InstanceLock {
 public:
  // One mark per program and process. Throws Vb::VbError 75 when the mark cannot be made.
  explicit InstanceLock(const QString& programName);
  ~InstanceLock();
  InstanceLock(const InstanceLock&) = delete;
  InstanceLock& operator=(const InstanceLock&) = delete;

  // True when another live process holds the mark of the same program.
  bool otherCopyRunning() const;

 private:
  QString m_folder;
  QString m_program;
  QString m_path;
  int m_fd = -1;
};

}  // namespace Os
