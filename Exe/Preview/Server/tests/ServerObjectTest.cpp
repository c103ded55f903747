// The preview object served in this process, called over the session bus from a second connection as a client
// process would call it.
#include "ScriptedWindows.h"
#include "SmallReport.h"

#include "Preview/Server/PropertyTable.h"
#include "Preview/Server/clsPreviewServer.h"
#include "PreviewClient/PagelyBus.h"
#include "Platform/Db/DesktopDb.h"
#include "Platform/Db/Recordset.h"
#include "Platform/Vb/VbError.h"
#include "TestSupport/EnvGuard.h"
#include "TestSupport/PagelyWait.h"
#include "TestSupport/ScriptedMessageService.h"
#include "TestSupport/TempDir.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QDBusPendingCall>
#include <QDBusVariant>
#include <QDBusVirtualObject>
#include <QDeadlineTimer>
#include <QDir>
#include <QFileInfo>
#include <QSignalSpy>
#include <QThread>

#include <unistd.h>

#include <memory>

namespace {

using PagelyWait::waitFor;

// Counts the WiatReady signals of one sender.
class TickCounter : public QObject {
  Q_OBJECT

 public:
  int count = 0;

 public slots:
  void tick() { ++count; }
};

// An object on the server's connection that a thread of its own answers. The connection passes the calls it
// receives to the threads of their objects in the order they came, and a caller's calls come in the order it
// sent them: once the probe has answered a caller, every call that caller sent before waits in the event queue
// of the server's thread, or has been handled.
class Probe : public QDBusVirtualObject {
 public:
  QString introspect(const QString&) const override { return {}; }
  bool handleMessage(const QDBusMessage& message, const QDBusConnection& connection) override {
    connection.send(message.createReply());
    return true;
  }
};

QString probePath() { return QStringLiteral("/probe"); }

// The report lines in the work database that the server's windows read.
qint64 linesShown(const PreviewValues& pv) {
  Db::DesktopDb db(pv.gstrMdbFile, Db::DesktopDb::Mode::ReadOnly);
  return db.OpenRecordset(QStringLiteral("SELECT COUNT(*) FROM WK_PRE_DATA"))->Fields(0).Value().toLongLong();
}

class ServerObject : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(waitFor([] { return !PagelyWait::serverOnBus(); })) << "a server of another test runs";
    startServer(::getuid());
    ASSERT_TRUE(clientBus.connect(serverBus.baseService(), PagelyBus::path(), PagelyBus::interface(),
                                  QStringLiteral("WiatReady"), &ticks, SLOT(tick())));
    probe.moveToThread(&probeThread);
    probeThread.start();
    ASSERT_TRUE(serverBus.registerVirtualObject(probePath(), &probe));
  }

  void TearDown() override {
    server.reset();
    serverBus.unregisterObject(probePath());
    probeThread.quit();
    probeThread.wait();
    QDBusConnection::disconnectFromBus(clientName);
    QDBusConnection::disconnectFromBus(serverName);
  }

  // Returns once every call the bus sent before is on its way to the server's handler, without running the
  // events of this thread (where the server runs).
  void passedOn(const QDBusConnection& bus) {
    const QDBusMessage reply =
        bus.call(QDBusMessage::createMethodCall(serverBus.baseService(), probePath(), PagelyBus::interface(),
                                                QStringLiteral("Probe")),
                 QDBus::Block);
    ASSERT_EQ(reply.type(), QDBusMessage::ReplyMessage) << reply.errorMessage().toStdString();
  }

  void startServer(uint ownUid) {
    server = std::make_unique<clsPreviewServer>(pv, serverBus, ownUid);
    ASSERT_TRUE(server->start());
  }

  // The client process ends: its connection leaves the bus.
  void endClient() {
    clientBus = QDBusConnection(QString());
    QDBusConnection::disconnectFromBus(clientName);
  }

  // A call that the server in this process answers: the reply is waited for while the events run.
  // The call sent, not waited for.
  QDBusPendingCall send(const QDBusConnection& bus, const QString& member, const QVariantList& arguments = {},
                        const QString& interface = PagelyBus::interface()) {
    QDBusMessage message =
        QDBusMessage::createMethodCall(serverBus.baseService(), PagelyBus::path(), interface, member);
    message.setArguments(arguments);
    return bus.asyncCall(message);
  }

  // The answer to a call, waited for while the events run.
  static QDBusMessage answer(const QDBusPendingCall& pending) {
    const QDeadlineTimer deadline(10000);
    while (!pending.isFinished() && !deadline.hasExpired()) QCoreApplication::processEvents();
    return pending.reply();
  }

  QDBusMessage call(const QString& member, const QVariantList& arguments = {},
                    const QString& interface = PagelyBus::interface()) {
    return answer(send(clientBus, member, arguments, interface));
  }

  QDBusMessage set(const QDBusConnection& bus, const QString& name, const QVariant& value) {
    return answer(send(bus, QStringLiteral("Set"),
                       {PagelyBus::interface(), name, QVariant::fromValue(QDBusVariant(value))},
                       QStringLiteral("org.freedesktop.DBus.Properties")));
  }
  QDBusMessage set(const QString& name, const QVariant& value) { return set(clientBus, name, value); }

  // The caller hands over the work database with every property that points at it.
  void handOver(const WorkDbFixture& work, const QDBusConnection& bus) {
    const PreviewProperties properties = work.properties();
    for (const PropertyTable::Field& field : PropertyTable::fields()) {
      const QString name = QString::fromLatin1(field.name);
      ASSERT_EQ(set(bus, name, PropertyTable::read(properties, field)).type(), QDBusMessage::ReplyMessage)
          << field.name;
    }
  }
  void handOver(const WorkDbFixture& work) { handOver(work, clientBus); }

  QVariant get(const QString& name) {
    const QDBusMessage reply = call(QStringLiteral("Get"), {PagelyBus::interface(), name},
                                    QStringLiteral("org.freedesktop.DBus.Properties"));
    return qvariant_cast<QDBusVariant>(reply.arguments().value(0)).variant();
  }

  // WiatReady signals heard from that many ticks of the server. The server sends its signals and answers in
  // order: once a call made after the ticks is answered, every signal they raised has come.
  int ticksOn(int count) {
    ticks.count = 0;
    for (int tick = 0; tick < count; ++tick) QMetaObject::invokeMethod(server.get(), "mwtmrWait_Timer");
    get(QStringLiteral("Zoom"));
    QCoreApplication::processEvents();
    return ticks.count;
  }

  QString serverName = QStringLiteral("server-%1").arg(quintptr(this));
  QString clientName = QStringLiteral("client-%1").arg(quintptr(this));
  QDBusConnection serverBus = QDBusConnection::connectToBus(QDBusConnection::SessionBus, serverName);
  QDBusConnection clientBus = QDBusConnection::connectToBus(QDBusConnection::SessionBus, clientName);
  PreviewValues pv;
  std::unique_ptr<clsPreviewServer> server;
  TickCounter ticks;
  Probe probe;
  QThread probeThread;
};

