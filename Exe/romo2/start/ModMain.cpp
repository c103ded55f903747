#include "romo2/start/ModMain.h"

#include "Platform/Os/FileLookup.h"
#include "Platform/Os/InstanceLock.h"
#include "romo2/batch/ModBatch.h"
#include "romo2/base/ModSub.h"
#include "romo2/base/ModWinAPI.h"
#include "romo2/base/Reporter.h"
#include "Platform/Db/DesktopDb.h"
#include "Platform/Db/Engine/RowLocks.h"
#include "Platform/Os/SystemError.h"
#include "Platform/Os/TempName.h"
#include "Platform/Vb/FileError.h"
#include "Platform/Vb/VbString.h"
#include "Platform/Vb/VbError.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QFile>
#include <QFileInfo>
#include <QTimer>

#include <memory>

namespace ModMain {

namespace {

// The logo stays this long after the settings were read.
constexpr int LogoMilliseconds = 1000;

// The work database of a temporary file and every file the engine keeps beside it.
QStringList workFilesOf(const QString& tempFile) {
  const QString database = workDbPathOf(tempFile);
  return QStringList{database} + Db::Engine::filesBeside(database);
}

QString programFile(const QString& programPath, const QString& extension) {
  const QFileInfo program(programPath);
  return Os::findFileNoCase(program.absolutePath() + u'/' + program.fileName() + extension);
}

void waitMilliseconds(int milliseconds) {
  QEventLoop loop;
  QTimer::singleShot(milliseconds, &loop, &QEventLoop::quit);
  loop.exec();
}

void startedRecord(const ProgramValues& values) {
  ModSub::LogWrite(values, values.LogPrefix + kProgramTitle.toString() + QString::fromUtf16(StartedText), QStringLiteral("MSG"));
}

// Steps after the settings: the logon through the selection component. True once a user logged on.
bool logOn(ProgramValues& values, LogonScreen& logon) {
  if (!logon.selectConnection(values)) {
    ModSub::LogWrite(values, values.LogPrefix + QString::fromUtf16(ConnectFailed), QStringLiteral("ERR"));
    return false;
  }
  // Leaving the logon dialog without logging on ends the start silently.
  if (Vb::rtrim(values.LogonUser).isEmpty() && Vb::rtrim(values.LogonPassword).isEmpty()) return false;
  startedRecord(values);
  return true;
}

// The start up to the batch run, or the logon and the main menu; returns the exit code it earned. The temporary
// file is held in workTemp for as long as the caller keeps it; deleteFlag goes false once the main menu has
// taken it over.
int start(ProgramValues& values, const StartEnvironment& environment, std::unique_ptr<Os::HeldTempFile>& workTemp,
          bool& deleteFlag) {
  const QString templateFile = templatePath(environment.programPath);
  values.IniPath = settingsPath(environment.programPath);
  const QString tempPrefix = QStringLiteral("QZK");
  // Runs killed on the way left their work files; those of runs still alive are held and stay.
  Os::removeStaleTempFiles(tempPrefix, workFilesOf);
  workTemp = std::make_unique<Os::HeldTempFile>(tempPrefix);
  values.WorkTempFile = ModWinAPI::cmTrimNull(workTemp->path());
  values.WorkDbPath = workDbPathOf(values.WorkTempFile);

  const bool interactive = values.RunMode == RunInteractive;
  if (interactive && environment.logo) {
    environment.logo->showLogo();
    QCoreApplication::processEvents();
  }
  values.LogPrefix = kLogPrefix.toString();

  if (!ModWinAPI::GetBaseInformation(values.IniPath, values)) {
    reporterOf(values).critical(ModWinAPI::baseInformationMessage(values.IniPath));
    return 1;
  }
  // The work database is made anew under its unique name; nothing of that name is ever written through.
  QFile::remove(values.WorkDbPath);
  if (!QFileInfo(templateFile).isFile()) throw Vb::VbError(Vb::ErrFileNotFound);
  int copyError = 0;
  if (!Db::copyDatabaseFile(templateFile, values.WorkDbPath, QFile::ReadOwner | QFile::WriteOwner, &copyError)) {
    if (copyError != 0) throw SystemError::fileError(copyError, values.WorkDbPath, true);
    throw Vb::fileError(Vb::ErrPathAccess, templateFile, QStringLiteral(" は、データベースとして読めません。"));
  }

  if (interactive && environment.logo) {
    waitMilliseconds(LogoMilliseconds);
    environment.logo->unloadLogo();
  }

  if (!interactive) {
    startedRecord(values);
    return ModBatch::exeBatch(values, environment.commandLine, environment.printerName) == -1 ? 0 : 1;
  }
  if (!environment.logon || !logOn(values, *environment.logon)) return 1;
  if (environment.menu) {
    environment.menu->showMenu(values, std::move(workTemp));
    deleteFlag = false;
  }
  return 0;
}

// The reporter of the run mode shows or logs the error, and the program log keeps it too, so that a batch run
// that could not start says why where its runs are logged. A start that failed before the settings were read
// takes the log's name from them first.
void reportError(ProgramValues& values, const Vb::VbError& error) {
  const QString moduleName = QStringLiteral("ModMain Main");
  reporterOf(values).runtimeError(moduleName, error, Db::Dialect::Oracle);
  if (values.IniLogFile.isEmpty() && !values.IniPath.isEmpty()) ModWinAPI::GetBaseInformation(values.IniPath, values);
  ModSub::LogWrite(values, kLogPrefix.toString() + moduleName, QStringLiteral("ERR"), ErrInfo::fromVbError(error));
}

}  // namespace

QString settingsPath(const QString& programPath) { return programFile(programPath, QStringLiteral(".INI")); }

QString templatePath(const QString& programPath) { return programFile(programPath, QStringLiteral(".DLL")); }

QString workDbPathOf(const QString& tempFile) { return tempFile.chopped(4) + QStringLiteral(".MDB"); }

void removeWorkFiles(const ProgramValues& values) {
  if (!values.WorkDbPath.isEmpty()) {
    for (const QString& file : QStringList{values.WorkDbPath} + Db::Engine::filesBeside(values.WorkDbPath))
      QFile::remove(file);
  }
  if (!values.WorkTempFile.isEmpty()) QFile::remove(values.WorkTempFile);
}

int Main(ProgramValues& values, const StartEnvironment& environment) {
  // The exit code is set on every OS name, so the OS name plays no part here.
  int exitCode = 1;
  bool deleteFlag = true;
  // The run mode is known before anything can fail, so that no failure of a batch run shows a box.
  values.RunMode = environment.commandLine.isEmpty() ? RunInteractive : RunBatchCsv;
  std::unique_ptr<Os::HeldTempFile> workTemp;
  try {
    exitCode = start(values, environment, workTemp, deleteFlag);
  } catch (const Vb::VbError& e) {
    reportError(values, e);
  } catch (const std::exception&) {
    reportError(values, Vb::VbError(0));
  }

  // Until the main menu takes them over, the work database and its temporary file end with the start, and so
  // does the database; the temporary file goes last, while it is still held.
  if (deleteFlag) {
    removeWorkFiles(values);
    values.DbObject = Db::DatabaseObject();
    values.OraSession.reset();
  }
  return exitCode;
}

int MainWithInstanceMark(ProgramValues& values, const StartEnvironment& environment,
                         const std::function<int(int)>& whileMarked) {
  try {
    std::unique_ptr<Os::InstanceLock> interactive;
    if (environment.commandLine.isEmpty())
      interactive = std::make_unique<Os::InstanceLock>(QString::fromUtf16(ModBatch::CopyName));
    const int exitCode = Main(values, environment);
    return whileMarked ? whileMarked(exitCode) : exitCode;
  } catch (const Vb::VbError& e) {
    reportError(values, e);
    return 1;
  }
}

}  // namespace ModMain
