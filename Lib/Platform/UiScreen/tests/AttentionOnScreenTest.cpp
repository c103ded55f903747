// Windows that a program opens on its own (at the end of a long run, or while it idles) against the user who
// types in another program meanwhile, on a real X server with a window manager: they leave him the keyboard and
// ask for him; the window his own click opens takes the keys at once. Once such a window closes, the keyboard
// goes back to the window that had it as the window opened, or, where the user turned to the window itself, to
// the window of its program that owns it.
#include "TestSupport/XSession.h"

#include <gtest/gtest.h>

#include <QByteArray>
#include <QList>
#include <QProcess>

#include <algorithm>
#include <ostream>
#include <utility>

namespace {

struct UnaskedWindow {
  const char* name;
  // How the program is started (BoxProgram's modes) and the caption of the window it opens.
  const char* mode;
  const char* caption;
  // Whether the program runs long, handling no events, between the user's click and the window; else it idles
  // and opens the window on a line of its input.
  bool busy;
  // The keys that answer the question the click raises before the run begins; none when it asks none.
  const char* answer;
};

void PrintTo(const UnaskedWindow& unasked, std::ostream* out) { *out << unasked.name; }

class AttentionOnScreen : public ::testing::TestWithParam<UnaskedWindow> {
 protected:
  void SetUp() override { ASSERT_TRUE(x.start()); }

  QProcess& startProgram(const QString& mode, const QString& title) {
    return x.startProgram(QStringLiteral(BOX_PROGRAM), {mode, title}, x.environment());
  }

  // The window the caption starts with; its captions end with what was typed into it.
  XSession::Window waitForCaption(const QString& caption) const {
    return caption.endsWith(u':') ? x.waitForWindowStarting(caption, 10000) : x.waitForWindow(caption, 10000);
  }