TEST_F(ServerObject, IdleServerRaisesWiatReadyUntilKillTimer) {
  // The server's own timer.
  EXPECT_TRUE(waitFor([&] { return ticks.count >= 2; }));
  ASSERT_EQ(call(QStringLiteral("KillTimer")).type(), QDBusMessage::ReplyMessage);
  EXPECT_EQ(pv.glngStatus, StatusStopped);
  EXPECT_EQ(ticksOn(3), 0);
}

TEST_F(ServerObject, PropertiesKeepTheirTypesAndRangesAndBelongToTheirCaller) {
  EXPECT_EQ(set(QStringLiteral("Zoom"), QVariant::fromValue(qint16(120))).type(), QDBusMessage::ReplyMessage);
  EXPECT_EQ(set(QStringLiteral("BottomMargin"), 40000).type(), QDBusMessage::ReplyMessage);
  EXPECT_EQ(set(QStringLiteral("FontName"), QStringLiteral("ＭＳ 明朝")).type(), QDBusMessage::ReplyMessage);
  EXPECT_EQ(set(QStringLiteral("TermLine"), true).type(), QDBusMessage::ReplyMessage);
  EXPECT_EQ(get(QStringLiteral("Zoom")), QVariant::fromValue(qint16(120)));
  EXPECT_EQ(get(QStringLiteral("BottomMargin")), QVariant(40000));
  EXPECT_EQ(get(QStringLiteral("FontName")), QVariant(QStringLiteral("ＭＳ 明朝")));
  EXPECT_EQ(get(QStringLiteral("TermLine")), QVariant(true));

  // A 16-bit property refuses what does not fit it, and a text property a number; the value stays.
  EXPECT_EQ(set(QStringLiteral("Zoom"), 40000).errorName(), QStringLiteral("org.freedesktop.DBus.Error.InvalidArgs"));
  // The zoom stays within the span of the windows' list (or 0, the default).
  EXPECT_EQ(set(QStringLiteral("Zoom"), QVariant::fromValue(qint16(75))).type(), QDBusMessage::ReplyMessage);
  EXPECT_EQ(set(QStringLiteral("Zoom"), QVariant::fromValue(qint16(120))).type(), QDBusMessage::ReplyMessage);
  for (const int zoom : {32767, 121, 59, -100}) {
    EXPECT_EQ(set(QStringLiteral("Zoom"), QVariant::fromValue(qint16(zoom))).errorName(),
              QStringLiteral("org.freedesktop.DBus.Error.InvalidArgs"))
        << zoom;
  }
  EXPECT_EQ(set(QStringLiteral("FontName"), 5).errorName(), QStringLiteral("org.freedesktop.DBus.Error.InvalidArgs"));
  EXPECT_EQ(get(QStringLiteral("Zoom")), QVariant::fromValue(qint16(120)));
  EXPECT_EQ(set(QStringLiteral("Nothing"), 1).errorName(),
            QStringLiteral("org.freedesktop.DBus.Error.UnknownProperty"));

  // Another client has properties of its own.
  const QString otherName = QStringLiteral("other-%1").arg(quintptr(this));
  {
    QDBusConnection other = QDBusConnection::connectToBus(QDBusConnection::SessionBus, otherName);
    QDBusMessage message = QDBusMessage::createMethodCall(serverBus.baseService(), PagelyBus::path(),
                                                          QStringLiteral("org.freedesktop.DBus.Properties"),
                                                          QStringLiteral("Get"));
    message.setArguments({PagelyBus::interface(), QStringLiteral("Zoom")});
    QDBusPendingCall pending = other.asyncCall(message);
    const QDeadlineTimer deadline(10000);
    while (!pending.isFinished() && !deadline.hasExpired()) QCoreApplication::processEvents();
    EXPECT_EQ(qvariant_cast<QDBusVariant>(pending.reply().arguments().value(0)).variant(),
              QVariant::fromValue(qint16(0)));
  }
  QDBusConnection::disconnectFromBus(otherName);
}

