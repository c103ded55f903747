#pragma once
// Starts a program and waits until it ends.
#include <QString>

namespace Common {

class cmfExecProcess {
 public:
  // The command line: the program and its arguments, separated by blanks; double quotes group words.
  const QString& ProcPath() const { return m_procPath; }
  void setProcPath(const QString& value) { m_procPath = value; }
  // The Windows window style (0 hidden, 1 normal, 2 minimised, 3 maximised, 4 and 6 without focus). Kept for
  // the callers; a Linux desktop lets the started program place its own window.
  qint16 ExecMode() const { return m_execMode; }
  void setExecMode(int value);

  // Starts ProcPath and returns when it has ended. Throws Vb::VbError 5 for an empty command line and 53
  // when the program cannot be started.
  void ShellExec();

 private:
  QString m_procPath;
  qint16 m_execMode = 0;
};

}  // namespace Common
