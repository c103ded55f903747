// The preview object served in this process, called over the session bus from a second connection as a client
// process would call it.
#include "ScriptedWindows.h"
#include "SmallReport.h"

#include "Preview/PreviewWindows.h"
#include "Preview/Server/PropertyTable.h"
#include "Preview/Server/clsPreviewServer.h"
#include "PreviewClient/PagelyBus.h"
#include "Platform/Db/DesktopDb.h"
#include "Platform/Db/Recordset.h"
#include "Platform/Ui/MessageService.h"
#include "Platform/Vb/VbError.h"
#include "TestSupport/EnvGuard.h"
#include "TestSupport/EventLogCapture.h"
#include "TestSupport/PagelyWait.h"
#include "TestSupport/ScriptedMessageService.h"
#include "TestSupport/TempDir.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QCloseEvent>
#include <QtTest/qtestspontaneevent.h>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QCoreApplication>
#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QDBusPendingCall>
#include <QDBusVariant>
#include <QDBusVirtualObject>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSignalSpy>
#include <QThread>
#include <QWidget>
#include <QWindow>

#include <unistd.h>

#include <functional>
#include <memory>
#include <optional>
#include <utility>

namespace {

using PagelyWait::waitFor;

// Counts the WiatReady signals of one sender that one client hears, as the client's preview object does: those
// for every client and those that name the client.
class TickCounter : public QObject {
  Q_OBJECT

 public:
  QString client;
  int count = 0;

 public slots:
  void tick(const QString& caller) {
    if (caller.isEmpty() || caller == client) ++count;
  }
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
    ticks.client = clientBus.baseService();
    ASSERT_TRUE(clientBus.connect(serverBus.baseService(), PagelyBus::path(), PagelyBus::interface(),
                                  QStringLiteral("WiatReady"), &ticks, SLOT(tick(QString))));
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

  // Runs the events until the window opens; false when it does not.
  static bool windowOpens(ScriptedWindows::Window window) {
    return waitFor([window] { return ScriptedWindows::open() == window; });
  }

  // A client process of its own: a bus connection under the name, whose WiatReady signals the counter hears.
  QDBusConnection otherClient(const QString& name, TickCounter& heard) {
    QDBusConnection bus = QDBusConnection::connectToBus(QDBusConnection::SessionBus, name);
    heard.client = bus.baseService();
    EXPECT_TRUE(bus.connect(serverBus.baseService(), PagelyBus::path(), PagelyBus::interface(),
                            QStringLiteral("WiatReady"), &heard, SLOT(tick(QString))));
    return bus;
  }

  // The client process ends: its connection leaves the bus.
  void endClient() {
    clientBus = QDBusConnection(QString());
    QDBusConnection::disconnectFromBus(clientName);
  }

