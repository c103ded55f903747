// Rowkeep, the table maintenance program: "Rowkeep /c<entry> /u<user> /p<password> [/t<table>] [/i<operator>]",
// or no arguments for the selection dialog. /p* takes the password from ROMO_APP_PASSWORD.
#include "Platform/Os/Secrets.h"
#include "Platform/UiScreen/ScreenStart.h"
#include "Rowkeep/RowkeepScreens.h"
#include "Rowkeep/SelectionLogon.h"
#include "Rowkeep/modMain.h"

#include <QApplication>
#include <QWidget>

#include <memory>

int main(int argc, char** argv) {
  // The process holds the database login and the user's password.
  Secrets::protectProcess();
  const std::unique_ptr<QApplication> app = Ui::startScreenProgram(argc, argv);
  if (!app) return 1;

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
  return anyShown ? QApplication::exec() : 0;
}
