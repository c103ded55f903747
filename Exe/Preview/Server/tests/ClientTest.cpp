// The preview object of a client against the server program, which the client starts from its own folder (the
// server program of these tests, with scripted windows).
#include "HandOver.h"
#include "SmallReport.h"

#include "PreviewClient/PagelyBus.h"
#include "PreviewClient/clsPreview.h"
#include "Platform/Vb/VbError.h"
#include "TestSupport/EnvGuard.h"
#include "TestSupport/PagelyWait.h"
#include "TestSupport/TempDir.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusError>
#include <QDBusMessage>
#include <QDBusVariant>
#include <QDBusVirtualObject>
#include <QFile>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QThread>

#include <memory>
#include <optional>
#include <utility>

namespace {

using PagelyWait::serverOnBus;
using PagelyWait::waitFor;

int signalsDuring(QSignalSpy& spy, int milliseconds) {
  spy.clear();
  PagelyWait::runEvents(milliseconds);
  return static_cast<int>(spy.count());
}

// A server that gives up its name as it answers the first call it gets, and refuses that call, as the server
// does when it ends at the moment a new client calls. It answers from a thread of its own, while the client waits.
class LeavingServer : public QDBusVirtualObject {
 public:
  explicit LeavingServer(const QDBusConnection& bus) : m_bus(bus) {}
  QString introspect(const QString&) const override { return {}; }
  bool handleMessage(const QDBusMessage& message, const QDBusConnection& connection) override {
    m_bus.unregisterService(PagelyBus::service());
    connection.send(message.createErrorReply(QDBusError::UnknownObject, message.path()));
    return true;
  }

 private:
  QDBusConnection m_bus;
};

// A server that is lost during a hand-over: it answers the calls up to the last one given and gives up its name
// as it answers that one; every later call gets the error of a server that has left the bus.
class EndingServer : public QDBusVirtualObject {
 public:
  // connectionName: the bus connection it serves on, which it holds only while it answers.
  EndingServer(const QString& connectionName, int lastCall) : m_connectionName(connectionName), m_lastCall(lastCall) {}
  QString introspect(const QString&) const override { return {}; }
  bool handleMessage(const QDBusMessage& message, const QDBusConnection& connection) override {
    if (++m_calls > m_lastCall) {
      connection.send(message.createErrorReply(QDBusError::NoReply, QStringLiteral("the server has ended")));
      return true;
    }
    if (m_calls == m_lastCall) QDBusConnection(m_connectionName).unregisterService(PagelyBus::service());
    connection.send(message.createReply());
    return true;
  }

 private:
  QString m_connectionName;
  int m_lastCall;
  int m_calls = 0;
};

class Client : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_TRUE(waitFor([] { return !serverOnBus(); })) << "a server of another test runs"; }
};

TEST_F(Client, StartsTheServerHearsOnlyItsWiatReadyAndLetsItEnd) {
  auto preview = std::make_unique<clsPreview>();
  ASSERT_TRUE(serverOnBus());
  EXPECT_EQ(QDBusConnection::sessionBus().interface()->serviceOwner(PagelyBus::service()).value(),
            preview->serverName());
  QSignalSpy ready(preview.get(), &clsPreview::WiatReady);
  EXPECT_TRUE(waitFor([&] { return ready.count() >= 2; }));

  preview->KillTimer();
  // The ticks the server raised before it stopped came before its answer.
  QCoreApplication::processEvents();
  EXPECT_EQ(signalsDuring(ready, 1200), 0);
  // A WiatReady of any other sender on the bus is not the server's.
  QDBusConnection::sessionBus().send(
      QDBusMessage::createSignal(PagelyBus::path(), PagelyBus::interface(), QStringLiteral("WiatReady")));
  EXPECT_EQ(signalsDuring(ready, 500), 0);

  // Its last client gone, the stopped server with no window ends.
  preview.reset();
  EXPECT_TRUE(waitFor([] { return !serverOnBus(); }));
}

TEST_F(Client, PropertiesRoundTripAndAnOverflowFailsTheCall) {
  clsPreview preview;
  preview.KillTimer();
  preview.setZoom(120);
  preview.setStPage(100000);
  preview.setTermLine(true);
  preview.setPrinterName(QStringLiteral("PDF"));
  EXPECT_EQ(preview.Zoom(), 120);
  EXPECT_EQ(preview.StPage(), 100000);
  EXPECT_TRUE(preview.TermLine());
  EXPECT_EQ(preview.PrinterName(), QStringLiteral("PDF"));

  preview.setBottomMargin(40000);
  try {
    preview.PageSet();
    ADD_FAILURE() << "PageSet passed";
  } catch (const Vb::VbError& e) {
    EXPECT_EQ(e.number(), Vb::ErrOverflow);
  }
}

