// Dumpwell, the definition output program: "Dumpwell UID PWD DBN UserName DBMode", as the main menu starts it
// (PWD "*" takes the password from ROMO_DB_PASSWORD). Exits 0 after its screen closed, 1 when the start was
// refused.
#include "Dumpwell/DumpwellValues.h"
#include "Dumpwell/frmTitleIt.h"
#include "Platform/Os/Secrets.h"
#include "Platform/UiScreen/ScreenStart.h"
#include "TitlePick/TransferStart.h"

#include <QApplication>

#include <memory>

int main(int argc, char** argv) {
  // The process holds the database login.
  Secrets::protectProcess();
  const std::unique_ptr<QApplication> app = Ui::startScreenProgram(argc, argv);
  if (!app) return 1;

  DumpwellValues values;
  frmTitleIt screen(values);
  ModMain::StartEnvironment environment;
  environment.programName = QStringLiteral("Dumpwell");
  environment.messageTitle = DumpwellValues::Title;
  environment.processArguments = QApplication::arguments();
  environment.showScreen = [&screen] {
    screen.Form_Load();
    screen.show();
  };
  return ModMain::Main(values, environment) == ModMain::StartResult::ScreenShown ? QApplication::exec() : 1;
}
