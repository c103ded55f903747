#include "Platform/Controls/Fonts.h"
#include "Utility/frmMainMenu.h"

#include <QApplication>

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  Fonts::installSubstitutions();
  frmMainMenu menu;
  menu.ShowForm();
  return app.exec();
}