// The screen's object was made while a server was on the bus and first calls it as that server ends: the call goes
// to a server started in its place.
TEST_F(Client, FirstCallAsTheServerEndsGoesToANewServer) {
  const QString leavingName = QStringLiteral("leaving-server");
  QDBusConnection bus = QDBusConnection::connectToBus(QDBusConnection::SessionBus, leavingName);
  QThread thread;
  LeavingServer leaving(bus);
  leaving.moveToThread(&thread);
  thread.start();
  ASSERT_TRUE(bus.registerVirtualObject(PagelyBus::path(), &leaving));
  ASSERT_TRUE(bus.registerService(PagelyBus::service()));
  {
    clsPreview screen;
    EXPECT_EQ(screen.serverName(), bus.baseService());
    EXPECT_NO_THROW(screen.KillTimer());
    EXPECT_NE(screen.serverName(), bus.baseService());
    EXPECT_TRUE(serverOnBus());
  }
  bus.unregisterObject(PagelyBus::path());
  QDBusConnection::disconnectFromBus(leavingName);
  thread.quit();
  thread.wait();
  EXPECT_TRUE(waitFor([] { return !serverOnBus(); }));
}

// The server is lost as the hand-over reaches the call given (its 18 properties, then PreviewDsp): only a first
// call may go to a server started in its place; a later one fails the run with 462 and starts no server, which
// would show a report made of the later calls alone.
class LostServer : public Client, public ::testing::WithParamInterface<int> {};

TEST_P(LostServer, OnlyTheFirstCallGoesToANewServer) {
  const int lostAt = GetParam();
  TempDir script;
  const EnvGuard scriptDir("ROMO_WINDOW_SCRIPT_DIR", script.path().toUtf8());
  const QString endingName = QStringLiteral("ending-server");
  QDBusConnection bus = QDBusConnection::connectToBus(QDBusConnection::SessionBus, endingName);
  QThread thread;
  EndingServer ending(endingName, lostAt - 1);
  ending.moveToThread(&thread);
  thread.start();
  ASSERT_TRUE(bus.registerVirtualObject(PagelyBus::path(), &ending));
  ASSERT_TRUE(bus.registerService(PagelyBus::service()));
  WorkDbFixture work;
  writeSmallReport(work, {QStringLiteral("A")});
  int number = 0;
  {
    clsPreview preview;
    ASSERT_EQ(preview.serverName(), bus.baseService());
    // Lost before the first call: the server's process is gone from the bus.
    if (lostAt == 1) {
      const QString unique = bus.baseService();
      bus.unregisterObject(PagelyBus::path());
      bus = QDBusConnection(QString());
      QDBusConnection::disconnectFromBus(endingName);
      ASSERT_TRUE(waitFor([&] {
        return !QDBusConnection::sessionBus().interface()->isServiceRegistered(unique).value() && !serverOnBus();
      }));
    }
    try {
      handOver(preview, work.properties());
      preview.PreviewDsp();
    } catch (const Vb::VbError& e) {
      number = e.number();
    }
  }
  if (lostAt == 1) {
    EXPECT_EQ(number, 0);
    script.write(QStringLiteral("close"), QByteArray());
    EXPECT_TRUE(waitFor([&] { return !script.read(QStringLiteral("log")).isEmpty(); }));
    EXPECT_EQ(script.read(QStringLiteral("log")), QByteArray("preview 1\n"));
  } else {
    EXPECT_EQ(number, 462);
    EXPECT_FALSE(serverOnBus());
    bus.unregisterObject(PagelyBus::path());
    QDBusConnection::disconnectFromBus(endingName);
  }
  thread.quit();
  thread.wait();
  if (serverOnBus()) script.write(QStringLiteral("close"), QByteArray());
}

INSTANTIATE_TEST_SUITE_P(EachCall, LostServer, ::testing::Range(1, 20));

// Where the server's process is killed, as a crash would end it, in a client's hand-over.
enum class KillPoint { BeforeFirstCall, AfterFirstCall, AtJobCall, AfterAnswer };

struct KillCase {
  KillPoint point;
  // The hand-over's result: 0, or the error number of the call that failed.
  int result;
};

std::string killName(const ::testing::TestParamInfo<KillCase>& info) {
  static const char* const names[] = {"BeforeFirstCall", "AfterFirstCall", "AtJobCall", "AfterAnswer"};
  return names[static_cast<int>(info.param.point)];
}

