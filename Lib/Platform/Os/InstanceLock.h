#pragma once
// Marks this process as a running copy of a program for as long as the object lives: the mark of a copy that
// runs beside any others, or of a copy that may only start when no other copy runs.
//
// Every copy of a program locks the one file "<program>.lock" in the user's mark folder. A copy beside others
// holds a shared lock. A copy that must run alone tries an exclusive lock without waiting and, once it holds
// it, turns it into a shared one in place: the test that no other copy runs and the taking of the mark are one
// step, so that of two such copies started together exactly one gets its mark and the other sees it. The
// locks belong to the open file, not to the process: the kernel drops them when the process ends, however it
// ends, so a copy that died never counts as running, and a second mark in the same process counts as another
// copy. The file stays in the folder for the next copies; removing it could split them over two files.
#include <QString>

#include <memory>

namespace Os {

class InstanceLock {
 public:
  // The mark of a copy that runs beside others. Waits only for the moment in which another copy takes its mark
  // alone. Throws Vb::VbError 75 when the mark folder cannot be used, the lock file is not the user's own or the
  // file system cannot lock it (each named, with why), or the lock file's error naming it.
  explicit InstanceLock(const QString& programName);
  // The mark of a copy that runs alone; none when another copy of the program runs. Throws as above.
  static std::unique_ptr<InstanceLock> alone(const QString& programName);
  // The start of a program that runs alone: takes the mark of a copy alone for the rest of the process, unless
  // the process holds it already in the mark folder it finds now. False when another copy of the program
  // runs. Throws as above.
  static bool holdAloneForProcess(const QString& programName);
  ~InstanceLock();
  InstanceLock(const InstanceLock&) = delete;
  InstanceLock& operator=(const InstanceLock&) = delete;

 private:
  explicit InstanceLock(int fd) : m_fd(fd) {}
  static std::unique_ptr<InstanceLock> aloneOn(const QString& lockFile);
  int m_fd = -1;
};

}  // namespace Os
