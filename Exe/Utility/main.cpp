#include "Platform/Controls/Fonts.h"
#include "Platform/Os/Secrets.h"
#include "Platform/UiScreen/QtMessageService.h"
#include "Utility/frmMainMenu.h"

#include <QApplication>

int main(int argc, char** argv) {
  Secrets::protectProcess();
  QApplication app(argc, argv);
  Fonts::installSubstitutions();
  Ui::useScreenMessages();
  frmMainMenu menu;
  menu.ShowForm();
  return app.exec();
}
