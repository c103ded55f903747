#include "Preview/Server/PagelyMain.h"

#include "ReportEngine/PreviewValues.h"
#include "Preview/Server/clsPreviewServer.h"
#include "Platform/Os/HeapReuse.h"
#include "Platform/Os/StartReport.h"
#include "Platform/UiScreen/ScreenStart.h"

#include <QApplication>
#include <QDBusConnection>

#include <memory>

#include <unistd.h>

namespace Pagely {

int run(int argc, char** argv) {
  Os::startBegins();
  HeapReuse::keepFreedMemory();
  const std::unique_ptr<QApplication> app = Ui::startScreenProgram(argc, argv);
  if (!app) return 1;
  // The windows come and go with the jobs; the server ends by its own rule, not with its last window.
  QApplication::setQuitOnLastWindowClosed(false);

  const QDBusConnection bus = QDBusConnection::sessionBus();
  if (!bus.isConnected()) return 1;
  PreviewValues pv;
  clsPreviewServer server(pv, bus, ::getuid());
  if (!server.start()) return 0;
  // The client that started the server hears that it serves; what the server writes from now on is not for it.
  Os::startIsOver();
  QObject::connect(&server, &clsPreviewServer::done, app.get(), &QCoreApplication::quit);
  return QApplication::exec();
}

}  // namespace Pagely
