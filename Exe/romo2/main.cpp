// romo2: with no argument the interactive program; "romo2 <batch information file>" runs that file's title
// unattended and exits 0 on success, 1 on failure.
#include "Platform/Controls/Fonts.h"
#include "Platform/Os/InstanceLock.h"
#include "Platform/Os/Secrets.h"
#include "Platform/UiScreen/QtMessageService.h"
#include "Platform/Vb/VbError.h"
#include "romo2/ModMain.h"
#include "romo2/ModWinAPIScreen.h"
#include "romo2/ProgramValues.h"
#include "romo2/Reporter.h"
#include "romo2/frmLogo.h"

#include <QApplication>
#include <QCoreApplication>
#include <QEventLoop>
#include <QStringList>

namespace {

// Runs the start with this process's running-copy mark; a mark that cannot be made ends the start as its
// other failures do.
int startWithInstanceMark(ProgramValues& values, ModMain::StartEnvironment& environment) {
  try {
    const Os::InstanceLock instance(QStringLiteral("romo2"));
    environment.instance = &instance;
    return ModMain::Main(values, environment);
  } catch (const Vb::VbError& e) {
    reporterOf(values).runtimeError(QStringLiteral("ModMain Main"), e.number(), DbModeOracle);
    return 1;
  }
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
  environment.printerName = ModWinAPI::cmGetPrinterName;
  return startWithInstanceMark(values, environment);
}

int runInteractive(int argc, char** argv) {
  QApplication app(argc, argv);
  Fonts::installSubstitutions();
  // Only a screen shows boxes; without one they are logged and answered with their default.
  const QString platform = QApplication::platformName();
  if (platform != u"offscreen" && platform != u"minimal") Ui::useScreenMessages();

  frmLogo logo;
  ProgramValues values;
  ModMain::StartEnvironment environment;
  environment.programPath = QApplication::applicationFilePath();
  environment.logo = &logo;
  const int exitCode = startWithInstanceMark(values, environment);
  // A start that ended while the logo still shows (no settings file) ends the process once the logo's own
  // timer has closed it. The logo is a splash window, whose closing never ends the application by itself.
  if (logo.isVisible()) {
    QEventLoop untilUnloaded;
    QObject::connect(&logo, &frmLogo::unloaded, &untilUnloaded, &QEventLoop::quit);
    untilUnloaded.exec();
  }
  return exitCode;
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
