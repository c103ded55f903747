// Dumpwell, the definition output program: "Dumpwell UID PWD DBN UserName DBMode", as the main menu starts it
// (PWD "*" takes the password from ROMO_DB_PASSWORD). Exits 0 after its screen closed, 1 when the start was
// refused.
#include "Dumpwell/DumpwellValues.h"
#include "Dumpwell/frmTitleIt.h"
#include "Platform/Controls/Fonts.h"
#include "Platform/Controls/HeldKeys.h"
#include "Platform/Os/Secrets.h"
#include "Platform/UiScreen/QtMessageService.h"
#include "Platform/UiScreen/QtTranslations.h"
#include "TitlePick/TransferStart.h"

#include <QApplication>

int main(int argc, char** argv) {
  // The process holds the database login.
  Secrets::protectProcess();
  QApplication app(argc, argv);
  Fonts::installSubstitutions();
  Controls::HeldKeys::install(app);
  Ui::installQtTranslations();
  // Only a screen shows boxes; without one they are logged and answered with their default.
  const QString platform = QApplication::platformName();
  if (platform != u"offscreen" && platform != u"minimal") Ui::useScreenMessages();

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
  return ModMain::Main(values, environment) == ModMain::StartResult::ScreenShown ? app.exec() : 1;
}
