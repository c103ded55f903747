#include "Platform/Controls/Fonts.h"
#include "Platform/Controls/HeldKeys.h"
#include "Platform/Os/Secrets.h"
#include "Platform/UiScreen/QtMessageService.h"
#include "Platform/UiScreen/QtTranslations.h"
#include "Utility/frmMainMenu.h"

#include <QApplication>

int main(int argc, char** argv) {
  Secrets::protectProcess();
  QApplication app(argc, argv);
  Fonts::installSubstitutions();
  Controls::HeldKeys::install(app);
  Ui::installQtTranslations();
  Ui::useScreenMessages();
  frmMainMenu menu;
  menu.ShowForm();
  return app.exec();
}