  // A call that the server in this process answers: the reply is waited for while the events run.
  // The call sent, not waited for.
  QDBusPendingCall send(const QDBusConnection& bus, const QString& member, const QVariantList& arguments = {},
                        const QString& interface = PagelyBus::interface(), int timeout = -1) {
    QDBusMessage message =
        QDBusMessage::createMethodCall(serverBus.baseService(), PagelyBus::path(), interface, member);
    message.setArguments(arguments);
    return bus.asyncCall(message, timeout);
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
  void handOver(const WorkDbFixture& work, const QDBusConnection& bus) { handOver(work.properties(), bus); }
  void handOver(const PreviewProperties& properties, const QDBusConnection& bus) {
    for (const PropertyTable::Field& field : PropertyTable::fields()) {
      const QString name = QString::fromLatin1(field.name);
      ASSERT_EQ(set(bus, name, PropertyTable::read(properties, field)).type(), QDBusMessage::ReplyMessage)
          << field.name;
    }
  }
  void handOver(const WorkDbFixture& work) { handOver(work, clientBus); }

  QVariant get(const QDBusConnection& bus, const QString& name) {
    const QDBusMessage reply = answer(send(bus, QStringLiteral("Get"), {PagelyBus::interface(), name},
                                           QStringLiteral("org.freedesktop.DBus.Properties")));
    return qvariant_cast<QDBusVariant>(reply.arguments().value(0)).variant();
  }
  QVariant get(const QString& name) { return get(clientBus, name); }

  // WiatReady signals heard from that many ticks of the server. The server sends its signals and answers in
  // order: once a call made after the ticks is answered, every signal they raised has come.
  int ticksOn(int count) {
    // A job accepted begins from the server's events, as it does before the server's next tick.
    QCoreApplication::processEvents();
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

  set(QStringLiteral("BottomMargin"), -32768);
  EXPECT_EQ(call(QStringLiteral("PageSet")).type(), QDBusMessage::ReplyMessage);
  EXPECT_TRUE(windowOpens(ScriptedWindows::Window::PageSetting));
  ScriptedWindows::close(pv);
}

TEST_F(ServerObject, WiatReadyFollowsOnlyTheEndOfTheWindow) {
  WorkDbFixture work;
  writeSmallReport(work, {QStringLiteral("A")});
  handOver(work);
  set(QStringLiteral("Zoom"), QVariant::fromValue(qint16(0)));
  for (const QString& method : {QStringLiteral("PageSet"), QStringLiteral("PreviewDsp")}) {
    ASSERT_EQ(call(method).type(), QDBusMessage::ReplyMessage);
    EXPECT_EQ(ticksOn(3), 0) << method.toStdString();
    EXPECT_EQ(pv.glngStatus, StatusBusy);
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
  ASSERT_TRUE(windowOpens(ScriptedWindows::Window::PageSetting));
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

// A preview handed over with no work database the server can read: the server says so once, shows nothing and
// is idle again, ready for the next report.
TEST_F(ServerObject, PreviewWithoutUsableWorkDatabaseEndsAtItsMessage) {
  struct Case {
    const char* name;
    // What the client's properties point at, given a complete report in a folder of the test.
    std::function<QString(WorkDbFixture&)> mdbFile;
  };
  const Case cases[] = {
      {"no path", [](WorkDbFixture&) { return QString(); }},
      {"missing file", [](WorkDbFixture& work) { return work.path() + QStringLiteral(".gone"); }},
      {"no parameter table",
       [](WorkDbFixture& work) {
         work.execute(QStringLiteral("DROP TABLE WK_PRE_PARA"));
         return work.path();
       }},
  };
  for (const Case& c : cases) {
    const EventLogCapture log;
    const ScriptedMessageService boxes;
    WorkDbFixture broken;
    writeSmallReport(broken, {QStringLiteral("A")});
    handOver(broken);
    set(QStringLiteral("MdbFile"), c.mdbFile(broken));
    ASSERT_EQ(call(QStringLiteral("PreviewDsp")).type(), QDBusMessage::ReplyMessage) << c.name;
    EXPECT_GE(ticksOn(1), 1) << c.name;
    EXPECT_EQ(boxes.texts(), QStringList{QStringLiteral("参照データが正しく設定されていません。")}) << c.name;
    EXPECT_EQ(log.texts(), QStringList()) << c.name;
    EXPECT_EQ(ScriptedWindows::open(), ScriptedWindows::Window::None) << c.name;
    EXPECT_EQ(pv.glngStatus, StatusIdle) << c.name;

    WorkDbFixture good;
    writeSmallReport(good, {QStringLiteral("B"), QStringLiteral("C")});
    handOver(good);
    ASSERT_EQ(call(QStringLiteral("PreviewDsp")).type(), QDBusMessage::ReplyMessage) << c.name;
    ASSERT_TRUE(windowOpens(ScriptedWindows::Window::Preview)) << c.name;
    EXPECT_EQ(linesShown(pv), 2) << c.name;
    EXPECT_EQ(boxes.texts().size(), 1) << c.name;
    ScriptedWindows::close(pv);
  }
}

// The server's boxes while its client goes on: each box records its text, and while it waits the server ticks and
// the client answers the WiatReady it hears with KillTimer, as a screen does.
class BoxWhileClientGoesOn : public Ui::MessageService {
 public:
  explicit BoxWhileClientGoesOn(std::function<void()> meanwhile)
      : m_previous(&Ui::messageService()), m_meanwhile(std::move(meanwhile)) {
    Ui::setMessageService(this);
  }
  ~BoxWhileClientGoesOn() override { Ui::setMessageService(m_previous); }
  BoxWhileClientGoesOn(const BoxWhileClientGoesOn&) = delete;
  BoxWhileClientGoesOn& operator=(const BoxWhileClientGoesOn&) = delete;

  int show(const Ui::MessageRequest& request, QWidget*) override {
    texts << request.text;
    m_meanwhile();
    return Ui::defaultAnswer(request);
  }
  QString chooseFile(const Ui::FileDialogRequest&, QWidget*) override { return {}; }

  QStringList texts;

 private:
  Ui::MessageService* m_previous;
  std::function<void()> m_meanwhile;
};

// An error while a preview's report is laid out: its box, the caller hears the end of its job (and stops the
// signal while the box waits), and no preview comes, least of all one of the report laid out before.
TEST_F(ServerObject, ErrorWhileAPreviewIsLaidOutShowsItsBoxAndNoPreview) {
  struct Case {
    const char* name;
    // A report was laid out and shown before.
    bool reportBefore;
    std::function<void(WorkDbFixture&)> spoil;
    QString box;
  };
  const Case cases[] = {
      {"a font size without metrics, before any other report", false,
       [this](WorkDbFixture&) { set(QStringLiteral("FontSize"), QVariant::fromValue(qint16(9))); },
       QStringLiteral("実行時エラー：11\r\n\r\n0 で除算しました。")},
      {"no first parameter row", true,
       [](WorkDbFixture& work) { work.execute(QStringLiteral("DELETE FROM WK_PRE_PARA WHERE SEQ=1")); },
       QStringLiteral("実行時エラー：3021\r\n\r\nカレント レコードがありません。")},
  };
  for (const Case& c : cases) {
    if (c.reportBefore) {
      WorkDbFixture before;
      writeSmallReport(before, {QStringLiteral("A")});
      handOver(before);
      ASSERT_EQ(call(QStringLiteral("PreviewDsp")).type(), QDBusMessage::ReplyMessage) << c.name;
      ASSERT_TRUE(windowOpens(ScriptedWindows::Window::Preview)) << c.name;
      ScriptedWindows::close(pv);
    }
    const EventLogCapture log;
    int heard = 0;
    BoxWhileClientGoesOn boxes([&] {
      heard += ticksOn(1);
      call(QStringLiteral("KillTimer"));
    });
    WorkDbFixture work;
    writeSmallReport(work, {QStringLiteral("B"), QStringLiteral("C")});
    handOver(work);
    c.spoil(work);
    ASSERT_EQ(call(QStringLiteral("PreviewDsp")).type(), QDBusMessage::ReplyMessage) << c.name;
    EXPECT_TRUE(waitFor([&] { return !boxes.texts.isEmpty(); })) << c.name;
    PagelyWait::runEvents(300);
    EXPECT_EQ(boxes.texts, QStringList{c.box}) << c.name;
    EXPECT_EQ(log.texts().size(), 1) << c.name;
    EXPECT_GE(heard, 1) << c.name;
    EXPECT_EQ(ScriptedWindows::open(), ScriptedWindows::Window::None) << c.name;
    set(QStringLiteral("FontSize"), QVariant::fromValue(qint16(10)));
  }
}

// A print refused for its PDF folder names the folder and why in its box and the log, not the number alone.
TEST_F(ServerObject, APrintRefusedForItsPdfFolderNamesTheFolderAndWhy) {
  TempDir folder;
  const QString file = QDir(folder.path()).filePath(QStringLiteral("not-a-folder"));
  QFile planted(file);
  ASSERT_TRUE(planted.open(QIODevice::WriteOnly));
  planted.close();
  const QString pdfFolder = file + QStringLiteral("/pdf");
  const EnvGuard pdfDir("ROMO_PDF_DIR", pdfFolder.toLocal8Bit());
  const EventLogCapture log;
  BoxWhileClientGoesOn boxes([this] { call(QStringLiteral("KillTimer")); });
  WorkDbFixture work;
  writeSmallReport(work, {QStringLiteral("A")});
  handOver(work);
  ASSERT_EQ(call(QStringLiteral("PreviewPrint")).type(), QDBusMessage::ReplyMessage);
  ASSERT_TRUE(waitFor([&] { return !boxes.texts.isEmpty(); }));
  const QString why = pdfFolder + QStringLiteral(" は、途中にフォルダでないものがあります。");
  EXPECT_TRUE(boxes.texts.front().contains(why)) << boxes.texts.front().toStdString();
  const QString logged = log.texts().join(u'\n');
  EXPECT_TRUE(logged.contains(QStringLiteral("clsPreview  PreviewPrint")) && logged.contains(why))
      << logged.toStdString();
  EXPECT_EQ(pv.glngStatus, StatusIdle);
}

// A job waited behind another caller's page settings dialog. Once the user has cancelled it, the job begins from
// the server's own tick and fails with a box: while the box waits for its answer the ticks go on, and the earlier
// caller hears the end of its job meanwhile.
TEST_F(ServerObject, EarlierCallerHearsItsEndWhileTheJobThatWaitedShowsABox) {
  WorkDbFixture earlierWork;
  writeSmallReport(earlierWork, {QStringLiteral("A")});
  WorkDbFixture work;
  writeSmallReport(work, {QStringLiteral("B")});
  work.execute(QStringLiteral("DELETE FROM WK_PRE_PARA WHERE SEQ=1"));
  const QString earlierName = clientName + QStringLiteral("-earlier");
  TickCounter earlierTicks;
  QDBusConnection earlier = otherClient(earlierName, earlierTicks);
  handOver(earlierWork, earlier);
  handOver(work);
  ASSERT_EQ(answer(send(earlier, QStringLiteral("PageSet"))).type(), QDBusMessage::ReplyMessage);
  ASSERT_TRUE(windowOpens(ScriptedWindows::Window::PageSetting));
  ASSERT_EQ(answer(send(earlier, QStringLiteral("KillTimer"))).type(), QDBusMessage::ReplyMessage);
  ASSERT_EQ(call(QStringLiteral("PreviewDsp")).type(), QDBusMessage::ReplyMessage);

  int heardWhileTheBoxWaits = 0;
  BoxWhileClientGoesOn boxes([&] {
    earlierTicks.count = 0;
    PagelyWait::runEvents(1300);
    heardWhileTheBoxWaits = earlierTicks.count;
  });
  ScriptedWindows::close(pv);
  EXPECT_TRUE(waitFor([&] { return !boxes.texts.isEmpty(); }));
  EXPECT_GE(heardWhileTheBoxWaits, 1);
  earlier = QDBusConnection(QString());
  QDBusConnection::disconnectFromBus(earlierName);
}

enum class Job { PreviewDsp, PageSet };

QString memberOf(Job job) { return job == Job::PreviewDsp ? QStringLiteral("PreviewDsp") : QStringLiteral("PageSet"); }

ScriptedWindows::Window windowOf(Job job) {
  return job == Job::PreviewDsp ? ScriptedWindows::Window::Preview : ScriptedWindows::Window::PageSetting;
}

// Two clients hand reports over, and the server takes both job calls in one turn of its events: the first is
// accepted, and the second refused at once, since only one report is shown at a time.
class JobsInOneTurn : public ServerObject, public ::testing::WithParamInterface<std::pair<Job, Job>> {};

TEST_P(JobsInOneTurn, OnlyTheFirstIsShownAndTheLaterCallerIsRefused) {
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

  EXPECT_EQ(firstAnswer.type(), QDBusMessage::ReplyMessage) << firstAnswer.errorMessage().toStdString();
  EXPECT_EQ(secondAnswer.errorName(), PagelyBus::errorName(Vb::ErrCallRejected));
  EXPECT_TRUE(windowOpens(windowOf(firstJob)));
  EXPECT_EQ(linesShown(pv), 2);
  EXPECT_EQ(boxes.texts(), QStringList());
  // The refused job's report is not read later either.
  for (int tick = 0; tick < 3; ++tick) QMetaObject::invokeMethod(server.get(), "mwtmrWait_Timer");
  EXPECT_EQ(linesShown(pv), 2);
  ScriptedWindows::close(pv);
  other = QDBusConnection(QString());
  QDBusConnection::disconnectFromBus(otherName);
}

INSTANTIATE_TEST_SUITE_P(Pairs, JobsInOneTurn,
                         ::testing::Values(std::pair{Job::PreviewDsp, Job::PageSet},
                                           std::pair{Job::PageSet, Job::PageSet},
                                           std::pair{Job::PageSet, Job::PreviewDsp}));

// What the server is doing when a job's call comes: nothing, showing the preview of an earlier job, waiting in a
// box, showing the page settings dialog of an earlier job, the print dialog over its preview (a dialog stands in
// for it), or printing an earlier job.
enum class ServerState { Idle, PreviewOpen, BoxOpen, PageSettingOpen, PrintDialogOpen, PrintUnderWay };
// A batch run ends as soon as it has its answer; a screen stays and waits for WiatReady.
enum class Caller { Batch, Screen };

struct BusyCase {
  ServerState state;
  Caller caller;
  // The server's box is answered only after the caller's time for an answer has passed.
  bool answeredLate;
};

std::string caseName(const ::testing::TestParamInfo<BusyCase>& info) {
  static const char* const states[] = {"Idle",           "PreviewOpen",     "BoxOpen",
                                       "PageSettingOpen", "PrintDialogOpen", "PrintUnderWay"};
  return std::string(states[static_cast<int>(info.param.state)]) +
         (info.param.caller == Caller::Batch ? "Batch" : "Screen") + (info.param.answeredLate ? "Late" : "Soon");
}

// Customers enough for several printed pages.
QStringList manyCustomers() {
  QStringList customers;
  for (int i = 1; i <= 200; ++i) customers << QStringLiteral("C%1").arg(i, 3, 10, QLatin1Char('0'));
  return customers;
}

// A job's call is answered at once whatever the server is doing, a print included: the caller never waits for a
// box, a dialog or a print that it cannot see. The job replaces a preview window that only shows its report and
// waits for every window the user works in; it begins even when its caller has ended. A caller refused meanwhile
// never has its job begun, a waiting screen hears WiatReady only once its own job has ended, and the caller of the
// earlier job reads back the settings of its own job, not those of the later one.
class JobWhileBusy : public ServerObject, public ::testing::WithParamInterface<BusyCase> {};

TEST_P(JobWhileBusy, CallIsAnsweredAtOnceAndTheJobBeginsWhenTheUserIsDone) {
  const auto [state, caller, answeredLate] = GetParam();
  // How long the caller waits for its answer before it reports the call as failed.
  constexpr int CallerTimeout = 400;
  const bool waits = state == ServerState::BoxOpen || state == ServerState::PageSettingOpen ||
                     state == ServerState::PrintDialogOpen;
  const bool earlierJob = state != ServerState::Idle && state != ServerState::BoxOpen;
  TempDir pdfFolder;
  const EnvGuard pdfDir("ROMO_PDF_DIR", pdfFolder.path().toLocal8Bit());
  WorkDbFixture earlierWork;
  writeSmallReport(earlierWork, manyCustomers());
  PreviewProperties earlierSettings = earlierWork.properties();
  earlierSettings.ORIENTATION = 2;
  earlierSettings.TopMargin = 20;
  WorkDbFixture work;
  writeSmallReport(work, {QStringLiteral("B"), QStringLiteral("C")});
  PreviewProperties laterSettings = work.properties();
  laterSettings.ORIENTATION = 1;
  laterSettings.TopMargin = 30;
  WorkDbFixture refusedWork;
  writeSmallReport(refusedWork, {QStringLiteral("D"), QStringLiteral("E"), QStringLiteral("F")});
  const QString earlierName = clientName + QStringLiteral("-earlier");
  const QString refusedName = clientName + QStringLiteral("-refused");
  QDBusConnection earlier = QDBusConnection::connectToBus(QDBusConnection::SessionBus, earlierName);
  QDBusConnection refused = QDBusConnection::connectToBus(QDBusConnection::SessionBus, refusedName);
  handOver(laterSettings, clientBus);
  handOver(refusedWork, refused);
  if (earlierJob) handOver(earlierSettings, earlier);
  switch (state) {
    case ServerState::PreviewOpen:
    case ServerState::PrintDialogOpen:
      ASSERT_EQ(answer(send(earlier, QStringLiteral("PreviewDsp"))).type(), QDBusMessage::ReplyMessage);
      ASSERT_TRUE(windowOpens(ScriptedWindows::Window::Preview));
      break;
    case ServerState::PageSettingOpen:
      ASSERT_EQ(answer(send(earlier, QStringLiteral("PageSet"))).type(), QDBusMessage::ReplyMessage);
      ASSERT_TRUE(windowOpens(ScriptedWindows::Window::PageSetting));
      break;
    default:
      break;
  }
  // A box of a job (the layout warning before a preview), or the print dialog over the preview.
  if (state == ServerState::BoxOpen || state == ServerState::PrintDialogOpen) {
    pv.glngStatus = StatusBusy;
    ScriptedWindows::setBoxOpen(true);
  }

  QDBusMessage reply;
  if (state == ServerState::PrintUnderWay) {
    // The call comes once the first page is printed; the server answers it between two pages. The window
    // manager's close of a window comes at the same moment, and is refused until the print has ended.
    const std::function<void(qint32, qint32)> serverPause = pv.PagePrinted;
    std::optional<QDBusPendingCall> pending;
    int pagesPrinted = 0;
    int answeredAfter = 0;
    QWidget window;
    window.show();
    pv.PagePrinted = [&](qint32 printed, qint32 toPrint) {
      if (!pending) {
        pending = send(clientBus, QStringLiteral("PageSet"), {}, PagelyBus::interface(), CallerTimeout);
        passedOn(clientBus);
        // The window manager's close, as its close box sends it.
      auto* close = new QCloseEvent;
      QSpontaneKeyEvent::setSpontaneous(close);
      QCoreApplication::postEvent(window.windowHandle(), close);
      }
      if (serverPause) serverPause(printed, toPrint);
      ++pagesPrinted;
      if (answeredAfter == 0 && pending->isFinished()) answeredAfter = pagesPrinted;
    };
    ASSERT_EQ(answer(send(earlier, QStringLiteral("PreviewPrint"))).type(), QDBusMessage::ReplyMessage);
    ASSERT_TRUE(waitFor([&] { return pending && pending->isFinished(); }));
    pv.PagePrinted = serverPause;
    reply = pending->reply();
    EXPECT_GT(answeredAfter, 0) << "answered only after the print of " << pagesPrinted << " pages";
    EXPECT_GT(pagesPrinted, 2);
    EXPECT_TRUE(window.isVisible());
  } else {
    reply = answer(send(clientBus, QStringLiteral("PageSet"), {}, PagelyBus::interface(), CallerTimeout));
  }
  ASSERT_EQ(reply.type(), QDBusMessage::ReplyMessage) << reply.errorMessage().toStdString();
  if (waits) {
    // Another caller while the job waits is refused at once.
    const QDBusMessage refusal = answer(send(refused, QStringLiteral("PreviewDsp"), {}, PagelyBus::interface(),
                                             CallerTimeout));
    EXPECT_EQ(refusal.errorName(), PagelyBus::errorName(Vb::ErrCallRejected));
  }
  if (caller == Caller::Batch) endClient();
  if (answeredLate) PagelyWait::runEvents(CallerTimeout + 200);
  if (caller == Caller::Screen) {
    EXPECT_EQ(ticksOn(2), 0);
  }
  if (waits) {
    // Nothing of the job begins while the user works in the window: the window stays as it was.
    const ScriptedWindows::Window before = state == ServerState::BoxOpen           ? ScriptedWindows::Window::None
                                           : state == ServerState::PageSettingOpen ? ScriptedWindows::Window::PageSetting
                                                                                   : ScriptedWindows::Window::Preview;
    EXPECT_EQ(ScriptedWindows::open(), before);
    if (state == ServerState::PageSettingOpen) {
      ScriptedWindows::close(pv);
    } else {
      ScriptedWindows::setBoxOpen(false);
      if (state == ServerState::BoxOpen) pv.glngStatus = StatusIdle;
    }
    QMetaObject::invokeMethod(server.get(), "mwtmrWait_Timer");
    if (state == ServerState::PrintDialogOpen) {
      // The preview that the print dialog stood over is the user's until closed.
      EXPECT_EQ(ScriptedWindows::open(), ScriptedWindows::Window::Preview);
      ScriptedWindows::close(pv);
      QMetaObject::invokeMethod(server.get(), "mwtmrWait_Timer");
    }
  }
  ASSERT_TRUE(windowOpens(ScriptedWindows::Window::PageSetting));
  EXPECT_EQ(linesShown(pv), 2);
  if (caller == Caller::Screen) {
    EXPECT_EQ(ticksOn(2), 0);
    ScriptedWindows::close(pv);
    EXPECT_GE(ticksOn(1), 1);
  } else {
    ScriptedWindows::close(pv);
  }
  if (earlierJob) {
    ASSERT_EQ(answer(send(earlier, QStringLiteral("Reset_Propaty"))).type(), QDBusMessage::ReplyMessage);
    EXPECT_EQ(get(earlier, QStringLiteral("ORIENTATION")), QVariant::fromValue(qint16(2)));
    EXPECT_EQ(get(earlier, QStringLiteral("TopMargin")), QVariant::fromValue(qint16(20)));
  }
  // The refused caller's report is never shown.
  for (int tick = 0; tick < 3; ++tick) QMetaObject::invokeMethod(server.get(), "mwtmrWait_Timer");
  EXPECT_EQ(ScriptedWindows::open(), ScriptedWindows::Window::None);
  earlier = QDBusConnection(QString());
  refused = QDBusConnection(QString());
  QDBusConnection::disconnectFromBus(earlierName);
  QDBusConnection::disconnectFromBus(refusedName);
}

INSTANTIATE_TEST_SUITE_P(
    States, JobWhileBusy,
    ::testing::Values(BusyCase{ServerState::Idle, Caller::Batch, false},
                      BusyCase{ServerState::Idle, Caller::Screen, false},
                      BusyCase{ServerState::PreviewOpen, Caller::Batch, false},
                      BusyCase{ServerState::PreviewOpen, Caller::Screen, false},
                      BusyCase{ServerState::BoxOpen, Caller::Batch, false},
                      BusyCase{ServerState::BoxOpen, Caller::Batch, true},
                      BusyCase{ServerState::BoxOpen, Caller::Screen, false},
                      BusyCase{ServerState::BoxOpen, Caller::Screen, true},
                      BusyCase{ServerState::PageSettingOpen, Caller::Batch, true},
                      BusyCase{ServerState::PageSettingOpen, Caller::Screen, false},
                      BusyCase{ServerState::PrintDialogOpen, Caller::Batch, true},
                      BusyCase{ServerState::PrintDialogOpen, Caller::Screen, false},
                      BusyCase{ServerState::PrintDialogOpen, Caller::Screen, true},
                      BusyCase{ServerState::PrintUnderWay, Caller::Batch, false},
                      BusyCase{ServerState::PrintUnderWay, Caller::Screen, false}),
    caseName);

// What the user does next in the window that a job of another caller waited behind.
enum class NextStep {
  // ﾌﾟﾚﾋﾞｭｰ in the page settings dialog: the preview takes the dialog's place.
  PreviewFromPageSetting,
  // ｷｬﾝｾﾙ in the page settings dialog: no window is left.
  CancelPageSetting,
  // OK in the preview's page settings dialog: the preview shows again, laid out anew.
  OkInViewerPageSetting,
  // 印刷 in the preview's print dialog: the print ends the job, and the preview stays.
  PrintFromPrintDialog,
};

struct NextCase {
  NextStep step;
  Caller caller;
};

std::string nextCaseName(const ::testing::TestParamInfo<NextCase>& info) {
  static const char* const steps[] = {"PreviewFromPageSetting", "CancelPageSetting", "OkInViewerPageSetting",
                                      "PrintFromPrintDialog"};
  return std::string(steps[static_cast<int>(info.param.step)]) +
         (info.param.caller == Caller::Batch ? "Batch" : "Screen");
}

// A screen's job holds the server, another caller's job waits behind the window the user works in, and the user
// goes on. The window the user goes on to stays until closed: the job that waited begins only once no window of
// the server is left. Each caller hears the end of its own job at the moment it ends, whatever the other job
// does, and a caller whose job has not ended hears nothing.
class JobThatWaited : public ServerObject, public ::testing::WithParamInterface<NextCase> {};

TEST_P(JobThatWaited, WindowTheUserGoesOnToStaysAndEachCallerHearsItsOwnEnd) {
  const auto [step, caller] = GetParam();
  WorkDbFixture earlierWork;
  writeSmallReport(earlierWork, {QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("C")});
  WorkDbFixture work;
  writeSmallReport(work, {QStringLiteral("D"), QStringLiteral("E")});
  const QString earlierName = clientName + QStringLiteral("-earlier");
  TickCounter earlierTicks;
  QDBusConnection earlier = otherClient(earlierName, earlierTicks);
  handOver(earlierWork, earlier);
  handOver(work, clientBus);
  // The WiatReady signals that the earlier caller and the later one hear from one tick.
  const auto tick = [&] {
    earlierTicks.count = 0;
    ticks.count = 0;
    QMetaObject::invokeMethod(server.get(), "mwtmrWait_Timer");
    get(earlier, QStringLiteral("Zoom"));
    if (caller == Caller::Screen) get(QStringLiteral("Zoom"));
    QCoreApplication::processEvents();
    return std::pair{earlierTicks.count, ticks.count};
  };
  const auto killTimer = [&](const QDBusConnection& bus) {
    ASSERT_EQ(answer(send(bus, QStringLiteral("KillTimer"))).type(), QDBusMessage::ReplyMessage);
  };

  const bool fromPageSetting = step == NextStep::PreviewFromPageSetting || step == NextStep::CancelPageSetting;
  ASSERT_EQ(answer(send(earlier, fromPageSetting ? QStringLiteral("PageSet") : QStringLiteral("PreviewDsp"))).type(),
            QDBusMessage::ReplyMessage);
  ASSERT_TRUE(windowOpens(fromPageSetting ? ScriptedWindows::Window::PageSetting : ScriptedWindows::Window::Preview));
  killTimer(earlier);
  if (step == NextStep::OkInViewerPageSetting) PreviewWindows::showViewerPageSetting(pv);
  if (step == NextStep::PrintFromPrintDialog) ScriptedWindows::setBoxOpen(true);
  ASSERT_EQ(call(QStringLiteral("PageSet")).type(), QDBusMessage::ReplyMessage);
  // The signals that name the batch run once it has gone: nobody hears them.
  TickCounter goneTicks;
  goneTicks.client = clientBus.baseService();
  if (caller == Caller::Batch) {
    ASSERT_TRUE(earlier.connect(serverBus.baseService(), PagelyBus::path(), PagelyBus::interface(),
                                QStringLiteral("WiatReady"), &goneTicks, SLOT(tick(QString))));
    endClient();
  }
  EXPECT_EQ(tick(), std::pair(0, 0));

  switch (step) {
    case NextStep::PreviewFromPageSetting:
      PreviewWindows::showPreview(pv, PreviewWindows::Keyboard::Take);
      break;
    case NextStep::CancelPageSetting:
      ScriptedWindows::close(pv);
      break;
    case NextStep::OkInViewerPageSetting:
      PreviewWindows::showPageView(pv);
      break;
    case NextStep::PrintFromPrintDialog:
      pv.glngStatus = StatusIdle;
      ScriptedWindows::setBoxOpen(false);
      break;
  }
  const auto [earlierHeard, laterHeard] = tick();
  EXPECT_EQ(laterHeard, 0);
  if (step == NextStep::CancelPageSetting) {
    EXPECT_GE(earlierHeard, 1) << "the dialog closed without a preview ends the job";
  } else {
    const bool printed = step == NextStep::PrintFromPrintDialog;
    EXPECT_EQ(earlierHeard >= 1, printed) << "a print ends the job; a preview shown does not";
    if (printed) killTimer(earlier);
    for (int i = 0; i < 3; ++i) {
      EXPECT_EQ(tick(), std::pair(0, 0));
    }
    EXPECT_EQ(ScriptedWindows::open(), ScriptedWindows::Window::Preview);
    EXPECT_EQ(linesShown(pv), 3);
    // The user closes the preview.
    ScriptedWindows::close(pv);
    const auto [earlierAtClose, laterAtClose] = tick();
    EXPECT_EQ(earlierAtClose >= 1, !printed);
    EXPECT_EQ(laterAtClose, 0);
  }
  killTimer(earlier);
  ASSERT_TRUE(windowOpens(ScriptedWindows::Window::PageSetting));
  EXPECT_EQ(linesShown(pv), 2);
  EXPECT_EQ(tick(), std::pair(0, 0));
  ScriptedWindows::close(pv);
  if (caller == Caller::Screen) {
    EXPECT_GE(tick().second, 1);
  } else {
    // Once the earlier caller has heard the end of the batch run's job, no signal names the run that has gone.
    tick();
    killTimer(earlier);
    goneTicks.count = 0;
    tick();
    tick();
    EXPECT_EQ(goneTicks.count, 0);
  }
  earlier = QDBusConnection(QString());
  QDBusConnection::disconnectFromBus(earlierName);
}

INSTANTIATE_TEST_SUITE_P(Steps, JobThatWaited,
                         ::testing::Values(NextCase{NextStep::PreviewFromPageSetting, Caller::Screen},
                                           NextCase{NextStep::PreviewFromPageSetting, Caller::Batch},
                                           NextCase{NextStep::CancelPageSetting, Caller::Screen},
                                           NextCase{NextStep::CancelPageSetting, Caller::Batch},
                                           NextCase{NextStep::OkInViewerPageSetting, Caller::Screen},
                                           NextCase{NextStep::OkInViewerPageSetting, Caller::Batch},
                                           NextCase{NextStep::PrintFromPrintDialog, Caller::Screen},
                                           NextCase{NextStep::PrintFromPrintDialog, Caller::Batch}),
                         nextCaseName);

// What the user does in the server's windows while a print draws its pages (a click on a button, a key typed, a
// close) is dropped: neither carried out then nor once the print has ended. The windows stay as they were, the
// print gives its one file, and meanwhile the windows show that the server prints, and the page it is at.
TEST_F(ServerObject, InputDuringAPrintIsDroppedWhileTheWindowsShowThePrint) {
  TempDir pdfFolder;
  const EnvGuard pdfDir("ROMO_PDF_DIR", pdfFolder.path().toLocal8Bit());
  WorkDbFixture work;
  writeSmallReport(work, manyCustomers());
  handOver(work);
  QWidget window;
  window.setWindowTitle(QStringLiteral("印刷プレビュー"));
  auto* next = new QPushButton(QStringLiteral(">"), &window);
  auto* pageBox = new QLineEdit(&window);
  auto* row = new QHBoxLayout(&window);
  row->addWidget(next);
  row->addWidget(pageBox);
  int clicks = 0;
  QObject::connect(next, &QPushButton::clicked, [&] { ++clicks; });
  window.show();
  QApplication::setActiveWindow(&window);
  pageBox->setFocus();

  const std::function<void(qint32, qint32)> serverPause = pv.PagePrinted;
  int pages = 0;
  QStringList titles;
  bool busyPointer = true;
  pv.PagePrinted = [&](qint32 printed, qint32 toPrint) {
    if (pages == 0) {
      const QPointF centre = QRectF(next->rect()).center();
      const QPointF global = next->mapToGlobal(centre);
      for (const QEvent::Type type : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease}) {
        QCoreApplication::postEvent(next, new QMouseEvent(type, centre, global, Qt::LeftButton, Qt::LeftButton,
                                                          Qt::NoModifier));
      }
      for (const QEvent::Type type : {QEvent::KeyPress, QEvent::KeyRelease}) {
        QCoreApplication::postEvent(pageBox, new QKeyEvent(type, Qt::Key_9, Qt::NoModifier, QStringLiteral("9")));
      }
      // The window manager's close, as its close box sends it.
      auto* close = new QCloseEvent;
      QSpontaneKeyEvent::setSpontaneous(close);
      QCoreApplication::postEvent(window.windowHandle(), close);
    }
    serverPause(printed, toPrint);
    ++pages;
    titles << window.windowTitle();
    const QCursor* pointer = QApplication::overrideCursor();
    busyPointer = busyPointer && pointer && pointer->shape() == Qt::WaitCursor;
  };
  ASSERT_EQ(call(QStringLiteral("PreviewPrint")).type(), QDBusMessage::ReplyMessage);
  ASSERT_TRUE(waitFor([&] { return pages > 0 && pv.glngStatus == StatusIdle; }));
  pv.PagePrinted = serverPause;
  PagelyWait::runEvents(300);

  EXPECT_GT(pages, 2);
  EXPECT_EQ(clicks, 0);
  EXPECT_EQ(pageBox->text(), QString());
  EXPECT_TRUE(window.isVisible());
  EXPECT_EQ(QDir(pdfFolder.path()).entryList({QStringLiteral("*.pdf")}, QDir::Files).size(), 1);
  EXPECT_TRUE(busyPointer);
  EXPECT_EQ(titles.value(1), QStringLiteral("印刷プレビュー  印刷中 2 / %1 ページ").arg(pv.glngPageCnt));
  EXPECT_EQ(window.windowTitle(), QStringLiteral("印刷プレビュー"));
  EXPECT_EQ(QApplication::overrideCursor(), nullptr);
}

// A print of a range counts, in the titles of the windows, the pages it puts on paper, not the whole report.
TEST_F(ServerObject, APrintOfARangeCountsItsOwnPagesInTheTitles) {
  TempDir pdfFolder;
  const EnvGuard pdfDir("ROMO_PDF_DIR", pdfFolder.path().toLocal8Bit());
  WorkDbFixture work;
  writeSmallReport(work, manyCustomers());
  PreviewProperties range = work.properties();
  range.PrnRang = 1;
  range.StPage = 2;
  range.EnPage = 3;
  range.PrnCopies = 1;
  handOver(range, clientBus);
  QWidget window;
  window.setWindowTitle(QStringLiteral("印刷プレビュー"));
  window.show();

  const std::function<void(qint32, qint32)> serverPause = pv.PagePrinted;
  QStringList titles;
  pv.PagePrinted = [&](qint32 printed, qint32 toPrint) {
    serverPause(printed, toPrint);
    titles << window.windowTitle();
  };
  ASSERT_EQ(call(QStringLiteral("PreviewPrint")).type(), QDBusMessage::ReplyMessage);
  ASSERT_TRUE(waitFor([&] { return !titles.isEmpty() && pv.glngStatus == StatusIdle; }));
  pv.PagePrinted = serverPause;

  EXPECT_GT(pv.glngPageCnt, 2);
  EXPECT_EQ(titles, (QStringList{QStringLiteral("印刷プレビュー  印刷中 1 / 2 ページ"),
                                 QStringLiteral("印刷プレビュー  印刷中 2 / 2 ページ")}));
}

TEST_F(ServerObject, JobReadsItsOwnCopyOfTheWorkDatabaseUntilItsWindowCloses) {
  std::unique_ptr<WorkDbFixture> work = std::make_unique<WorkDbFixture>();
  writeSmallReport(*work, {QStringLiteral("A")});
  const QString original = work->path();
  handOver(*work);
  ASSERT_EQ(call(QStringLiteral("PreviewDsp")).type(), QDBusMessage::ReplyMessage);
  // The client ends with its answer and takes its file with it, before its job begins: the copy was taken as the
  // call was answered.
  work.reset();
  endClient();
  ASSERT_TRUE(windowOpens(ScriptedWindows::Window::Preview));
  const QString copy = server->workCopy();
  ASSERT_FALSE(copy.isEmpty());
  EXPECT_NE(copy, original);
  EXPECT_EQ(pv.gstrMdbFile, copy);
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
