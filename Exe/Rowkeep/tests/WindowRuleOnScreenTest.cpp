// The window rule under each window manager a user may run (openbox; twm, without EWMH hints; fluxbox, which gives
// each new window the focus; icewm, with its task bar), one X session each, the user typing in another program
// while windows he did not ask for open: the box at the end of a long run, a batch run's preview, and the preview
// that Rowkeep, started from a terminal, hands over after the user has turned back to that terminal. Every key he
// types reaches the window he types in; a click on the box gives it the keys, and once answered they go to its
// program's window (under icewm, by its own order, they may go back to his), which the user's next window comes in
// front of again. Windows stand where the user finds them:
// centred with their frame, the preview over the whole screen.
#include "Rowkeep/tests/RowkeepFixture.h"
#include "TestSupport/ProgramFolder.h"
#include "TestSupport/XSession.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QFile>
#include <QProcess>
#include <QProcessEnvironment>

#include <ostream>
#include <utility>

namespace WindowRuleOnScreenTest {

struct Manager {
  const char* name;
  XSession::WindowManager kind;
};

void PrintTo(const Manager& manager, std::ostream* out) { *out << manager.name; }

const QString PreviewTitle = QStringLiteral("印刷プレビュー");
const QString PageSettingTitle = QStringLiteral("ページ設定");

QString built(const QString& name) { return QCoreApplication::applicationDirPath() + QStringLiteral("/../bin/") + name; }

// What the user types into the window of the title (its caption is the title, ":" and what it holds), as he goes.
class Typing {
 public:
  Typing(const XSession& x, QString title) : m_x(x), m_title(std::move(title)) {}
  // xdotool's names of the keys, and the text they type.
  void type(const QString& keys, const QString& text) {
    m_x.keys(keys);
    m_typed += text;
  }
  // Whether every key typed so far has reached the window.
  bool allThere() const { return m_x.waitForWindow(m_title + u':' + m_typed, 10000) != 0; }
  const QString& typed() const { return m_typed; }

 private:
  const XSession& m_x;
  QString m_title;
  QString m_typed;
};

// A session bus of the test's own: the preview server of a test under another window manager, which tests run
// beside, would show this test's reports on its screen.
class OwnBus {
 public:
  OwnBus() {
    m_daemon.start(QStringLiteral("dbus-daemon"),
                   {QStringLiteral("--session"), QStringLiteral("--nofork"), QStringLiteral("--print-address=1")});
    if (m_daemon.waitForStarted() && m_daemon.waitForReadyRead(10000))
      m_address = QString::fromUtf8(m_daemon.readLine().trimmed());
  }
  ~OwnBus() {
    m_daemon.kill();
    m_daemon.waitForFinished();
  }
  OwnBus(const OwnBus&) = delete;
  OwnBus& operator=(const OwnBus&) = delete;

  const QString& address() const { return m_address; }
  QProcessEnvironment on(QProcessEnvironment environment) const {
    environment.insert(QStringLiteral("DBUS_SESSION_BUS_ADDRESS"), m_address);
    return environment;
  }

