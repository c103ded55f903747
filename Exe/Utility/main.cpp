/*
 * Starts the utility: process protection first, then the Qt application, then the menu's event
 * loop. A failed start exits with 1.
 */
#include "Platform/Os/Secrets.h"
#include "Platform/UiScreen/ScreenStart.h"
#include "Utility/frmMainMenu.h"

#include <QApplication>

#include <memory>

int main(int argc, char** argv) {
  Secrets::protectProcess();
  const std::unique_ptr<QApplication> app = Ui::startScreenProgram(argc, argv);
  if (!app) return 1;
  frmMainMenu menu;
  menu.ShowForm();
  return QApplication::exec();
}
