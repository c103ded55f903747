#include "Preview/Server/PagelyMain.h"

#include "ReportEngine/PreviewValues.h"
#include "Preview/Server/clsPreviewServer.h"
#include "Platform/Controls/Fonts.h"
#include "Platform/Controls/HeldKeys.h"
#include "Platform/Os/HeapReuse.h"
#include "Platform/UiScreen/QtMessageService.h"
#include "Platform/UiScreen/QtTranslations.h"

#include <QApplication>
#include <QDBusConnection>

#include <unistd.h>

namespace Pagely {

int run(int argc, char** argv) {
  HeapReuse::keepFreedMemory();
  QApplication app(argc, argv);
  // The windows come and go with the jobs; the server ends by its own rule, not with its last window.
  QApplication::setQuitOnLastWindowClosed(false);
  Fonts::installSubstitutions();
  Controls::HeldKeys::install(app);
  Ui::installQtTranslations();
  // Only a screen shows boxes; without one they are logged and answered with their default.
  const QString platform = QApplication::platformName();
  if (platform != u"offscreen" && platform != u"minimal") Ui::useScreenMessages();

  const QDBusConnection bus = QDBusConnection::sessionBus();
  if (!bus.isConnected()) return 1;
  PreviewValues pv;
  clsPreviewServer server(pv, bus, ::getuid());
  if (!server.start()) return 0;
  QObject::connect(&server, &clsPreviewServer::done, &app, &QCoreApplication::quit);
  return QApplication::exec();
}

}  // namespace Pagely