// The server killed at a point of a hand-over: a server lost between two hand-overs is replaced at the next one,
// one lost within a hand-over fails it with 462 and no server is started for the rest of it. A screen that
// follows the server hears that it is gone, and the client's next hand-over goes to a new server and shows.
class KilledServer : public Client, public ::testing::WithParamInterface<KillCase> {
 protected:
  // The client's hand-over, the server killed at the point given; the error number, 0 when none.
  static int handOverKilledAt(clsPreview& preview, const WorkDbFixture& work, std::optional<KillPoint> point) {
    const auto killAt = [&](KillPoint here) {
      if (point == here) {
        EXPECT_TRUE(PagelyWait::killServer());
      }
    };
    try {
      killAt(KillPoint::BeforeFirstCall);
      preview.setMdbFile(work.properties().MdbFile);
      killAt(KillPoint::AfterFirstCall);
      handOver(preview, work.properties());
      killAt(KillPoint::AtJobCall);
      preview.PreviewDsp();
      killAt(KillPoint::AfterAnswer);
    } catch (const Vb::VbError& e) {
      EXPECT_EQ(e.description(), Vb::errorText(e.number()));
      EXPECT_FALSE(e.detail().isEmpty());
      // The log the user reads gets the reason in Japanese, never the bus's English sentence.
      EXPECT_FALSE(e.detail().contains(QRegularExpression(QStringLiteral("[A-Za-z]+ [A-Za-z]+"))))
          << e.detail().toStdString();
      return e.number();
    }
    return 0;
  }
};

TEST_P(KilledServer, NextHandOverGoesToANewServer) {
  const auto [point, result] = GetParam();
  TempDir script;
  const EnvGuard scriptDir("ROMO_WINDOW_SCRIPT_DIR", script.path().toUtf8());
  WorkDbFixture work;
  writeSmallReport(work, {QStringLiteral("A")});
  WorkDbFixture nextWork;
  writeSmallReport(nextWork, {QStringLiteral("B"), QStringLiteral("C")});
  clsPreview screen;
  QSignalSpy lost(&screen, &clsPreview::serverLost);
  clsPreview preview;
  ASSERT_TRUE(serverOnBus());

  EXPECT_EQ(handOverKilledAt(preview, work, point), result);
  EXPECT_TRUE(waitFor([&] { return lost.count() == 1; }));
  // A server was started only for a hand-over that went through.
  EXPECT_EQ(serverOnBus(), point == KillPoint::BeforeFirstCall);
  if (point == KillPoint::BeforeFirstCall) {
    script.write(QStringLiteral("close"), QByteArray());
    ASSERT_TRUE(waitFor([&] { return !script.read(QStringLiteral("log")).isEmpty(); }));
    EXPECT_EQ(script.read(QStringLiteral("log")), QByteArray("preview 1\n"));
    QFile::remove(script.file(QStringLiteral("log")));
  }

  EXPECT_EQ(handOverKilledAt(preview, nextWork, std::nullopt), 0);
  EXPECT_TRUE(serverOnBus());
  script.write(QStringLiteral("close"), QByteArray());
  ASSERT_TRUE(waitFor([&] { return !script.read(QStringLiteral("log")).isEmpty(); }));
  EXPECT_EQ(script.read(QStringLiteral("log")), QByteArray("preview 2\n"));
}

INSTANTIATE_TEST_SUITE_P(Points, KilledServer,
                         ::testing::Values(KillCase{KillPoint::BeforeFirstCall, 0},
                                           KillCase{KillPoint::AfterFirstCall, Vb::ErrServerUnavailable},
                                           KillCase{KillPoint::AtJobCall, Vb::ErrServerUnavailable},
                                           KillCase{KillPoint::AfterAnswer, 0}),
                         killName);

// A batch preview: the client hands over its work database, asks for the preview window and ends, taking its
// file with it; the window reads the report until the user closes it, and then the server ends.
TEST_F(Client, PreviewWindowOutlivesItsClientAndItsWorkDatabase) {
  TempDir script;
  const EnvGuard scriptDir("ROMO_WINDOW_SCRIPT_DIR", script.path().toUtf8());
  auto work = std::make_unique<WorkDbFixture>();
  writeSmallReport(*work, {QStringLiteral("A"), QStringLiteral("B")});
  {
    clsPreview preview;
    handOver(preview, work->properties());
    preview.PreviewDsp();
  }
  work.reset();
  PagelyWait::runEvents(700);
  ASSERT_TRUE(serverOnBus());

  script.write(QStringLiteral("close"), QByteArray());
  EXPECT_TRUE(waitFor([&] { return !script.read(QStringLiteral("log")).isEmpty(); }));
  EXPECT_EQ(script.read(QStringLiteral("log")), QByteArray("preview 2\n"));
  EXPECT_TRUE(waitFor([] { return !serverOnBus(); }));
}