TEST_F(ServerObject, BottomMarginBeyondSixteenBitsFailsTheCall) {
  ASSERT_EQ(call(QStringLiteral("KillTimer")).type(), QDBusMessage::ReplyMessage);
  set(QStringLiteral("BottomMargin"), 40000);
  for (const QString& method : {QStringLiteral("PageSet"), QStringLiteral("PreviewDsp"),
                                QStringLiteral("PreviewPrint")}) {
    const QDBusMessage reply = call(method);
    EXPECT_EQ(reply.type(), QDBusMessage::ErrorMessage) << method.toStdString();
    EXPECT_EQ(reply.errorName(), PagelyBus::vbErrorPrefix() + QStringLiteral("6")) << method.toStdString();
  }
  EXPECT_EQ(ScriptedWindows::open(), ScriptedWindows::Window::None);
  EXPECT_EQ(pv.glngStatus, StatusStopped);

  // The answer of a job's call comes as its window opens.
  set(QStringLiteral("BottomMargin"), -32768);
  EXPECT_EQ(call(QStringLiteral("PageSet")).type(), QDBusMessage::ReplyMessage);
  EXPECT_EQ(ScriptedWindows::open(), ScriptedWindows::Window::PageSetting);
  ScriptedWindows::close(pv);
}

TEST_F(ServerObject, WiatReadyFollowsOnlyTheEndOfTheWindow) {
  WorkDbFixture work;
  writeSmallReport(work, {QStringLiteral("A")});
  handOver(work);
  set(QStringLiteral("Zoom"), QVariant::fromValue(qint16(0)));
  for (const QString& method : {QStringLiteral("PageSet"), QStringLiteral("PreviewDsp")}) {
    ASSERT_EQ(call(method).type(), QDBusMessage::ReplyMessage);
    EXPECT_EQ(pv.glngStatus, StatusBusy);
    EXPECT_EQ(ticksOn(3), 0) << method.toStdString();
    EXPECT_NE(ScriptedWindows::open(), ScriptedWindows::Window::None);
    ScriptedWindows::close(pv);
    EXPECT_GE(ticksOn(1), 1) << method.toStdString();
  }
  // The settings come back into the caller's properties.
  ASSERT_EQ(call(QStringLiteral("Reset_Propaty")).type(), QDBusMessage::ReplyMessage);
  EXPECT_EQ(get(QStringLiteral("Zoom")), QVariant::fromValue(qint16(80)));
}

