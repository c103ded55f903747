#include "Preview/Server/clsPreviewServer.h"

#include "Preview/Server/PrintHold.h"
#include "Preview/Server/PropertyTable.h"
#include "PreviewClient/PagelyBus.h"
#include "Platform/Vb/VbError.h"

#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QDBusReply>
#include <QDBusServiceWatcher>
#include <QDBusVariant>
#include <QVariantMap>

#include <limits>

namespace {

// The tick of the server's timer.
constexpr int TickMilliseconds = 500;
// A server started by a client that never calls it ends after this long.
constexpr qint64 FirstClientMilliseconds = 60000;

QString propertiesInterface() { return QStringLiteral("org.freedesktop.DBus.Properties"); }
QString introspectableInterface() { return QStringLiteral("org.freedesktop.DBus.Introspectable"); }

bool isJob(const QString& member) {
  return member == u"PreviewInit" || member == u"PageSet" || member == u"PreviewDsp" || member == u"PreviewPrint";
}

}  // namespace

clsPreviewServer::clsPreviewServer(PreviewValues& pv, const QDBusConnection& bus, uint ownUid)
    : m_pv(pv),
      m_bus(bus),
      m_ownUid(ownUid),
      m_watcher(new QDBusServiceWatcher(QString(), bus, QDBusServiceWatcher::WatchForUnregistration, this)),
      m_queue(pv) {
  m_timer.setInterval(TickMilliseconds);
  connect(&m_timer, &QTimer::timeout, this, &clsPreviewServer::mwtmrWait_Timer);
  connect(m_watcher, &QDBusServiceWatcher::serviceUnregistered, this, &clsPreviewServer::clientGone);
  PrintHold::install(m_pv);
}

clsPreviewServer::~clsPreviewServer() {
  PrintHold::uninstall(m_pv);
  leaveBus();
}

bool clsPreviewServer::start() {
  // Servers killed on the way left their copies; those of servers still alive are held and stay.
  Os::removeStaleTempFiles(WorkCopy::prefix(), [](const QString& path) { return QStringList{WorkCopy::copyOf(path)}; });
  if (!m_bus.registerVirtualObject(PagelyBus::path(), this)) return false;
  if (!m_bus.registerService(PagelyBus::service())) {
    m_bus.unregisterObject(PagelyBus::path());
    return false;
  }
  m_sinceStart.start();
  m_timer.start();
  return true;
}

QString clsPreviewServer::introspect(const QString&) const {
  QString xml = QStringLiteral("<interface name=\"%1\">\n").arg(PagelyBus::interface());
  for (const PropertyTable::Field& field : PropertyTable::fields()) {
    xml += QStringLiteral("<property name=\"%1\" type=\"%2\" access=\"readwrite\"/>\n")
               .arg(QLatin1StringView(field.name), PropertyTable::signature(field));
  }
  for (const char* method : {"PreviewDsp", "Reset_Propaty", "PreviewInit", "PreviewPrint", "PageSet", "KillTimer"}) {
    xml += QStringLiteral("<method name=\"%1\"/>\n").arg(QLatin1StringView(method));
  }
  xml += QStringLiteral("<signal name=\"WiatReady\"><arg name=\"caller\" type=\"s\"/></signal>\n</interface>\n");
  return xml;
}

bool clsPreviewServer::handleMessage(const QDBusMessage& message, const QDBusConnection& connection) {
  if (message.type() != QDBusMessage::MethodCallMessage) return false;
  // A call that reached the object before it left the bus is refused as one that came after: the server that
  // has left takes no new client, and the caller starts another.
  if (m_left) {
    connection.send(message.createErrorReply(QDBusError::UnknownObject, message.path()));
    return true;
  }
  const QString sender = message.service();
  if (!callerAllowed(sender)) {
    connection.send(message.createErrorReply(QDBusError::AccessDenied,
                                             QStringLiteral("プレビューサーバーは、起動したユーザー本人の呼び出しにしか応じません。")));
    return true;
  }
  if (message.interface() == introspectableInterface()) {
    connection.send(message.createReply(QStringLiteral("<node>\n") + introspect(message.path()) +
                                        QStringLiteral("</node>\n")));
    return true;
  }
  if (!m_clients.contains(sender)) {
    m_clients.insert(sender, PreviewProperties());
    m_served = true;
    m_watcher->addWatchedService(sender);
    // A client that left before the watch began is never reported by it.
    if (!m_bus.interface()->isServiceRegistered(sender).value()) clientGone(sender);
  }
  // The properties of the caller; stored back only while it is still a client.
  PreviewProperties properties = m_clients.value(sender);
  if (message.interface() == propertiesInterface()) {
    handleProperties(message, properties);
  } else if (message.interface().isEmpty() || message.interface() == PagelyBus::interface()) {
    handleMethod(message, properties);
  } else {
    connection.send(message.createErrorReply(QDBusError::UnknownInterface, message.interface()));
    return true;
  }
  if (m_clients.contains(sender)) m_clients.insert(sender, properties);
  return true;
}