 private:
  QProcess m_daemon;
  QString m_address;
};

class WindowRuleOnScreen : public ::testing::TestWithParam<Manager> {};

TEST_P(WindowRuleOnScreen, NoWindowTheUserDidNotAskForTakesTheKeys) {
  const OwnBus bus;
  ASSERT_FALSE(bus.address().isEmpty()) << "no session bus of the test's own";
  XSession x(GetParam().kind);
  ASSERT_TRUE(x.start());
  const bool withoutHints = GetParam().kind == XSession::WindowManager::Twm;

  // A form centred on the screen stands there with its frame (within its border, which counts on one side only).
  x.startProgram(QStringLiteral(BOX_PROGRAM), {QStringLiteral("centred"), QStringLiteral("centred")}, x.environment());
  const XSession::Window centred = x.waitForWindow(QStringLiteral("centred"));
  ASSERT_NE(centred, 0u);
  EXPECT_TRUE(XSession::waitFor(
      [&] { return (x.frameGeometry(centred).center() - x.workArea().center()).manhattanLength() <= 4; }, 10000))
      << "frame " << x.frameGeometry(centred).x() << ',' << x.frameGeometry(centred).y() << ' '
      << x.frameGeometry(centred).width() << 'x' << x.frameGeometry(centred).height();

  x.startProgram(QStringLiteral(BOX_PROGRAM), {QStringLiteral("type"), QStringLiteral("typing")}, x.environment());
  const XSession::Window typingWindow = x.waitForWindowStarting(QStringLiteral("typing:"));
  ASSERT_NE(typingWindow, 0u);
  // Out of the way of the boxes, which open in the middle of the screen.
  ASSERT_TRUE(x.move(typingWindow, QPoint(0, 0)));
  Typing typing(x, QStringLiteral("typing"));

  // The end box of a long run begun from a click (the program handles no events meanwhile).
  QProcess& program =
      x.startProgram(QStringLiteral(BOX_PROGRAM), {QStringLiteral("busy"), QStringLiteral("long run")}, x.environment());
  const XSession::Window owner = x.waitForWindow(QStringLiteral("long run"));
  ASSERT_NE(owner, 0u);
  ASSERT_TRUE(x.activate(owner));
  // The upper half of the window begins the run.
  x.click(owner, QPoint(150, 50));
  ASSERT_TRUE(XSession::waitFor([&] { return x.output(program).contains("busy 1"); }, 10000)) << x.seen();
  ASSERT_TRUE(x.activate(typingWindow));
  typing.type(QStringLiteral("a b"), QStringLiteral("ab"));
  ASSERT_TRUE(typing.allThere());
  program.write("\n");
  const XSession::Window box = x.waitForWindow(QStringLiteral("box"), 10000);
  ASSERT_NE(box, 0u) << x.seen();
  {
    SCOPED_TRACE("the end box while the user types");
    // A blank would answer the box; a letter would go into it.
    typing.type(QStringLiteral("space c"), QStringLiteral(" c"));
    EXPECT_TRUE(typing.allThere()) << "typed keys went elsewhere" << x.seen();
    EXPECT_EQ(x.activeWindow(), typingWindow);
    EXPECT_TRUE(XSession::waitFor([&] { return x.asksForAttention(box); }, 10000)) << "the box asks for no one";
    EXPECT_TRUE(x.inFront(typingWindow, box)) << x.seen();
    if (withoutHints) {
      // Without a mark, it waits right below the window he types in, not lost at the bottom.
      const QList<XSession::Window> stack = x.stacking();
      EXPECT_EQ(stack.indexOf(box) + 1, stack.indexOf(typingWindow)) << x.seen();
    }
  }
  {
    SCOPED_TRACE("the box clicked and answered");
    x.click(box, QPoint(5, 5));
    EXPECT_TRUE(XSession::waitFor([&] { return x.activeWindow() == box; }, 10000)) << x.seen();
    x.keys(QStringLiteral("Escape"));
    EXPECT_NE(x.waitForWindow(QStringLiteral("long run answered 1"), 10000), 0u) << x.seen();
    // icewm, asked for the box's program while the box still shows, gives the keys, once the box is gone, by its
    // own order of the windows that had them: as often to the window the user typed in before he turned to the box.
    const bool ownOrder = GetParam().kind == XSession::WindowManager::Icewm;
    EXPECT_TRUE(XSession::waitFor(
        [&] { return x.activeWindow() == owner || (ownOrder && x.activeWindow() == typingWindow); }, 10000))
        << "the keys did not go to the box's program" << x.seen();
    // The box stood above every window while its program was active; its program's window does not stay there.
    EXPECT_TRUE(XSession::waitFor([&] { return !x.keptAbove(owner); }, 10000)) << "the box's program stays above";
    ASSERT_TRUE(x.activate(typingWindow));
    EXPECT_TRUE(XSession::waitFor([&] { return x.inFront(typingWindow, owner); }, 10000)) << x.seen();
  }

  // A batch run's preview, from cron or another terminal.
  ProgramFolder batch;
  batch.copyProgram();
  ASSERT_TRUE(QFile::copy(built(QStringLiteral("pagely")), batch.dir.file(QStringLiteral("pagely"))));
  XSession::Window unasked = 0;
  {
    SCOPED_TRACE("a preview the user did not ask for");
    ASSERT_TRUE(x.activate(typingWindow));
    const QString file = batch.writeBatch(
        QStringLiteral("preview.ini"),
        {QStringLiteral("[Batch Information]"), QStringLiteral("DbName=DEMO_ORA"), QStringLiteral("UserID=admin"),
         QStringLiteral("Password=admin123"), QStringLiteral("PatternName=月別顧客別集計"), QStringLiteral("Output=P")});
    const ProgramFolder::Outcome outcome = batch.run({file}, bus.on(x.environment(batch.environment())));
    ASSERT_EQ(outcome.exitCode, 0) << outcome.standardError.toStdString();
    unasked = x.waitForWindow(PreviewTitle);
    ASSERT_NE(unasked, 0u) << x.seen();
    typing.type(QStringLiteral("d e"), QStringLiteral("de"));
    EXPECT_TRUE(typing.allThere()) << "typed keys went elsewhere" << x.seen();
    EXPECT_EQ(x.activeWindow(), typingWindow);
    EXPECT_TRUE(XSession::waitFor([&] { return x.asksForAttention(unasked); }, 10000)) << "the preview asks for no one";
    // Maximised, or where the window manager cannot maximise, over the whole screen all the same (icewm puts the
    // border of a maximised window just off the screen).
    EXPECT_TRUE(XSession::waitFor(
        [&] {
          const QRect frame = x.frameGeometry(unasked);
          return x.workArea().adjusted(-8, -8, 8, 8).contains(frame) && frame.width() >= x.workArea().width() - 8 &&
                 frame.height() >= x.workArea().height() - 8;
        },
        10000))
        << x.frameGeometry(unasked).x() << ',' << x.frameGeometry(unasked).y() << ' ' << x.frameGeometry(unasked).width()
        << 'x' << x.frameGeometry(unasked).height();
  }

  // Rowkeep started from a terminal: its preview, asked for with F10, opens after the user has turned back to the
  // terminal and types there.
  RowkeepFixture fixture;
  for (const QString& name : {QStringLiteral("Rowkeep"), QStringLiteral("romo2"), QStringLiteral("romo2.DLL"),
                              QStringLiteral("romo2printer.so"), QStringLiteral("pagely")}) {
    ASSERT_TRUE(QFile::copy(built(name), fixture.dir.file(name)));
  }
  const QStringList rowkeep = QStringList{fixture.dir.file(QStringLiteral("Rowkeep"))} +
                              fixture.switches(Db::Dialect::Oracle, QStringLiteral("admin"), QStringLiteral("admin123"),
                                               QStringLiteral("CUSTOMER_MST"))
                                  .mid(1);
  x.startProgram(QStringLiteral(BOX_PROGRAM), QStringList{QStringLiteral("terminal"), QStringLiteral("terminal")} + rowkeep,
                 bus.on(x.environment()), fixture.dir.path());
  const XSession::Window terminal = x.waitForWindowStarting(QStringLiteral("terminal:"));
  ASSERT_NE(terminal, 0u);
  const XSession::Window list = x.waitForWindow(QStringLiteral("顧客マスタ"));
  ASSERT_NE(list, 0u) << x.seen();
  {
    SCOPED_TRACE("a preview asked for from a program started in a terminal");
    ASSERT_TRUE(x.activate(list));
    x.keys(QStringLiteral("F10"));
    // Its question has the keys, in front of the window whose box was answered before.
    ASSERT_TRUE(XSession::waitFor(
        [&] {
          const XSession::Window active = x.activeWindow();
          return active != 0 && active != list && active != terminal && x.inFront(active, owner);
        },
        10000))
        << "no question in front" << x.seen();
    x.keys(QStringLiteral("y"));
    ASSERT_TRUE(x.activate(terminal));
    Typing inTerminal(x, QStringLiteral("terminal"));
    const auto asked = [&] {
      const QList<XSession::Window> previews = x.windows(PreviewTitle);
      return previews.isEmpty() || previews.contains(unasked) ? XSession::Window(0) : previews.last();
    };
    for (int key = 0; key < 60 && asked() == 0; ++key) inTerminal.type(QStringLiteral("f"), QStringLiteral("f"));
    const XSession::Window preview = asked();
    ASSERT_NE(preview, 0u) << x.seen();
    inTerminal.type(QStringLiteral("g h"), QStringLiteral("gh"));
    EXPECT_TRUE(inTerminal.allThere()) << "typed keys went elsewhere" << x.seen();
    EXPECT_EQ(x.activeWindow(), terminal);
    EXPECT_TRUE(x.inFront(terminal, preview));
  }
  EXPECT_TRUE(typing.allThere()) << x.seen();
}

// Whether the window manager's keys that go through the windows (Alt+Tab, as many Tabs as it takes with Alt held
// down) bring the user from the window he types in to the window.
bool reachedByKeys(const XSession& x, XSession::Window from, XSession::Window window) {
  for (int tabs = 1; tabs <= 5; ++tabs) {
    if (!x.activate(from)) return false;
    x.holdKey(QStringLiteral("alt"));
    x.keys(QStringList(tabs, QStringLiteral("Tab")).join(u' '));
    x.releaseKey(QStringLiteral("alt"));
    if (XSession::waitFor([&] { return x.activeWindow() == window; }, 3000)) return true;
  }
  return false;
}

// A window that waits unasked, the page settings of a batch run, while a window of another program that stays on top
// covers the one the user types in: it takes none of his keys, yet he finds it, marked, through the window manager's
// usual keys, or, where it has none (twm), in front of the covering window. A report handed over meanwhile waits
// behind it and shows once it is answered.
TEST_P(WindowRuleOnScreen, AWaitingWindowStaysWithinTheUsersReach) {
  const OwnBus bus;
  ASSERT_FALSE(bus.address().isEmpty()) << "no session bus of the test's own";
  XSession x(GetParam().kind);
  ASSERT_TRUE(x.start());
  const bool withoutHints = GetParam().kind == XSession::WindowManager::Twm;

  x.startProgram(QStringLiteral(BOX_PROGRAM), {QStringLiteral("type"), QStringLiteral("typing")}, x.environment());
  const XSession::Window typingWindow = x.waitForWindowStarting(QStringLiteral("typing:"));
  ASSERT_NE(typingWindow, 0u);
  ASSERT_TRUE(x.move(typingWindow, QPoint(0, 0)));
  x.startProgram(QStringLiteral(BOX_PROGRAM), {QStringLiteral("above"), QStringLiteral("covering")}, x.environment());
  const XSession::Window covering = x.waitForWindow(QStringLiteral("covering"));
  ASSERT_NE(covering, 0u);
  ASSERT_TRUE(x.activate(typingWindow));
  // twm keeps no window on top: the covering window is raised over the one he types in, where the pointer stays.
  if (withoutHints) x.raise(covering);
  ASSERT_TRUE(XSession::waitFor([&] { return x.inFront(covering, typingWindow); }, 10000)) << x.seen();
  Typing typing(x, QStringLiteral("typing"));
  typing.type(QStringLiteral("a b"), QStringLiteral("ab"));
  ASSERT_TRUE(typing.allThere()) << x.seen();

  ProgramFolder batch;
  batch.copyProgram();
  ASSERT_TRUE(QFile::copy(built(QStringLiteral("pagely")), batch.dir.file(QStringLiteral("pagely"))));
  const auto handOver = [&](const QString& output) {
    const QString file = batch.writeBatch(
        QStringLiteral("preview.ini"),
        {QStringLiteral("[Batch Information]"), QStringLiteral("DbName=DEMO_ORA"), QStringLiteral("UserID=admin"),
         QStringLiteral("Password=admin123"), QStringLiteral("PatternName=月別顧客別集計"),
         QStringLiteral("Output=") + output});
    return batch.run({file}, bus.on(x.environment(batch.environment())));
  };
  const ProgramFolder::Outcome settings = handOver(QStringLiteral("PT"));
  ASSERT_EQ(settings.exitCode, 0) << settings.standardError.toStdString();
  const XSession::Window waiting = x.waitForWindow(PageSettingTitle);
  ASSERT_NE(waiting, 0u) << x.seen();
  typing.type(QStringLiteral("c d"), QStringLiteral("cd"));
  EXPECT_TRUE(typing.allThere()) << "typed keys went elsewhere" << x.seen();
  EXPECT_EQ(x.activeWindow(), typingWindow);
  EXPECT_TRUE(XSession::waitFor([&] { return x.asksForAttention(waiting); }, 10000)) << "it asks for no one";

  const ProgramFolder::Outcome report = handOver(QStringLiteral("P"));
  ASSERT_EQ(report.exitCode, 0) << report.standardError.toStdString();
  EXPECT_TRUE(x.windows(PreviewTitle).isEmpty()) << "the report did not wait" << x.seen();
  if (withoutHints) {
    EXPECT_TRUE(XSession::waitFor([&] { return x.inFront(waiting, covering); }, 10000)) << x.seen();
    x.click(waiting, QPoint(x.geometry(waiting).width() - 20, 5));
  } else {
    EXPECT_TRUE(reachedByKeys(x, typingWindow, waiting)) << x.seen();
  }
  ASSERT_TRUE(XSession::waitFor([&] { return x.activeWindow() == waiting; }, 10000)) << "not reached" << x.seen();
  // Its "ｷｬﾝｾﾙ", the last button at the bottom right.
  const QRect geometry = x.geometry(waiting);
  x.click(waiting, QPoint(geometry.width() - 50, geometry.height() - 20));
  EXPECT_TRUE(x.waitForNoWindow(PageSettingTitle)) << x.seen();
  EXPECT_NE(x.waitForWindow(PreviewTitle), 0u) << "the report handed over meanwhile did not show" << x.seen();
}

INSTANTIATE_TEST_SUITE_P(, WindowRuleOnScreen,
                         ::testing::Values(Manager{"Openbox", XSession::WindowManager::Openbox},
                                           Manager{"Twm", XSession::WindowManager::Twm},
                                           Manager{"Fluxbox", XSession::WindowManager::Fluxbox},
                                           Manager{"Icewm", XSession::WindowManager::Icewm}),
                         [](const ::testing::TestParamInfo<Manager>& info) { return info.param.name; });

}  // namespace WindowRuleOnScreenTest
