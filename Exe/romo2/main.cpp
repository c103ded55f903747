// romo2: with no argument the interactive program; "romo2 <batch information file>" runs that file's title
// unattended and exits 0 on success, 1 on failure.
#include "Platform/Os/Secrets.h"
#include "romo2/forms/InteractiveStart.h"
#include "romo2/start/ModMain.h"
#include "romo2/start/PrinterModule.h"
#include "romo2/base/ProgramValues.h"
#include "romo2/base/Reporter.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QLibrary>
#include <QStringList>

namespace {

// A module beside the program, loaded when first needed: a batch run that neither shows nor prints never maps
// the widget and GUI libraries. Its folder is the program's own, whatever the current folder or PATH.
QString besideProgram(const char* name) {
  return QFileInfo(QFileInfo(QStringLiteral("/proc/self/exe")).canonicalFilePath()).absolutePath() + u'/' +
         QString::fromLatin1(name);
}

// Why a module of the program did not load, in the user's words: the loader's own text is English.
QString moduleFailure(const QString& what, const QLibrary& module) {
  const QString why = QFileInfo::exists(module.fileName()) ? QStringLiteral(" は、このプログラムのモジュールではありません。")
                                                           : QStringLiteral(" は、見つかりません。");
  return what + QStringLiteral("を読み込めません: ") + module.fileName() + why;
}

QLibrary& screensModule() {
  static QLibrary module(besideProgram(ROMO_SCREENS_MODULE));
  return module;
}

// The default printer's device name through the print-only module; empty (no printer) when the module cannot
// be loaded, which the run then logs as a missing printer.
QString defaultPrinterName() {
  QLibrary module(besideProgram(ROMO_PRINTER_MODULE));
  const auto entry = reinterpret_cast<PrinterModule::PrinterNameEntry>(module.resolve(PrinterModule::PrinterNameEntryName));
  if (!entry) {
    LogReporter().critical(moduleFailure(QStringLiteral("印刷のモジュール"), module));
    return {};
  }
  QString name;
  entry(&name);
  return name;
}

// A batch run shows nothing and needs no display: no window system, no fonts, no form, and a reporter that
// only logs.
int runBatch(int argc, char** argv, const QString& commandLine) {
  const QCoreApplication app(argc, argv);
  LogReporter reporter;
  ProgramValues values;
  values.reporter = &reporter;
  ModMain::StartEnvironment environment;
  environment.commandLine = commandLine;
  environment.programPath = QCoreApplication::applicationFilePath();
  environment.printerName = defaultPrinterName;
  return ModMain::MainWithInstanceMark(values, environment);
}

// No application object exists yet here: the module makes the one of interactive use.
int runInteractive(int& argc, char** argv) {
  const auto entry = reinterpret_cast<InteractiveStart::Entry>(screensModule().resolve(InteractiveStart::EntryName));
  if (!entry) {
    LogReporter().critical(moduleFailure(QStringLiteral("画面のモジュール"), screensModule()));
    return 1;
  }
  return entry(&argc, argv);
}

}  // namespace

int main(int argc, char** argv) {
  // The run holds the database logins and the logon password.
  Secrets::protectProcess();
  // The whole rest of the command line is the batch information file's path, blanks and all; none is
  // interactive use. Decided before anything else, so that nothing can fail before the run mode is known.
  QStringList arguments;
  for (int i = 1; i < argc; ++i) arguments << QString::fromLocal8Bit(argv[i]);
  const QString commandLine = arguments.join(u' ');
  return commandLine.isEmpty() ? runInteractive(argc, argv) : runBatch(argc, argv, commandLine);
}