// The print leaves the zoom it printed with.
TEST_F(ServerObject, PreviewPrintEndsIdleSoWiatReadyFollowsIt) {
  TempDir pdfFolder;
  const EnvGuard pdfDir("ROMO_PDF_DIR", pdfFolder.path().toLocal8Bit());
  WorkDbFixture work;
  writeSmallReport(work, {QStringLiteral("A"), QStringLiteral("B")});
  handOver(work);
  set(QStringLiteral("Zoom"), QVariant::fromValue(qint16(0)));
  ASSERT_EQ(call(QStringLiteral("KillTimer")).type(), QDBusMessage::ReplyMessage);
  ASSERT_EQ(call(QStringLiteral("PreviewPrint")).type(), QDBusMessage::ReplyMessage);
  EXPECT_GE(ticksOn(1), 1);
  EXPECT_EQ(pv.glngStatus, StatusIdle);
  EXPECT_EQ(QDir(pdfFolder.path()).entryList({QStringLiteral("*.pdf")}, QDir::Files).size(), 1);
  ASSERT_EQ(call(QStringLiteral("Reset_Propaty")).type(), QDBusMessage::ReplyMessage);
  EXPECT_EQ(get(QStringLiteral("Zoom")), QVariant::fromValue(qint16(100)));
}

TEST_F(ServerObject, CallerOfAnotherUserIsRefused) {
  server.reset();
  startServer(::getuid() + 1);
  for (const QString& method : {QStringLiteral("KillTimer"), QStringLiteral("PageSet")}) {
    EXPECT_EQ(call(method).errorName(), QStringLiteral("org.freedesktop.DBus.Error.AccessDenied"));
  }
  EXPECT_EQ(set(QStringLiteral("Zoom"), QVariant::fromValue(qint16(1))).errorName(),
            QStringLiteral("org.freedesktop.DBus.Error.AccessDenied"));
  EXPECT_EQ(pv.glngStatus, StatusIdle);
  EXPECT_EQ(ScriptedWindows::open(), ScriptedWindows::Window::None);
}

