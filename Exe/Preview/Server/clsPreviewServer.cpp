#include "Preview/Server/clsPreviewServer.h"

#include "ReportEngine/ColumnLayout.h"
#include "ReportEngine/PreviewInit.h"
#include "Preview/PreviewWindows.h"
#include "ReportEngine/Printing.h"
#include "ReportEngine/ServerError.h"
#include "Preview/Server/PropertyTable.h"
#include "ReportEngine/mod_MDB_Fnc.h"
#include "PreviewClient/PagelyBus.h"
#include "Platform/Vb/VbError.h"

#include <QCoreApplication>
#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QDBusReply>
#include <QDBusServiceWatcher>
#include <QDBusVariant>
#include <QEvent>
#include <QFileInfo>
#include <QVariantMap>

#include <exception>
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

// Refuses to close a window (as the window manager asks when the user clicks its close box) while a print draws
// its pages: closing releases the server state and the work database that the print reads.
class CloseRefusal : public QObject {
 protected:
  bool eventFilter(QObject*, QEvent* event) override {
    if (event->type() != QEvent::Close) return false;
    event->ignore();
    return true;
  }
};

// Between two printed pages the callers are answered and the windows drawn again; the user's input waits for the
// end of the print.
void answerCallsWhilePrinting() {
  CloseRefusal refusal;
  QCoreApplication::instance()->installEventFilter(&refusal);
  QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
  QCoreApplication::instance()->removeEventFilter(&refusal);
}

}  // namespace

clsPreviewServer::clsPreviewServer(PreviewValues& pv, const QDBusConnection& bus, uint ownUid)
    : m_pv(pv),
      m_bus(bus),
      m_ownUid(ownUid),
      m_watcher(new QDBusServiceWatcher(QString(), bus, QDBusServiceWatcher::WatchForUnregistration, this)) {
  m_timer.setInterval(TickMilliseconds);
  connect(&m_timer, &QTimer::timeout, this, &clsPreviewServer::mwtmrWait_Timer);
  connect(m_watcher, &QDBusServiceWatcher::serviceUnregistered, this, &clsPreviewServer::clientGone);
  m_pv.PagePrinted = answerCallsWhilePrinting;
}

