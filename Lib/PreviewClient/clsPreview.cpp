#include "PreviewClient/clsPreview.h"

#include "PreviewClient/PagelyBus.h"
#include "Platform/Os/ProcessStart.h"
#include "Platform/Os/StartReport.h"
#include "Platform/Vb/VbError.h"

#include <QAtomicInteger>
#include <QCoreApplication>
#include <QDBusConnectionInterface>
#include <QDBusError>
#include <QDBusMessage>
#include <QDBusServiceWatcher>
#include <QDBusVariant>
#include <QDeadlineTimer>
#include <QDir>
#include <QEventLoop>
#include <QMutex>
#include <QMutexLocker>
#include <QSet>
#include <QSocketNotifier>
#include <QTimer>

#include <memory>

namespace {

// A failed call as VB reports it: the system's text for the number, and the cause, as the bus or the server told
// it, for the log.
Vb::VbError failure(int number, const QString& detail) { return Vb::VbError(number, Vb::errorText(number), detail); }

// How long a client waits for a server it started to appear on the bus.
constexpr int StartMilliseconds = 20000;

QString nextConnectionName() {
  static QAtomicInteger<int> counter;
  return QStringLiteral("clsPreview-%1").arg(counter.fetchAndAddRelaxed(1));
}

QString propertiesInterface() { return QStringLiteral("org.freedesktop.DBus.Properties"); }

// Until when a server this process started may still be starting; expired when none is.
QDeadlineTimer& serverStarting() {
  static QDeadlineTimer starting;
  return starting;
}

// What the server this process started says of its start: why it ended before it served, when it did.
std::unique_ptr<Os::StartReport>& startReport() {
  static std::unique_ptr<Os::StartReport> report;
  return report;
}

QString serverProgram() { return QDir(QCoreApplication::applicationDirPath()).filePath(PagelyBus::program()); }

// Starts the server beside the program. It outlives its client: nothing waits for its end, and it holds none of
// the client's streams, so a batch run's caller reading its output is not kept waiting by it; only its report of
// its start comes to the client.
void launchServer() {
  if (!Os::startInBackground(serverProgram(), {}, &startReport())) throw failure(Vb::ErrCannotCreate, serverProgram());
  serverStarting() = QDeadlineTimer(StartMilliseconds);
}

// Whether the report of the server this process started has ended: it serves, or it ended as it started.
bool startReportEnded() { return startReport() && startReport()->ended(); }

// The bus names of the objects of this process, each its own connection.
QMutex g_ownNamesLock;
QSet<QString>& ownNames() {
  static QSet<QString> names;
  return names;
}

void addOwnName(const QString& name) {
  const QMutexLocker locker(&g_ownNamesLock);
  ownNames().insert(name);
}

void removeOwnName(const QString& name) {
  const QMutexLocker locker(&g_ownNamesLock);
  ownNames().remove(name);
}

bool isOwnName(const QString& name) {
  const QMutexLocker locker(&g_ownNamesLock);
  return ownNames().contains(name);
}

}  // namespace

clsPreview::clsPreview(QObject* parent)
    : QObject(parent),
      m_connectionName(nextConnectionName()),
      m_bus(QDBusConnection::connectToBus(QDBusConnection::SessionBus, m_connectionName)) {
  m_watcher = new QDBusServiceWatcher(PagelyBus::service(), m_bus, QDBusServiceWatcher::WatchForOwnerChange, this);
  connect(m_watcher, &QDBusServiceWatcher::serviceOwnerChanged, this, &clsPreview::serverChanged);
  try {
    ensureServer();
  } catch (...) {
    QDBusConnection::disconnectFromBus(m_connectionName);
    throw;
  }
  addOwnName(m_bus.baseService());
}

clsPreview::~clsPreview() {
  removeOwnName(m_bus.baseService());
  follow(QString());
  delete m_watcher;
  m_watcher = nullptr;
  // Leaving the bus tells the server that this client is gone.
  QDBusConnection::disconnectFromBus(m_connectionName);
}

