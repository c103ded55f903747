// The real program on a real X server with a window manager, worked as a user does: the row form opens with the
// keyboard in its first field that takes input, in every mode; what is typed into a field waits, unchecked, while
// another program has the keyboard, and the form's next command checks it; the preview and the page settings the
// data list asks for take the keys as they open.
#include "Rowkeep/tests/RowkeepFixture.h"
#include "TestSupport/ResultRows.h"
#include "TestSupport/XSession.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QFile>

namespace RowkeepOnScreenTest {

// The program started on the X server for the table, logged on as admin; its data list's window, active.
XSession::Window startOnTable(XSession& x, const RowkeepFixture& fixture, const QString& table, const QString& caption) {
  const QString program = fixture.dir.file(QStringLiteral("Rowkeep"));
  if (!QFile::copy(QStringLiteral(ROMO_ROWKEEP), program)) return 0;
  const QStringList arguments =
      fixture.switches(Db::Dialect::Oracle, QStringLiteral("admin"), QStringLiteral("admin123"), table).mid(1);
  x.startProgram(program, arguments, x.environment(), fixture.dir.path());
  const XSession::Window list = x.waitForWindow(caption);
  return list != 0 && x.activate(list) ? list : 0;
}

TEST(RowkeepOnScreen, TheRowFormTakesWhatIsTypedWhereItOpens) {
  XSession x;
  ASSERT_TRUE(x.start());
  RowkeepFixture fixture;
  const XSession::Window list = startOnTable(x, fixture, QStringLiteral("TANTO_MST"), QStringLiteral("担当者マスタ"));
  ASSERT_NE(list, 0u);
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
  ASSERT_NE(x.waitForActiveOver(added), 0u);
  x.keys(QStringLiteral("y"));
  EXPECT_TRUE(XSession::waitFor([&] { return count(QStringLiteral("TANTO_CD = '9901' and TANTO_NM = 'abc'")) == 1; }));
  x.keys(QStringLiteral("F12"));
  ASSERT_NE(x.waitForActiveOver(added), 0u);
  x.keys(QStringLiteral("y"));
  ASSERT_TRUE(x.waitForNoWindow(QStringLiteral("担当者マスタ 新規")));
  ASSERT_TRUE(XSession::waitFor([&] { return x.activeWindow() == list; }));

  // Change: the key is locked, so the name has the keyboard; F1 saves the row and closes the form.
  x.keys(QStringLiteral("F6"));
  const XSession::Window changed = x.waitForWindow(QStringLiteral("担当者マスタ 変更"));
  ASSERT_NE(changed, 0u);
  ASSERT_TRUE(XSession::waitFor([&] { return x.activeWindow() == changed; }));
  x.keys(QStringLiteral("End x y F1"));
  ASSERT_NE(x.waitForActiveOver(changed), 0u);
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

TEST(RowkeepOnScreen, TypingWaitsWhileAnotherWindowHasTheKeyboard) {
  XSession x;
  ASSERT_TRUE(x.start());
  RowkeepFixture fixture;
  const XSession::Window list = startOnTable(x, fixture, QStringLiteral("SALES_TBL"), QStringLiteral("売上明細"));
  ASSERT_NE(list, 0u);
  x.keys(QStringLiteral("F5"));
  const XSession::Window form = x.waitForWindow(QStringLiteral("売上明細 新規"));
  ASSERT_NE(form, 0u);
  ASSERT_TRUE(XSession::waitFor([&] { return x.activeWindow() == form; }));
  const auto formOnTop = [&] { return x.activeWindow() == form && x.stacking().last() == form; };

  // Half a date in the sales date, then a click on another program's window and back: no box, and the form
  // takes the keyboard again.
  x.keys(QStringLiteral("Tab 2 0 2 4"));
  x.startProgram(QStringLiteral("xmessage"), {QStringLiteral("another program")}, x.environment());
  const XSession::Window other = x.waitForWindow(QStringLiteral("xmessage"));
  ASSERT_NE(other, 0u);
  x.click(other, QPoint(5, 5));
  ASSERT_TRUE(XSession::waitFor([&] { return x.activeWindow() == other; }));
  ASSERT_TRUE(x.activate(form));
  EXPECT_TRUE(XSession::waitFor(formOnTop, 5000)) << "a box opened when the form lost the keyboard";

  // The date typed before all that is still there: F12 checks it first, and its range message keeps the form.
  x.keys(QStringLiteral("F12"));
  const XSession::Window range = x.waitForActiveOver(form);
  EXPECT_NE(range, 0u) << "the typed date was lost";
  x.keys(QStringLiteral("Return"));
  ASSERT_TRUE(XSession::waitFor(formOnTop)) << "a second box stands over the range message";

  // With the date emptied F12 asks whether to go back, and nothing more.
  x.keys(QStringLiteral("F12"));
  ASSERT_NE(x.waitForActiveOver(form), 0u);
  x.keys(QStringLiteral("y"));
  EXPECT_TRUE(x.waitForNoWindow(QStringLiteral("売上明細 新規")));
  EXPECT_TRUE(fixture.events.texts().isEmpty()) << fixture.events.texts().join(u'\n').toStdString();
}

// F10 and F9 on the data list hand the table over to the main program's run, which hands its report to the preview
// server: the window the user asked for has the keys as it opens, asking for no attention, and the data list
// behind it none.
TEST(RowkeepOnScreen, ThePreviewAndThePageSettingsOfTheDataListTakeTheKeys) {
  const struct {
    const char* key;
    const char* window;
  } cases[] = {{"F10", "印刷プレビュー"}, {"F9", "ページ設定"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.key);
    XSession x;
    ASSERT_TRUE(x.start());
    RowkeepFixture fixture;
    // The main program's batch run as installed: its work database template, its printing module, the server.
    for (const QString& name : {QStringLiteral("romo2"), QStringLiteral("romo2.DLL"), QStringLiteral("romo2printer.so"),
                                QStringLiteral("pagely")}) {
      ASSERT_TRUE(QFile::copy(QCoreApplication::applicationDirPath() + QStringLiteral("/../bin/") + name,
                              fixture.dir.file(name)));
    }
    const XSession::Window list =
        startOnTable(x, fixture, QStringLiteral("CUSTOMER_MST"), QStringLiteral("顧客マスタ"));
    ASSERT_NE(list, 0u);
    x.keys(QString::fromLatin1(c.key));
    ASSERT_NE(x.waitForActiveOver(list), 0u) << "no question";
    x.keys(QStringLiteral("y"));
    const XSession::Window opened = x.waitForWindow(QString::fromUtf8(c.window));
    ASSERT_NE(opened, 0u) << x.seen() << fixture.events.texts().join(u'\n').toStdString();
    EXPECT_TRUE(XSession::waitFor([&] { return x.activeWindow() == opened; }, 10000)) << x.seen();
    EXPECT_FALSE(x.asksForAttention(opened));
  }
}

}  // namespace RowkeepOnScreenTest
