// Boxes on a real X server with a window manager, between two programs: the one that opens them, and
// another one the user types in meanwhile.
#include "TestSupport/XSession.h"

#include <gtest/gtest.h>

#include <QProcess>
#include <QSet>

#include <algorithm>

namespace {

class BoxOnScreen : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_TRUE(x.start()); }

  QProcess& startProgram(const QString& mode, const QString& title) {
    return x.startProgram(QStringLiteral(BOX_PROGRAM), {mode, title}, x.environment());
  }

  // A point of the window, relative to it, that none of the others covers; the window's top left when none is.
  QPoint uncovered(XSession::Window window, const QList<XSession::Window>& others) const {
    const QRect area = x.geometry(window);
    for (int y = 10; y < area.height(); y += 10) {
      for (int left = 10; left < area.width(); left += 10) {
        const QPoint point = area.topLeft() + QPoint(left, y);
        if (std::none_of(others.begin(), others.end(), [&](XSession::Window other) {
              return x.geometry(other).contains(point);
            }))
          return point - area.topLeft();
      }
    }
    return {};
  }

  XSession x;
};

// A box that a program opens at the end of a long run, while the user types in another program: the keys go on
// into that program, a blank among them included, which would otherwise press the box's OK. The box waits behind
// that program, and comes in front of its own with the keyboard once the user turns to it.
TEST_F(BoxOnScreen, ABoxOfAProgramInTheBackgroundLeavesTheKeyboardWhereTheUserTypes) {
  const QString caption = QStringLiteral("box 1");
  QProcess& boxProgram = startProgram(QStringLiteral("box"), QStringLiteral("long run"));
  const XSession::Window owner = x.waitForWindow(QStringLiteral("long run"));
  ASSERT_NE(owner, 0u);
  startProgram(QStringLiteral("type"), QStringLiteral("typing"));
  const XSession::Window typing = x.waitForWindowStarting(QStringLiteral("typing:"));
  ASSERT_NE(typing, 0u);
  ASSERT_TRUE(x.activate(typing));
  x.keys(QStringLiteral("a b"));
  ASSERT_NE(x.waitForWindow(QStringLiteral("typing:ab"), 10000), 0u);

  boxProgram.write("\n");
  const XSession::Window box = x.waitForWindow(caption, 10000);
  ASSERT_NE(box, 0u);
  // The mark comes after every request the program makes as the box opens, a request for the keyboard included.
  ASSERT_TRUE(XSession::waitFor([&] { return x.asksForAttention(box); }, 10000));
  x.keys(QStringLiteral("space c Return"));
  EXPECT_NE(x.waitForWindow(QStringLiteral("typing:ab c"), 10000), 0u) << "typed keys went elsewhere";
  EXPECT_EQ(x.activeWindow(), typing);
  EXPECT_EQ(x.windows(caption), QList<XSession::Window>{box}) << "it was answered";
  EXPECT_TRUE(x.inFront(typing, box));

  // A click on its window, where the box does not cover it.
  x.click(owner, uncovered(owner, {box, typing}));
  EXPECT_TRUE(XSession::waitFor([&] { return x.inFront(box, owner) && x.activeWindow() == box; }, 10000));
  x.keys(QStringLiteral("Return"));
  EXPECT_NE(x.waitForWindow(QStringLiteral("long run answered 1"), 10000), 0u);
  EXPECT_TRUE(XSession::waitFor([&] { return x.activeWindow() == owner; }, 10000));
}

// Two boxes that opened one after the other while the user typed in another program both wait. Once the user
// turns to their program, the keyboard comes to rest on the later box, and each box is answered in turn.
TEST_F(BoxOnScreen, TwoBoxesWaitingInTheBackgroundGiveTheKeyboardToTheLaterOne) {
  QProcess& boxProgram = startProgram(QStringLiteral("box"), QStringLiteral("long run"));
  const XSession::Window owner = x.waitForWindow(QStringLiteral("long run"));
  ASSERT_NE(owner, 0u);
  startProgram(QStringLiteral("type"), QStringLiteral("typing"));
  const XSession::Window typing = x.waitForWindowStarting(QStringLiteral("typing:"));
  ASSERT_NE(typing, 0u);
  ASSERT_TRUE(x.activate(typing));

  boxProgram.write("\n\n");
  const XSession::Window first = x.waitForWindow(QStringLiteral("box 1"), 10000);
  const XSession::Window later = x.waitForWindow(QStringLiteral("box 2"), 10000);
  ASSERT_NE(first, 0u);
  ASSERT_NE(later, 0u);
  x.click(owner, uncovered(owner, {first, later, typing}));
  ASSERT_TRUE(XSession::waitFor([&] { return x.activeWindow() == later; }, 10000));
  // It stays there: the two boxes do not pass it back and forth.
  QSet<XSession::Window> active;
  XSession::waitFor(
      [&] {
        active.insert(x.activeWindow());
        return false;
      },
      2000);
  EXPECT_EQ(active, QSet<XSession::Window>{later});

  x.keys(QStringLiteral("Return"));
  EXPECT_NE(x.waitForWindow(QStringLiteral("long run answered 1"), 10000), 0u);
  ASSERT_TRUE(x.waitForNoWindow(QStringLiteral("box 2"), 10000));
  ASSERT_TRUE(x.activate(first));
  x.keys(QStringLiteral("Return"));
  EXPECT_NE(x.waitForWindow(QStringLiteral("long run answered 2"), 10000), 0u);
}

}  // namespace