void clsPreview::startServer() {
  if (!serverStarting().hasExpired()) return;
  const QString connectionName = nextConnectionName();
  {
    QDBusConnection bus = QDBusConnection::connectToBus(QDBusConnection::SessionBus, connectionName);
    try {
      if (bus.isConnected() && !bus.interface()->isServiceRegistered(PagelyBus::service()).value()) launchServer();
    } catch (const Vb::VbError&) {
      // The client object made later starts the server again and reports what fails.
    }
  }
  QDBusConnection::disconnectFromBus(connectionName);
}

void clsPreview::PreviewInit() { call("PreviewInit", CallKind::Job); }
void clsPreview::PreviewDsp() { call("PreviewDsp", CallKind::Job); }
void clsPreview::PageSet() { call("PageSet", CallKind::Job); }
void clsPreview::PreviewPrint() { call("PreviewPrint", CallKind::Job); }
void clsPreview::KillTimer() { call("KillTimer", CallKind::KillTimer); }
void clsPreview::Reset_Propaty() { call("Reset_Propaty", CallKind::Read); }

void clsPreview::serverChanged(const QString&, const QString& oldOwner, const QString& newOwner) {
  const bool left = !m_server.isEmpty() && oldOwner == m_server && newOwner != m_server;
  if (m_called) {
    // Once called, the object stays with its server, and hears no other.
    if (!left || m_lost) return;
    m_lost = true;
  } else {
    follow(newOwner);
  }
  if (left) emit serverLost();
}

void clsPreview::serverReady(const QString& caller) {
  if (caller.isEmpty() || isOwnName(caller)) emit WiatReady();
}

QVariant clsPreview::get(const char* name) {
  const QVariant value = send(propertiesInterface(), QStringLiteral("Get"),
                              {PagelyBus::interface(), QString::fromLatin1(name)}, CallKind::Read);
  return qvariant_cast<QDBusVariant>(value).variant();
}

void clsPreview::set(const char* name, const QVariant& value) {
  send(propertiesInterface(), QStringLiteral("Set"),
       {PagelyBus::interface(), QString::fromLatin1(name), QVariant::fromValue(QDBusVariant(value))}, CallKind::Set);
}

void clsPreview::call(const char* method, CallKind kind) {
  send(PagelyBus::interface(), QString::fromLatin1(method), {}, kind);
}

QVariant clsPreview::send(const QString& interface, const QString& member, const QVariantList& arguments,
                          CallKind kind) {
  checkServer(kind);
  QDBusMessage reply = callServer(interface, member, arguments);
  if (serverLeft(reply)) {
    // A server ends once it is idle with no window and no client, and this object is not its client before its
    // first call: a first call that came as the server ended goes to the server started in its place, and so
    // does a call that needs nothing the lost server held.
    const bool again = !m_called || !dependsOnServer(kind);
    leaveServer();
    if (again) {
      reply = callServer(interface, member, arguments);
      if (serverLeft(reply)) leaveServer();
    }
  }
  if (reply.type() == QDBusMessage::ErrorMessage) {
    // The server's own refusals carry its words; the bus's and the library's errors come in English, so they
    // are named by their error name alone.
    const std::optional<int> number = PagelyBus::errorNumber(reply.errorName());
    throw failure(number.value_or(Vb::ErrServerUnavailable),
                  number ? reply.errorMessage()
                         : QStringLiteral("プレビューサーバーを呼び出せません（%1）。").arg(reply.errorName()));
  }
  m_called = true;
  if (kind == CallKind::Set) m_handingOver = true;
  if (kind == CallKind::Job) m_handingOver = false;
  return reply.arguments().value(0);
}

bool clsPreview::dependsOnServer(CallKind kind) const {
  return m_handingOver || kind == CallKind::Job || kind == CallKind::Read;
}

void clsPreview::checkServer(CallKind kind) {
  if (!m_lost) return;
  // Properties set, or a job's settings not yet read back, are lost with their server: what needs them fails.
  const bool needed = dependsOnServer(kind);
  const QString lost = m_server;
  leaveServer();
  if (needed) throw failure(Vb::ErrServerUnavailable, QStringLiteral("プレビューサーバー %1 は終了しました。").arg(lost));
}

void clsPreview::leaveServer() {
  m_called = false;
  m_handingOver = false;
  m_lost = false;
  follow(QString());
}

