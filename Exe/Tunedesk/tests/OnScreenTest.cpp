// The real program on a real X server with a window manager: its boxes belong to its window, so the window
// manager stacks them in front of it.
#include "Tunedesk/tests/TunedeskFixture.h"

#include "TestSupport/XSession.h"

#include <gtest/gtest.h>

#include <QFile>

namespace {

// The topmost shown window whose title starts with the text; 0 when none comes before the deadline.
XSession::Window waitForWindowStarting(const XSession& x, const QString& start) {
  XSession::Window found = 0;
  XSession::waitFor([&] {
    for (XSession::Window window : x.stacking()) {
      if (x.title(window).startsWith(start)) found = window;
    }
    return found != 0;
  });
  return found;
}

TEST(TunedeskOnScreen, QuestionBoxBelongsToTheScreen) {
  if (!XSession::toolsInstalled()) GTEST_SKIP() << XSession::missingTools;
  XSession x;
  ASSERT_TRUE(x.start());
  TunedeskFixture fixture;
  const QString program = fixture.dir.file(QStringLiteral("Tunedesk"));
  ASSERT_TRUE(QFile::copy(QStringLiteral(ROMO_TUNEDESK), program));
  QStringList arguments;
  for (const QByteArray& argument : fixture.arguments(Db::Dialect::Oracle, QStringLiteral("admin"), QStringLiteral("3"))) {
    arguments << QString::fromLocal8Bit(argument);
  }
  x.startProgram(program, arguments, x.environment(), fixture.dir.path());
  const XSession::Window screen = waitForWindowStarting(x, QStringLiteral("チューンデスク処理"));
  ASSERT_NE(screen, 0u);

  // The first table of the list, then F1: the screen asks before it writes.
  ASSERT_TRUE(x.activate(screen));
  x.keys(QStringLiteral("Tab Down"));
  x.keys(QStringLiteral("F1"));
  XSession::Window box = 0;
  ASSERT_TRUE(XSession::waitFor([&] {
    const QList<XSession::Window> shown = x.stacking();
    box = shown.isEmpty() || shown.last() == screen ? 0 : shown.last();
    return box != 0;
  }));
  EXPECT_EQ(x.transientFor(box), screen);
  EXPECT_TRUE(x.inFront(box, screen));
}

}  // namespace
