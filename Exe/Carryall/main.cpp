// Carryall, the definition export and import program: "Carryall UID PWD DBN UserName DBMode", the password "*"
// standing for ROMO_DB_PASSWORD. Exits 0 after its menu closed, 1 when the start was refused.
#include "Carryall/CarryallValues.h"
#include "Carryall/frmMenu.h"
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

  CarryallValues values;
  values.programFolder = QApplication::applicationDirPath();
  std::unique_ptr<frmMenu> menu;
  ModMain::StartEnvironment environment;
  environment.programName = QStringLiteral("Carryall");
  environment.messageTitle = QStringLiteral("検索情報出力／取込メニュー");
  environment.processArguments = QApplication::arguments();
  environment.showScreen = [&menu, &values] {
    menu = std::make_unique<frmMenu>(values);
    menu->show();
  };
  if (ModMain::Main(values, environment) != ModMain::StartResult::ScreenShown) return 1;
  return QApplication::exec();
}