QDBusMessage clsPreview::callServer(const QString& interface, const QString& member, const QVariantList& arguments) {
  // Every call after the first belongs to a job that the first call began on its server: a server started in
  // the place of one that is lost would show a report made of the later calls alone.
  if (!m_called) ensureServer();
  QDBusMessage message = QDBusMessage::createMethodCall(m_server, PagelyBus::path(), interface, member);
  message.setArguments(arguments);
  return m_bus.call(message);
}

bool clsPreview::serverLeft(const QDBusMessage& reply) {
  if (reply.type() != QDBusMessage::ErrorMessage || PagelyBus::errorNumber(reply.errorName())) return false;
  // An ending server gives up its name and its object before it answers another call.
  if (reply.errorName() == QDBusError::errorString(QDBusError::UnknownObject)) return true;
  return !m_bus.interface()->isServiceRegistered(m_server).value();
}

void clsPreview::ensureServer() {
  if (!m_bus.isConnected()) throw failure(Vb::ErrCannotCreate, QStringLiteral("セッションバスに接続できません。"));
  QDBusConnectionInterface* bus = m_bus.interface();
  QString owner = bus->serviceOwner(PagelyBus::service()).value();
  if (owner.isEmpty()) {
    // A server this process started earlier is awaited, not started twice.
    if (serverStarting().hasExpired()) launchServer();
    owner = awaitOwner(*bus);
    if (owner.isEmpty()) {
      // Why the server ended as it started, in its own words (no display to show its windows on, ...).
      QString why = startReportEnded() ? startReport()->text() : QString();
      if (why.isEmpty()) why = serverProgram();
      serverStarting() = QDeadlineTimer();
      startReport().reset();
      throw failure(Vb::ErrCannotCreate, why);
    }
  }
  // A server on the bus ends any start: once it is gone, the next client starts another.
  serverStarting() = QDeadlineTimer();
  follow(owner);
}

QString clsPreview::awaitOwner(QDBusConnectionInterface& bus) {
  // The watcher has been listening since the object was made, so the server's taking of its name is heard
  // however soon it comes; the name is asked for once more in case it was taken before the loop ran.
  const QDeadlineTimer deadline = serverStarting();
  QEventLoop loop;
  const QMetaObject::Connection heard =
      connect(m_watcher, &QDBusServiceWatcher::serviceRegistered, &loop, &QEventLoop::quit);
  // A server that ends as it starts is heard at once, by the end of its report.
  std::unique_ptr<QSocketNotifier> reported;
  if (startReport()) {
    reported = std::make_unique<QSocketNotifier>(startReport()->descriptor(), QSocketNotifier::Read);
    connect(reported.get(), &QSocketNotifier::activated, &loop, &QEventLoop::quit);
  }
  QString owner = bus.serviceOwner(PagelyBus::service()).value();
  while (owner.isEmpty() && !deadline.hasExpired() && !startReportEnded()) {
    QTimer::singleShot(deadline.remainingTime(), &loop, &QEventLoop::quit);
    // A screen's user input waits until the server is there.
    loop.exec(QEventLoop::ExcludeUserInputEvents);
    owner = bus.serviceOwner(PagelyBus::service()).value();
  }
  // The server takes its name before it ends its report: a report that ended after the name was last asked for
  // may be that of a server that now serves.
  if (owner.isEmpty() && startReportEnded()) owner = bus.serviceOwner(PagelyBus::service()).value();
  disconnect(heard);
  return owner;
}

void clsPreview::follow(const QString& owner) {
  if (owner == m_server) return;
  const QString signal = QStringLiteral("WiatReady");
  if (!m_server.isEmpty()) {
    m_bus.disconnect(m_server, PagelyBus::path(), PagelyBus::interface(), signal, this, SLOT(serverReady(QString)));
  }
  m_server = owner;
  // Subscribed by the server's unique name: a WiatReady of any other sender never reaches the client.
  if (!m_server.isEmpty()) {
    m_bus.connect(m_server, PagelyBus::path(), PagelyBus::interface(), signal, this, SLOT(serverReady(QString)));
  }
}
