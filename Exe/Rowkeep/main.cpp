// Rowkeep, the table maintenance program: "Rowkeep /c<entry> /u<user> /p<password> [/t<table>] [/i<operator>]",
// or no arguments for the selection dialog. /p* takes the password from ROMO_APP_PASSWORD.
#include "Platform/Controls/Fonts.h"
#include "Platform/Controls/HeldKeys.h"
#include "Platform/Os/Secrets.h"
#include "Platform/UiScreen/QtMessageService.h"
#include "Platform/UiScreen/QtTranslations.h"
#include "Rowkeep/RowkeepScreens.h"
#include "Rowkeep/SelectionLogon.h"
#include "Rowkeep/modMain.h"

#include <QApplication>
#include <QWidget>

int main(int argc, char** argv) {
  // The process holds the database login and the user's password.
  Secrets::protectProcess();
  QApplication app(argc, argv);
  Fonts::installSubstitutions();
  Controls::HeldKeys::install(app);
  Ui::installQtTranslations();
  // Only a screen shows boxes; without one they are logged and answered with their default.
  const QString platform = QApplication::platformName();
  if (platform != u"offscreen" && platform != u"minimal") Ui::useScreenMessages();

  RowkeepValues values;
  RowkeepScreens screens(values);
  SelectionLogon logon;
  modMain::StartEnvironment environment;
  environment.programFolder = QApplication::applicationDirPath();
  environment.processArguments = QApplication::arguments();
  environment.logon = &logon;
  environment.showTableList = [&screens] { screens.showTableList(); };
  environment.showDataList = [&screens] { screens.openDataList(); };
  if (modMain::Main(values, environment) == modMain::StartResult::Ended) return 0;
  // A first screen that failed has unloaded itself after its report: no window is left to run.
  bool anyShown = false;
  for (QWidget* window : QApplication::topLevelWidgets()) anyShown = anyShown || window->isVisible();
  return anyShown ? app.exec() : 0;
}
