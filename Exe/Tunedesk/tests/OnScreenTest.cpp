// The real program on a real X server with a window manager: its boxes belong to its window, so the window
// manager stacks them in front of it.
#include "Tunedesk/tests/TunedeskFixture.h"

#include "TestSupport/XSession.h"

#include <gtest/gtest.h>

#include <QFile>

namespace {

TEST(TunedeskOnScreen, QuestionBoxBelongsToTheScreen) {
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
  const XSession::Window screen = x.waitForWindowStarting(QStringLiteral("チューンデスク処理"));
  ASSERT_NE(screen, 0u);

  // The first table of the list, then F1: the screen asks before it writes.
  ASSERT_TRUE(x.activate(screen));
  x.keys(QStringLiteral("Tab Down"));
  x.keys(QStringLiteral("F1"));
  const XSession::Window box = x.waitForWindowOver(screen);
  ASSERT_NE(box, 0u);
  EXPECT_EQ(x.transientFor(box), screen);
  EXPECT_TRUE(x.inFront(box, screen));
}

}  // namespace