  XSession x;
};

// The upper half of a busy program's window begins the long run; the lower half opens the window at once.
const QPoint RunButton(150, 50);
const QPoint OpenButton(150, 150);

TEST_P(AttentionOnScreen, AWindowOpenedWhileTheUserTypesElsewhereLeavesHimTheKeysAndAsksForHim) {
  const UnaskedWindow& unasked = GetParam();
  const QString caption = QString::fromUtf8(unasked.caption);
  QProcess& program = startProgram(QString::fromUtf8(unasked.mode), QStringLiteral("long run"));
  const XSession::Window owner = x.waitForWindow(QStringLiteral("long run"));
  ASSERT_NE(owner, 0u);
  startProgram(QStringLiteral("type"), QStringLiteral("typing"));
  const XSession::Window typing = x.waitForWindowStarting(QStringLiteral("typing:"));
  ASSERT_NE(typing, 0u);

  if (unasked.busy) {
    // The run begins from a click of the user, so the program holds itself active all through it. A question
    // answered just before it leaves the program the focus change of its close to hear only after the run.
    x.click(owner, RunButton);
    if (unasked.answer != nullptr) {
      ASSERT_NE(x.waitForActiveOver(owner, 10000), 0u) << "no question";
      x.keys(QString::fromUtf8(unasked.answer));
    }
    // Its standard output comes with Qt's warnings on its errors.
    const auto busyLine = [&] {
      const QList<QByteArray> lines = x.output(program).split('\n');
      const auto line = std::find_if(lines.begin(), lines.end(), [](const QByteArray& l) { return l.startsWith("busy "); });
      return line == lines.end() ? QByteArray() : line->trimmed();
    };
    ASSERT_TRUE(XSession::waitFor([&] { return !busyLine().isEmpty(); }, 10000));
    ASSERT_EQ(busyLine(), "busy 1");
  }
  ASSERT_TRUE(x.activate(typing));
  x.keys(QStringLiteral("a b"));
  ASSERT_NE(x.waitForWindow(QStringLiteral("typing:ab"), 10000), 0u);

  program.write("\n");
  const XSession::Window opened = waitForCaption(caption);
  ASSERT_NE(opened, 0u);
  EXPECT_TRUE(XSession::waitFor([&] { return x.asksForAttention(opened); }, 10000)) << "no mark on the window";
  // A blank would press the box's OK; a letter would go into the screen's field.
  x.keys(QStringLiteral("space c"));
  EXPECT_NE(x.waitForWindow(QStringLiteral("typing:ab c"), 10000), 0u) << "typed keys went elsewhere";
  EXPECT_EQ(x.activeWindow(), typing);
  EXPECT_EQ(waitForCaption(caption), opened) << "the window was answered or typed into";

  // The user turns to it with a click on it: he has turned to its program, whose window has the keys once it is
  // answered.
  x.click(opened, QPoint(5, 5));
  EXPECT_TRUE(XSession::waitFor([&] { return x.activeWindow() == opened && x.inFront(opened, typing); }, 10000));
  EXPECT_TRUE(XSession::waitFor([&] { return !x.asksForAttention(opened); }, 10000));
  x.keys(QStringLiteral("Escape"));
  EXPECT_NE(x.waitForWindow(QStringLiteral("long run answered 1"), 10000), 0u);
  EXPECT_TRUE(XSession::waitFor([&] { return x.activeWindow() == owner; }, 10000))
      << "the keys did not go to the window of the box's program";
}

INSTANTIATE_TEST_SUITE_P(, AttentionOnScreen,
                         ::testing::Values(UnaskedWindow{"BoxOfAnIdleProgram", "box", "box 1", false, nullptr},
                                           UnaskedWindow{"BoxAtTheEndOfALongRun", "busy", "box", true, nullptr},
                                           UnaskedWindow{"ScreenAtTheEndOfALongRun", "busyscreen", "screen:", true,
                                                         nullptr},
                                           UnaskedWindow{"BoxAtTheEndOfARunAnsweredWithEnter", "asked", "box", true,
                                                         "Return"}),
                         [](const ::testing::TestParamInfo<UnaskedWindow>& info) { return info.param.name; });

// A window that the user's own click opens takes the keys at once, and gives them back as it closes.
TEST(AttentionOnScreenByTheUser, AWindowTheUserOpensTakesTheKeys) {
  XSession x;
  ASSERT_TRUE(x.start());
  for (const auto& [mode, caption] : {std::pair{"busy", "box"}, std::pair{"busyscreen", "screen:"}}) {
    SCOPED_TRACE(mode);
    const QString title = QStringLiteral("own ") + QString::fromUtf8(mode);
    x.startProgram(QStringLiteral(BOX_PROGRAM), {QString::fromUtf8(mode), title}, x.environment());
    const XSession::Window owner = x.waitForWindow(title);
    ASSERT_NE(owner, 0u);
    x.startProgram(QStringLiteral(BOX_PROGRAM), {QStringLiteral("type"), title + QStringLiteral(" typing")},
                   x.environment());
    ASSERT_NE(x.waitForWindowStarting(title + QStringLiteral(" typing:")), 0u);

    x.click(owner, OpenButton);
    const XSession::Window opened = x.waitForWindowStarting(QString::fromUtf8(caption), 10000);
    ASSERT_NE(opened, 0u);
    EXPECT_TRUE(XSession::waitFor([&] { return x.activeWindow() == opened; }, 10000));
    EXPECT_FALSE(x.asksForAttention(opened));
    x.keys(QStringLiteral("Escape"));
    EXPECT_NE(x.waitForWindow(title + QStringLiteral(" answered 1"), 10000), 0u);
    EXPECT_TRUE(XSession::waitFor([&] { return x.activeWindow() == owner; }, 10000));
  }
}

// Under a window manager that frames windows and names no active window (twm), the program still knows its own
// window from the frame around it: the box the user's click opens takes the keys, and gives them back as it
// closes; a box the user did not ask for leaves them where he types.
TEST(AttentionOnScreenWithoutHints, TheProgramKnowsItsOwnWindowInTheWindowManagersFrame) {
  XSession x(XSession::WindowManager::Twm);
  ASSERT_TRUE(x.start());
  x.startProgram(QStringLiteral(BOX_PROGRAM), {QStringLiteral("busy"), QStringLiteral("own")}, x.environment());
  const XSession::Window owner = x.waitForWindow(QStringLiteral("own"));
  ASSERT_NE(owner, 0u);
  QProcess& idle =
      x.startProgram(QStringLiteral(BOX_PROGRAM), {QStringLiteral("box"), QStringLiteral("idle")}, x.environment());
  const XSession::Window idleWindow = x.waitForWindow(QStringLiteral("idle"));
  ASSERT_NE(idleWindow, 0u);
  x.startProgram(QStringLiteral(BOX_PROGRAM), {QStringLiteral("type"), QStringLiteral("typing")}, x.environment());
  const XSession::Window typing = x.waitForWindowStarting(QStringLiteral("typing:"));
  ASSERT_NE(typing, 0u);

  ASSERT_TRUE(x.activate(owner));
  x.click(owner, OpenButton);
  const XSession::Window box = x.waitForWindow(QStringLiteral("box"), 10000);
  ASSERT_NE(box, 0u);
  EXPECT_TRUE(XSession::waitFor([&] { return x.activeWindow() == box; }, 10000)) << "the box has no keys";
  x.keys(QStringLiteral("Escape"));
  EXPECT_NE(x.waitForWindow(QStringLiteral("own answered 1"), 10000), 0u);
  EXPECT_TRUE(XSession::waitFor([&] { return x.activeWindow() == owner; }, 10000));

  // The user has worked in the idle program before he turned to the one he types in.
  ASSERT_TRUE(x.activate(idleWindow));
  ASSERT_TRUE(x.activate(typing));
  idle.write("\n");
  ASSERT_NE(x.waitForWindow(QStringLiteral("box 1"), 10000), 0u);
  x.keys(QStringLiteral("space c"));
  EXPECT_NE(x.waitForWindow(QStringLiteral("typing: c"), 10000), 0u) << "typed keys went elsewhere";
  EXPECT_EQ(x.windows(QStringLiteral("idle answered 1")), QList<XSession::Window>{}) << "the box was answered";
}

// A window manager that has ended leaves its name of the active window on the root, naming the window the user
// worked in before. A box that opens once he types in another window takes the window system's word for where he
// types: it waits below his window, asking for him with the urgency hint.
TEST(AttentionOnScreenAfterTheWindowManager, ABoxWaitsBehindTheUsersWindowOnceTheWindowManagerHasEnded) {
  XSession x;
  ASSERT_TRUE(x.start());
  QProcess& idle =
      x.startProgram(QStringLiteral(BOX_PROGRAM), {QStringLiteral("box"), QStringLiteral("idle")}, x.environment());
  const XSession::Window idleWindow = x.waitForWindow(QStringLiteral("idle"));
  ASSERT_NE(idleWindow, 0u);
  x.startProgram(QStringLiteral(BOX_PROGRAM), {QStringLiteral("type"), QStringLiteral("typing")}, x.environment());
  const XSession::Window typing = x.waitForWindowStarting(QStringLiteral("typing:"));
  ASSERT_NE(typing, 0u);
  ASSERT_TRUE(x.activate(idleWindow));

  x.endWindowManager();
  ASSERT_TRUE(x.activate(typing));
  idle.write("\n");
  const XSession::Window box = x.waitForWindow(QStringLiteral("box 1"), 10000);
  ASSERT_NE(box, 0u);
  x.keys(QStringLiteral("space c"));
  EXPECT_NE(x.waitForWindow(QStringLiteral("typing: c"), 10000), 0u) << "typed keys went elsewhere" << x.seen();
  EXPECT_TRUE(XSession::waitFor([&] { return x.asksForAttention(box); }, 10000)) << "the box asks for no one";
  EXPECT_TRUE(x.inFront(typing, box)) << x.seen();
}

}  // namespace