clsPreviewServer::~clsPreviewServer() {
  m_pv.PagePrinted = nullptr;
  leaveBus();
  mod_MDB_Fnc::closeWorkDb(m_pv);
  m_waiting.reset();
  m_workCopy.reset();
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
  xml += QStringLiteral("<signal name=\"WiatReady\"/>\n</interface>\n");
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
                                             QStringLiteral("The preview server serves its own user only.")));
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
                                          QStringLiteral("%1 takes type %2 in its range")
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
    m_bus.send(message.createErrorReply(QDBusError::InvalidArgs, member + QStringLiteral(" takes no arguments")));
    return;
  }
  try {
    if (member == u"KillTimer") {
      m_pv.glngStatus = StatusStopped;
    } else if (member == u"Reset_Propaty") {
      resetProperties(message.service(), properties);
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

void clsPreviewServer::resetProperties(const QString& caller, PreviewProperties& properties) const {
  const auto left = m_settingsLeft.constFind(caller);
  if (left != m_settingsLeft.constEnd()) {
    clsPreviewCore::copySettings(*left, properties);
  } else {
    clsPreviewCore::Reset_Propaty(m_pv, properties);
  }
}

void clsPreviewServer::acceptJob(const QDBusMessage& message, const PreviewProperties& properties) {
  // The caller is answered now, whatever runs here: it never waits for a job before its own, or for a box of the
  // server that it cannot see. Only one report is shown at a time: the one that came first is kept.
  if (m_waiting) {
    m_bus.send(message.createErrorReply(
        PagelyBus::errorName(Vb::ErrCallRejected),
        QStringLiteral("%1 refused: a report handed over before it waits to be shown").arg(message.member())));
    return;
  }
  // The caller may end, and remove its work database, as soon as it has its answer.
  std::unique_ptr<WorkCopy> copy;
  if (QFileInfo(properties.MdbFile).isFile()) copy = std::make_unique<WorkCopy>(properties.MdbFile);
  m_waiting.emplace(WaitingJob{message.service(), message.member(), properties, std::move(copy)});
  m_bus.send(message.createReply());
  QTimer::singleShot(0, this, &clsPreviewServer::startWaitingJob);
}

void clsPreviewServer::startWaitingJob() {
  // A job that began while the user works in a window of the server would close that window under the user's
  // hand, or under the code that showed a box or runs a print, which would go on with the new job's state; the
  // tick tries again once the user is done there.
  if (!m_waiting) return;
  if (m_jobRunning || PreviewWindows::inUse()) {
    m_waiting->waited = true;
    return;
  }
  WaitingJob job = std::move(*m_waiting);
  m_waiting.reset();
  beginJob(std::move(job.copy), job.caller);
  PreviewProperties properties = job.properties;
  if (m_workCopy && !m_workCopy->path().isEmpty()) properties.MdbFile = m_workCopy->path();
  m_jobRunning = true;
  // The user may have gone on to another program meanwhile, and be answering its box.
  runJob(job.member, properties, job.waited ? PreviewWindows::Keyboard::Leave : PreviewWindows::Keyboard::Take);
  m_jobRunning = false;
  if (m_waiting) QTimer::singleShot(0, this, &clsPreviewServer::startWaitingJob);
}

void clsPreviewServer::beginJob(std::unique_ptr<WorkCopy> copy, const QString& caller) {
  // The server has one state for every job: the windows of the earlier job close before this one rewrites it,
  // and its copy of the work database goes with them. Its caller may still wait to read its settings back.
  PreviewWindows::closeAll();
  if (!m_jobCaller.isEmpty() && m_jobCaller != caller && m_clients.contains(m_jobCaller)) {
    PreviewProperties left;
    clsPreviewCore::Reset_Propaty(m_pv, left);
    m_settingsLeft.insert(m_jobCaller, left);
  }
  m_settingsLeft.remove(caller);
  m_jobCaller = caller;
  mod_MDB_Fnc::closeWorkDb(m_pv);
  m_pv.glngStatus = StatusBusy;
  m_workCopy = std::move(copy);
}

void clsPreviewServer::runJob(const QString& member, const PreviewProperties& job,
                              PreviewWindows::Keyboard keyboard) {
  try {
    if (member == u"PreviewPrint") {
      clsPreviewCore::PreviewPrint(m_pv, job);
    } else {
      clsPreviewCore::PreviewInit(m_pv, job);
      // A failure of the preparation (a work database that cannot be read, above all) has been told to the user
      // and has turned the server idle: a preview would only meet the same fault again, box after box. The page
      // settings dialog still opens, and offers neither preview nor print without a readable work database.
      const bool prepared = m_pv.glngStatus != StatusIdle;
      if (member == u"PageSet") {
        PreviewWindows::showPageSetting(m_pv, keyboard);
      } else if (member == u"PreviewDsp" && prepared && mod_Func_Sub::fncPageFitChk(m_pv, 0)) {
        PreviewWindows::showPreview(m_pv, keyboard);
      }
    }
    // A preview that could not open and a print that has ended leave nothing for the client to wait for.
    if ((member == u"PreviewDsp" || member == u"PreviewPrint") && !PreviewWindows::anyOpen() &&
        m_pv.glngStatus == StatusBusy) {
      m_pv.glngStatus = StatusIdle;
    }
  } catch (const Vb::VbError& e) {
    serverError(m_pv, e, QStringLiteral("clsPreview  ") + member);
  } catch (const std::exception&) {
    serverError(m_pv, 0, QStringLiteral("clsPreview  ") + member);
  }
}

void clsPreviewServer::mwtmrWait_Timer() {
  startWaitingJob();
  // A job accepted and not yet begun is not the end of the one before: its caller waits for it.
  if (m_pv.glngStatus == StatusIdle && !m_waiting) {
    m_bus.send(QDBusMessage::createSignal(PagelyBus::path(), PagelyBus::interface(), QStringLiteral("WiatReady")));
  }
  const bool working = m_pv.glngStatus == StatusBusy || m_jobRunning || m_waiting || PreviewWindows::anyOpen();
  if (working) return;
  if (m_workCopy) {
    mod_MDB_Fnc::closeWorkDb(m_pv);
    m_workCopy.reset();
  }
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
  m_settingsLeft.remove(name);
  if (m_jobCaller == name) m_jobCaller.clear();
  m_watcher->removeWatchedService(name);
}
