#include "cmfExecProcess.h"

#include "ProcessStart.h"
#include "VbError.h"
#include "modMain.h"

namespace Common {

void cmfExecProcess::setExecMode(int value) { m_execMode = modMain::toInteger(value); }

void cmfExecProcess::ShellExec() {
  QStringList words = Os::splitCommandLine(m_procPath);
  if (words.isEmpty()) throw Vb::VbError(Vb::ErrInvalidCall);
  const QString program = words.takeFirst();
  Os::runAndWait(program, words);
}

}  // namespace Common
