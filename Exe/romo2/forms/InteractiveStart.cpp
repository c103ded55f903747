#include "romo2/forms/InteractiveStart.h"

#include "Platform/UiScreen/ScreenStart.h"
#include "romo2/start/ModMain.h"
#include "romo2/forms/ModMainScreen.h"
#include "romo2/base/ProgramValues.h"
#include "romo2/forms/frmLogo.h"

#include <QApplication>
#include <QEventLoop>

#include <memory>

extern "C" Q_DECL_EXPORT int romo2RunInteractive(int* argc, char** argv) {
  const std::unique_ptr<QApplication> app = Ui::startScreenProgram(*argc, argv);
  if (!app) return 1;

  // The values outlive the menu, which works on them.
  ProgramValues values;
  frmLogo logo;
  ModMain::SelectionLogon logon;
  ModMain::MainMenu menu;
  ModMain::StartEnvironment environment;
  environment.programPath = QApplication::applicationFilePath();
  environment.logo = &logo;
  environment.logon = &logon;
  environment.menu = &menu;
  // The process lives on in the menu's window loop, as a running copy, until the menu is closed.
  const int exitCode = ModMain::MainWithInstanceMark(
      values, environment, [&menu](int startExitCode) { return menu.runUntilClosed(startExitCode); });
  // A start that ended while the logo still shows (no settings file) ends the process once the logo's own
  // timer has closed it. The logo is a splash window, whose closing never ends the application by itself.
  if (logo.isVisible()) {
    QEventLoop untilUnloaded;
    QObject::connect(&logo, &frmLogo::unloaded, &untilUnloaded, &QEventLoop::quit);
    untilUnloaded.exec();
  }
  return exitCode;
}
