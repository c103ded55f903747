// Tunedesk, the parameter maintenance program: "Tunedesk UID PWD DBN UserName Level DBMode" (the database
// user and password scrambled by the connection file's keyless cipher), or no arguments for the logon dialog.
// Exits 0 after its screen closed or the logon dialog was left, 1 when the start was refused.
#include "Platform/Os/Secrets.h"
#include "Platform/UiScreen/ScreenStart.h"
#include "Tunedesk/SelectionLogon.h"
#include "Tunedesk/TunedeskValues.h"
#include "Tunedesk/frmTunedesk.h"
#include "Tunedesk/modMain.h"

#include <QApplication>

#include <memory>

int main(int argc, char** argv) {
  // The process holds the database login.
  Secrets::protectProcess();
  // Each argument as the bytes it came in: the scrambled ones are no text of the locale.
  std::vector<QByteArray> arguments;
  for (int i = 1; i < argc; ++i) arguments.emplace_back(argv[i]);

  const std::unique_ptr<QApplication> app = Ui::startScreenProgram(argc, argv);
  if (!app) return 1;

  TunedeskValues values;
  frmTunedesk screen(values);
  SelectionLogon logon;
  modMain::StartEnvironment environment;
  environment.programFolder = QApplication::applicationDirPath();
  environment.arguments = arguments;
  environment.logon = &logon;
  environment.showScreen = [&screen] { screen.ShowForm(); };
  switch (modMain::Main(values, environment)) {
    case modMain::StartResult::ScreenShown:
      // A screen whose set-up failed has been unloaded after its report: nothing is left to run.
      return screen.isVisible() ? QApplication::exec() : 1;
    case modMain::StartResult::Ended:
      return 0;
    case modMain::StartResult::Refused:
      break;
  }
  return 1;
}
