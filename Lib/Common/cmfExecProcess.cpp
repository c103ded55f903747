#include "Common/cmfExecProcess.h"

#include "Platform/Os/ProcessStart.h"
#include "Platform/Vb/VbError.h"
#include "Common/modMain.h"

namespace Common {

void cmfExecProcess::setExecMode(int value) { m_execMode = modMain::toInteger(value); }

void cmfExecProcess::ShellExec() {
  QStringList words = Os::splitCommandLine(m_procPath);
  if (words.isEmpty()) throw Vb::VbError(Vb::ErrInvalidCall);
  const QString program = words.takeFirst();
  Os::runAndWait(program, words);
}

}  // namespace Common