bool clsPreviewServer::callerAllowed(const QString& sender) {
  if (m_allowedCallers.contains(sender)) return true;
  // The bus daemon knows the user of every connection (GetConnectionUnixUser).
  const QDBusReply<uint> uid = m_bus.interface()->serviceUid(sender);
  if (!uid.isValid() || uid.value() != m_ownUid) return false;
  m_allowedCallers.insert(sender);
  return true;
}

void clsPreviewServer::handleProperties(const QDBusMessage& message, PreviewProperties& properties) {
  const QVariantList arguments = message.arguments();
  const QString member = message.member();
  const QString interface = arguments.value(0).toString();
  if (!interface.isEmpty() && interface != PagelyBus::interface()) {
    m_bus.send(message.createErrorReply(QDBusError::UnknownInterface, interface));
    return;
  }
  if (member == u"GetAll" && arguments.size() == 1) {
    QVariantMap all;
    for (const PropertyTable::Field& field : PropertyTable::fields()) {
      all.insert(QString::fromLatin1(field.name), PropertyTable::read(properties, field));
    }
    m_bus.send(message.createReply(QVariant::fromValue(all)));
    return;
  }
  const PropertyTable::Field* field = PropertyTable::find(arguments.value(1).toString());
  if (member == u"Get" && arguments.size() == 2 && field) {
    m_bus.send(message.createReply(QVariant::fromValue(QDBusVariant(PropertyTable::read(properties, *field)))));
  } else if (member == u"Set" && arguments.size() == 3 && field) {
    if (PropertyTable::write(properties, *field, qvariant_cast<QDBusVariant>(arguments.at(2)).variant())) {
      m_bus.send(message.createReply());
    } else {
      m_bus.send(message.createErrorReply(QDBusError::InvalidArgs,
                                          QStringLiteral("%1 には、型 %2 の範囲の値を指定してください。")
                                              .arg(QLatin1StringView(field->name), PropertyTable::signature(*field))));
    }
  } else if (!field && arguments.size() >= 2) {
    m_bus.send(message.createErrorReply(QDBusError::UnknownProperty, arguments.value(1).toString()));
  } else {
    m_bus.send(message.createErrorReply(QDBusError::InvalidArgs, member));
  }
}

void clsPreviewServer::handleMethod(const QDBusMessage& message, PreviewProperties& properties) {
  const QString member = message.member();
  if (!message.arguments().isEmpty()) {
    m_bus.send(message.createErrorReply(QDBusError::InvalidArgs, QStringLiteral("%1 は、引数を取りません。").arg(member)));
    return;
  }
  try {
    if (member == u"KillTimer") {
      m_queue.KillTimer(message.service());
    } else if (member == u"Reset_Propaty") {
      m_queue.Reset_Propaty(message.service(), properties);
    } else if (isJob(member)) {
      if (properties.BottomMargin < std::numeric_limits<qint16>::min() ||
          properties.BottomMargin > std::numeric_limits<qint16>::max()) {
        throw Vb::VbError(Vb::ErrOverflow);
      }
      acceptJob(message, properties);
      return;
    } else {
      m_bus.send(message.createErrorReply(QDBusError::UnknownMethod, member));
      return;
    }
  } catch (const Vb::VbError& e) {
    m_bus.send(message.createErrorReply(PagelyBus::errorName(e.number()), e.description()));
    return;
  }
  m_bus.send(message.createReply());
}

void clsPreviewServer::acceptJob(const QDBusMessage& message, const PreviewProperties& properties) {
  // The caller is answered now, whatever runs here: it never waits for a job before its own, or for a box of the
  // server that it cannot see. A caller that has left the bus already is nobody to hear the end.
  const QString caller = m_clients.contains(message.service()) ? message.service() : QString();
  const QDBusReply<uint> process = m_bus.interface()->servicePid(message.service());
  if (!m_queue.accept(caller, message.member(), properties, process.isValid() ? process.value() : 0)) {
    m_bus.send(message.createErrorReply(
        PagelyBus::errorName(Vb::ErrCallRejected),
        QStringLiteral("%1 を受け付けられません。先に渡されたレポートが表示を待っています。").arg(message.member())));
    return;
  }
  m_bus.send(message.createReply());
}

void clsPreviewServer::mwtmrWait_Timer() {
  m_queue.tick();
  // The bus signal names whose job has ended, so that each client process hears only the end of its own job.
  for (const QString& caller : m_queue.hearers()) {
    QDBusMessage ready =
        QDBusMessage::createSignal(PagelyBus::path(), PagelyBus::interface(), QStringLiteral("WiatReady"));
    ready << caller;
    m_bus.send(ready);
  }
  if (m_queue.working()) return;
  m_queue.release();
  if (m_clients.isEmpty() && (m_served || m_sinceStart.hasExpired(FirstClientMilliseconds))) {
    leaveBus();
    emit done();
  }
}

void clsPreviewServer::leaveBus() {
  if (m_left) return;
  m_timer.stop();
  m_left = true;
  m_bus.unregisterService(PagelyBus::service());
  m_bus.unregisterObject(PagelyBus::path());
}

void clsPreviewServer::clientGone(const QString& name) {
  // A job it handed over stays: it was answered, and a batch run ends once it has its answer.
  m_clients.remove(name);
  m_allowedCallers.remove(name);
  m_queue.callerGone(name);
  m_watcher->removeWatchedService(name);
}