TEST_F(ServerObject, DoneWhenIdleWithNoWindowAndNoClient) {
  QSignalSpy done(server.get(), &clsPreviewServer::done);
  ASSERT_EQ(call(QStringLiteral("PageSet")).type(), QDBusMessage::ReplyMessage);
  ASSERT_EQ(ScriptedWindows::open(), ScriptedWindows::Window::PageSetting);
  // The client leaves while its window is open: the window keeps the server.
  const QString client = clientBus.baseService();
  endClient();
  ASSERT_TRUE(waitFor([&] { return !serverBus.interface()->isServiceRegistered(client).value(); }));
  for (int tick = 0; tick < 3; ++tick) QMetaObject::invokeMethod(server.get(), "mwtmrWait_Timer");
  EXPECT_EQ(done.count(), 0);
  // A new client calls just as the window closes: its call reaches the object before the server leaves the bus
  // and is answered after, so it is refused like a call that came later.
  const QString lateName = clientName + QStringLiteral("-late");
  QDBusConnection late = QDBusConnection::connectToBus(QDBusConnection::SessionBus, lateName);
  ScriptedWindows::close(pv);
  QMetaObject::invokeMethod(server.get(), "mwtmrWait_Timer", Qt::QueuedConnection);
  QDBusPendingCall pending = late.asyncCall(QDBusMessage::createMethodCall(
      serverBus.baseService(), PagelyBus::path(), PagelyBus::interface(), QStringLiteral("KillTimer")));
  passedOn(late);
  EXPECT_TRUE(done.wait(5000));
  const QDBusMessage refusal = answer(pending);
  EXPECT_EQ(refusal.errorName(), QDBusError::errorString(QDBusError::UnknownObject));
  // Answered by the object that had left, not by the bus for an object that is not there.
  EXPECT_EQ(refusal.errorMessage(), PagelyBus::path());
  EXPECT_NE(pv.glngStatus, StatusStopped);
  EXPECT_FALSE(late.interface()->isServiceRegistered(PagelyBus::service()).value());
  late = QDBusConnection(QString());
  QDBusConnection::disconnectFromBus(lateName);
}

TEST_F(ServerObject, ClientKeepsTheServer) {
  QSignalSpy done(server.get(), &clsPreviewServer::done);
  ASSERT_EQ(call(QStringLiteral("KillTimer")).type(), QDBusMessage::ReplyMessage);
  for (int tick = 0; tick < 3; ++tick) QMetaObject::invokeMethod(server.get(), "mwtmrWait_Timer");
  EXPECT_EQ(done.count(), 0);
}

enum class Job { PreviewDsp, PageSet };

QString memberOf(Job job) { return job == Job::PreviewDsp ? QStringLiteral("PreviewDsp") : QStringLiteral("PageSet"); }

ScriptedWindows::Window windowOf(Job job) {
  return job == Job::PreviewDsp ? ScriptedWindows::Window::Preview : ScriptedWindows::Window::PageSetting;
}

// Two clients hand reports over, and the server takes both job calls in one turn of its events: the second job
// takes the place of the first before it began.
class JobsInOneTurn : public ServerObject, public ::testing::WithParamInterface<std::pair<Job, Job>> {};