// A batch preview and an interactive client at once: the second hears WiatReady only once the first job's window
// has closed, and its own job then reads its own report; the first window read its report to the end.
TEST_F(Client, SecondClientWaitsForTheFirstWindowToClose) {
  TempDir script;
  const EnvGuard scriptDir("ROMO_WINDOW_SCRIPT_DIR", script.path().toUtf8());
  WorkDbFixture batchWork;
  writeSmallReport(batchWork, {QStringLiteral("A"), QStringLiteral("B")});
  {
    clsPreview batch;
    handOver(batch, batchWork.properties());
    batch.PreviewDsp();
  }

  clsPreview screen;
  QSignalSpy ready(&screen, &clsPreview::WiatReady);
  EXPECT_EQ(signalsDuring(ready, 1200), 0) << "the server is busy while the batch run's window is open";

  script.write(QStringLiteral("close"), QByteArray());
  EXPECT_TRUE(waitFor([&] { return !ready.isEmpty(); }));
  EXPECT_EQ(script.read(QStringLiteral("log")), QByteArray("preview 2\n"));

  screen.KillTimer();
  WorkDbFixture screenWork;
  writeSmallReport(screenWork, {QStringLiteral("C"), QStringLiteral("D"), QStringLiteral("E")});
  QFile::remove(script.file(QStringLiteral("close")));
  handOver(screen, screenWork.properties());
  screen.PreviewDsp();
  ready.clear();
  script.write(QStringLiteral("close"), QByteArray());
  EXPECT_TRUE(waitFor([&] { return !ready.isEmpty(); }));
  EXPECT_EQ(script.read(QStringLiteral("log")), QByteArray("preview 2\npreview 3\n"));
}

// A screen of a program hands a report over through the program-wide object, and another program's job waits
// behind its page settings dialog. The screen's own object hears the end of its program's job as the dialog
// closes, while the other program's dialog is open; the end of the other program's job is not for it.
TEST_F(Client, ScreenHearsTheEndOfItsProgramsJobWhileAnotherProgramsJobRuns) {
  TempDir script;
  const EnvGuard scriptDir("ROMO_WINDOW_SCRIPT_DIR", script.path().toUtf8());
  WorkDbFixture screenWork;
  writeSmallReport(screenWork, {QStringLiteral("A"), QStringLiteral("B")});
  WorkDbFixture otherWork;
  writeSmallReport(otherWork, {QStringLiteral("C"), QStringLiteral("D"), QStringLiteral("E")});
  clsPreview program;
  clsPreview screen;
  QSignalSpy ready(&screen, &clsPreview::WiatReady);
  program.KillTimer();
  handOver(program, screenWork.properties());
  program.PageSet();

  // The other program is a bus connection of its own.
  const QString otherName = QStringLiteral("other-program");
  QDBusConnection other = QDBusConnection::connectToBus(QDBusConnection::SessionBus, otherName);
  const auto callServer = [&](const QString& interface, const QString& member, const QVariantList& arguments) {
    QDBusMessage message = QDBusMessage::createMethodCall(program.serverName(), PagelyBus::path(), interface, member);
    message.setArguments(arguments);
    return other.call(message).type();
  };
  const PreviewProperties otherProperties = otherWork.properties();
  for (const auto& [name, value] : {std::pair{"MdbFile", otherProperties.MdbFile},
                                    std::pair{"DataFile", otherProperties.DataFile},
                                    std::pair{"ParaFile", otherProperties.ParaFile},
                                    std::pair{"BreakPosFile", otherProperties.BreakPosFile},
                                    std::pair{"DataMFile", otherProperties.DataMFile},
                                    std::pair{"CndFile", otherProperties.CndFile}}) {
    ASSERT_EQ(callServer(QStringLiteral("org.freedesktop.DBus.Properties"), QStringLiteral("Set"),
                         {PagelyBus::interface(), QString::fromLatin1(name), QVariant::fromValue(QDBusVariant(value))}),
              QDBusMessage::ReplyMessage)
        << name;
  }
  ASSERT_EQ(callServer(PagelyBus::interface(), QStringLiteral("PageSet"), {}), QDBusMessage::ReplyMessage);
  EXPECT_EQ(signalsDuring(ready, 1200), 0) << "the program's dialog is open";

  script.write(QStringLiteral("close"), QByteArray());
  EXPECT_TRUE(waitFor([&] { return !ready.isEmpty(); }));
  EXPECT_EQ(script.read(QStringLiteral("log")), QByteArray("pagesetting 2\n")) << "the other dialog is still open";
  program.KillTimer();
  QCoreApplication::processEvents();
  EXPECT_EQ(signalsDuring(ready, 1200), 0) << "the other program's job is not over";

  script.write(QStringLiteral("close"), QByteArray());
  EXPECT_TRUE(waitFor(
      [&] { return script.read(QStringLiteral("log")) == QByteArray("pagesetting 2\npagesetting 3\n"); }));
  other = QDBusConnection(QString());
  QDBusConnection::disconnectFromBus(otherName);
}

}  // namespace
