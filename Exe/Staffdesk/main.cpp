#include <QApplication>

#include "Platform/Controls/Fonts.h"
#include "Platform/Controls/HeldKeys.h"
#include "Platform/Os/Secrets.h"
#include "Platform/UiScreen/QtMessageService.h"
#include "Platform/UiScreen/QtTranslations.h"
#include "Staffdesk/StaffdeskStart.h"

int main(int argc, char** argv) {
  Secrets::protectProcess();
  QApplication app(argc, argv);
  Fonts::installSubstitutions();
  Controls::HeldKeys::install(app);
  Ui::installQtTranslations();
  // Only a screen shows boxes; without one they are logged and answered with their default.
  const QString platform = QApplication::platformName();
  if (platform != u"offscreen" && platform != u"minimal") Ui::useScreenMessages();
  return Staffdesk::run(QApplication::arguments().mid(1));
}
