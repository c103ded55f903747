// romo2: with no argument the interactive program; "romo2 <batch information file>" runs that file's title
// unattended and exits 0 on success, 1 on failure.
#include "Platform/Controls/Fonts.h"
#include "Platform/Os/InstanceLock.h"
#include "Platform/UiScreen/QtMessageService.h"
#include "romo2/ModMain.h"
#include "romo2/ProgramValues.h"
#include "Platform/Vb/VbError.h"
#include "romo2/frmLogo.h"

#include <QApplication>
#include <QStringList>

#include <cstdio>

int main(int argc, char** argv) {
  const bool batch = argc > 1;
  // A batch run started by cron or a service has no display; it needs none.
  const bool display = !qEnvironmentVariableIsEmpty("DISPLAY") || !qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY");
  if (batch && !display && qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");

  QApplication app(argc, argv);
  Fonts::installSubstitutions();

  ModMain::StartEnvironment environment;
  // The whole rest of the command line is the path, blanks and all.
  environment.commandLine = QApplication::arguments().mid(1).join(u' ');
  environment.programPath = QApplication::applicationFilePath();
  const QString platform = QApplication::platformName();
  environment.screenAvailable = platform != u"offscreen" && platform != u"minimal";
  // Only interactive use with a screen shows boxes; everything else logs them and goes on.
  if (!batch && environment.screenAvailable) Ui::useScreenMessages();

  try {
    const Os::InstanceLock instance(QStringLiteral("romo2"));
    environment.instance = &instance;
    frmLogo logo;
    if (!batch) environment.logo = &logo;
    ProgramValues values;
    const int exitCode = ModMain::Main(values, environment);
    // Without its settings the start ends while the logo still shows; the logo's own timer closes it.
    if (logo.isVisible()) QApplication::exec();
    return exitCode;
  } catch (const Vb::VbError& e) {
    std::fprintf(stderr, "romo2: %s\n", qPrintable(e.description()));
    return 1;
  }
}
