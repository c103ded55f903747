#include "Platform/Controls/Fonts.h"
#include "Platform/UiScreen/QtMessageService.h"
#include "Utility/frmMainMenu.h"

#include <QApplication>

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  Fonts::installSubstitutions();
  Ui::useScreenMessages();
  frmMainMenu menu;
  menu.ShowForm();
  return app.exec();
}
