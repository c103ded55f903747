#include "Platform/Os/ProcessStart.h"

#include "Platform/Vb/VbError.h"

#include <QProcess>

namespace Os {

namespace {

void prepare(QProcess& process, const QString& program, const QStringList& arguments,
             const QString& workingFolder, const QProcessEnvironment& extraEnvironment) {
  QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
  environment.insert(extraEnvironment);
  process.setProgram(program);
  process.setArguments(arguments);
  process.setWorkingDirectory(workingFolder);
  process.setProcessEnvironment(environment);
  process.setStandardInputFile(QProcess::nullDevice());
}

}  // namespace

QStringList splitCommandLine(const QString& commandLine) { return QProcess::splitCommand(commandLine); }

bool startDetached(const QString& program, const QStringList& arguments, const QString& workingFolder,
                   const QProcessEnvironment& extraEnvironment) {
  QProcess process;
  prepare(process, program, arguments, workingFolder, extraEnvironment);
  return process.startDetached();
}

bool startInBackground(const QString& program, const QStringList& arguments) {
  QProcess process;
  prepare(process, program, arguments, QString(), {});
  process.setStandardOutputFile(QProcess::nullDevice());
  process.setStandardErrorFile(QProcess::nullDevice());
  return process.startDetached();
}

int runAndWait(const QString& program, const QStringList& arguments, const QString& workingFolder,
               const QProcessEnvironment& extraEnvironment) {
  QProcess process;
  prepare(process, program, arguments, workingFolder, extraEnvironment);
  process.setProcessChannelMode(QProcess::ForwardedChannels);
  process.start();
  if (!process.waitForStarted(-1)) throw Vb::VbError(Vb::ErrFileNotFound);
  process.waitForFinished(-1);
  return process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
}

}  // namespace Os
