// The real program on a real X server with a window manager, worked with the keyboard alone: the row form opens
// with the keyboard in its first field that takes input, in every mode.
#include "Rowkeep/tests/RowkeepFixture.h"
#include "TestSupport/ResultRows.h"
#include "TestSupport/XSession.h"

#include <gtest/gtest.h>

#include <QFile>

namespace RowkeepOnScreenTest {

// The window of the program that stands in front of the screen once there is one: a box asking something.
XSession::Window waitForBoxOver(const XSession& x, XSession::Window screen) {
  XSession::Window box = 0;
  XSession::waitFor([&] {
    const QList<XSession::Window> shown = x.stacking();
    box = shown.isEmpty() || shown.last() == screen ? 0 : shown.last();
    return box != 0;
  });
  return box;
}

TEST(RowkeepOnScreen, TheRowFormTakesWhatIsTypedWhereItOpens) {
  XSession x;
  ASSERT_TRUE(x.start());
  RowkeepFixture fixture;
  const QString program = fixture.dir.file(QStringLiteral("Rowkeep"));
  ASSERT_TRUE(QFile::copy(QStringLiteral(ROMO_ROWKEEP), program));
  const QStringList arguments =
      fixture.switches(Db::Dialect::Oracle, QStringLiteral("admin"), QStringLiteral("admin123"),
                       QStringLiteral("TANTO_MST"))
          .mid(1);
  x.startProgram(program, arguments, x.environment(), fixture.dir.path());
  const XSession::Window list = x.waitForWindow(QStringLiteral("担当者マスタ"));
  ASSERT_NE(list, 0u);
  ASSERT_TRUE(x.activate(list));
  const QString database = fixture.databasePath(Db::Dialect::Oracle);
  const auto count = [&database](const QString& where) {
    return sqliteRows(database, QStringLiteral("select count(*) from TANTO_MST where ") + where).value(0).value(0).toInt();
  };

  // New: the code goes into the first field, Tab moves on to the name, F1 saves after the question.
  x.keys(QStringLiteral("F5"));
  const XSession::Window added = x.waitForWindow(QStringLiteral("担当者マスタ 新規"));
  ASSERT_NE(added, 0u);
  ASSERT_TRUE(XSession::waitFor([&] { return x.activeWindow() == added; }));
  x.keys(QStringLiteral("9 9 0 1 Tab a b c F1"));
  ASSERT_NE(waitForBoxOver(x, added), 0u);
  x.keys(QStringLiteral("y"));
  EXPECT_TRUE(XSession::waitFor([&] { return count(QStringLiteral("TANTO_CD = '9901' and TANTO_NM = 'abc'")) == 1; }));
  x.keys(QStringLiteral("F12"));
  ASSERT_NE(waitForBoxOver(x, added), 0u);
  x.keys(QStringLiteral("y"));
  ASSERT_TRUE(x.waitForNoWindow(QStringLiteral("担当者マスタ 新規")));
  ASSERT_TRUE(XSession::waitFor([&] { return x.activeWindow() == list; }));

  // Change: the key is locked, so the name has the keyboard; F1 saves the row and closes the form.
  x.keys(QStringLiteral("F6"));
  const XSession::Window changed = x.waitForWindow(QStringLiteral("担当者マスタ 変更"));
  ASSERT_NE(changed, 0u);
  ASSERT_TRUE(XSession::waitFor([&] { return x.activeWindow() == changed; }));
  x.keys(QStringLiteral("End x y F1"));
  ASSERT_NE(waitForBoxOver(x, changed), 0u);
  x.keys(QStringLiteral("y"));
  EXPECT_TRUE(XSession::waitFor([&] { return count(QStringLiteral("TANTO_NM like '%xy'")) == 1; }));
  ASSERT_TRUE(x.waitForNoWindow(QStringLiteral("担当者マスタ 変更")));
  ASSERT_TRUE(XSession::waitFor([&] { return x.activeWindow() == list; }));

  // View: every field is locked; the form still has the keyboard, and its end key goes back to the list.
  x.keys(QStringLiteral("F4"));
  const XSession::Window viewed = x.waitForWindow(QStringLiteral("担当者マスタ 照会"));
  ASSERT_NE(viewed, 0u);
  ASSERT_TRUE(XSession::waitFor([&] { return x.activeWindow() == viewed; }));
  x.keys(QStringLiteral("F12"));
  EXPECT_TRUE(x.waitForNoWindow(QStringLiteral("担当者マスタ 照会")));
  EXPECT_TRUE(fixture.events.texts().isEmpty()) << fixture.events.texts().join(u'\n').toStdString();
}

}  // namespace RowkeepOnScreenTest
