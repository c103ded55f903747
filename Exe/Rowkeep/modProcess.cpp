/*
 * Runs a program through Os::runAndWait with no extra settings and turns a thrown VbError into
 * false with its description in errorText.
 */
#include "Rowkeep/modProcess.h"

#include "Platform/Os/ProcessStart.h"
#include "Platform/Vb/VbError.h"

namespace modProcess {

bool pfExecProcessWait(const QString& program, const QStringList& arguments, qint32& exitCode, QString& errorText,
                       QString* errorOutput) {
  try {
    exitCode = Os::runAndWait(program, arguments, {}, {}, errorOutput);
    return true;
  } catch (const Vb::VbError& e) {
    errorText = e.description();
    return false;
  }
}

}  // namespace modProcess