TEST_P(JobsInOneTurn, OnlyTheLaterIsShownAndTheEarlierCallerIsRefused) {
  const auto [firstJob, secondJob] = GetParam();
  const ScriptedMessageService boxes;
  WorkDbFixture firstWork;
  writeSmallReport(firstWork, {QStringLiteral("A"), QStringLiteral("B")});
  WorkDbFixture secondWork;
  writeSmallReport(secondWork, {QStringLiteral("C"), QStringLiteral("D"), QStringLiteral("E")});
  const QString otherName = clientName + QStringLiteral("-other");
  QDBusConnection other = QDBusConnection::connectToBus(QDBusConnection::SessionBus, otherName);
  handOver(firstWork);
  handOver(secondWork, other);

  QDBusPendingCall first = send(clientBus, memberOf(firstJob));
  passedOn(clientBus);
  QDBusPendingCall second = send(other, memberOf(secondJob));
  passedOn(other);
  const QDBusMessage firstAnswer = answer(first);
  const QDBusMessage secondAnswer = answer(second);

  EXPECT_EQ(firstAnswer.errorName(), PagelyBus::errorName(Vb::ErrCallRejected));
  EXPECT_EQ(secondAnswer.type(), QDBusMessage::ReplyMessage) << secondAnswer.errorMessage().toStdString();
  EXPECT_EQ(ScriptedWindows::open(), windowOf(secondJob));
  EXPECT_EQ(linesShown(pv), 3);
  EXPECT_EQ(boxes.texts(), QStringList());
  // The refused job's report is not read later either.
  for (int tick = 0; tick < 3; ++tick) QMetaObject::invokeMethod(server.get(), "mwtmrWait_Timer");
  EXPECT_EQ(linesShown(pv), 3);
  ScriptedWindows::close(pv);
  other = QDBusConnection(QString());
  QDBusConnection::disconnectFromBus(otherName);
}

INSTANTIATE_TEST_SUITE_P(Pairs, JobsInOneTurn,
                         ::testing::Values(std::pair{Job::PreviewDsp, Job::PageSet},
                                           std::pair{Job::PageSet, Job::PageSet},
                                           std::pair{Job::PageSet, Job::PreviewDsp}));

// A job called while a box of the server waits for its user begins once the box is answered: it would close
// the windows under the box, and the code that showed the box would go on with the new job's state.
TEST_F(ServerObject, JobWaitsForTheBoxOfTheWindowBeforeIt) {
  WorkDbFixture work;
  writeSmallReport(work, {QStringLiteral("A")});
  handOver(work);
  ASSERT_EQ(call(QStringLiteral("PreviewDsp")).type(), QDBusMessage::ReplyMessage);
  ScriptedWindows::setBoxOpen(true);
  QDBusPendingCall pending = send(clientBus, QStringLiteral("PageSet"));
  passedOn(clientBus);
  // The call, then the start it asks for, then a tick.
  QCoreApplication::processEvents();
  QCoreApplication::processEvents();
  QMetaObject::invokeMethod(server.get(), "mwtmrWait_Timer");
  EXPECT_EQ(ScriptedWindows::open(), ScriptedWindows::Window::Preview);
  EXPECT_EQ(pv.glngStatus, StatusBusy);
  ScriptedWindows::setBoxOpen(false);
  EXPECT_EQ(answer(pending).type(), QDBusMessage::ReplyMessage);
  EXPECT_EQ(ScriptedWindows::open(), ScriptedWindows::Window::PageSetting);
  ScriptedWindows::close(pv);
}

TEST_F(ServerObject, JobReadsItsOwnCopyOfTheWorkDatabaseUntilItsWindowCloses) {
  std::unique_ptr<WorkDbFixture> work = std::make_unique<WorkDbFixture>();
  writeSmallReport(*work, {QStringLiteral("A")});
  handOver(*work);
  ASSERT_EQ(call(QStringLiteral("PreviewDsp")).type(), QDBusMessage::ReplyMessage);
  const QString copy = server->workCopy();
  ASSERT_FALSE(copy.isEmpty());
  EXPECT_NE(copy, work->path());
  EXPECT_EQ(pv.gstrMdbFile, copy);
  // The client ends and takes its file with it; the job still reads its copy, whatever the ticks find.
  work.reset();
  QMetaObject::invokeMethod(server.get(), "mwtmrWait_Timer");
  EXPECT_TRUE(QFileInfo(copy).isFile());
  EXPECT_EQ(linesShown(pv), 1);
  ScriptedWindows::close(pv);
  QMetaObject::invokeMethod(server.get(), "mwtmrWait_Timer");
  EXPECT_FALSE(QFileInfo(copy).exists());
  EXPECT_TRUE(server->workCopy().isEmpty());
}

}  // namespace

#include "ServerObjectTest.moc"
