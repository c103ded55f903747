// The real interactive program on a real X server with a window manager, worked with the keyboard and the mouse
// as a user works it: the logon, the menu, the title list, its boxes and the search screen, each in front of the
// window it belongs to and leaving the keyboard with the window the user goes back to.
#include "TestSupport/EventLogCapture.h"
#include "TestSupport/ProgramFolder.h"
#include "TestSupport/XSession.h"

#include <gtest/gtest.h>

namespace Romo2OnScreenTest {

const QString LogonTitle = QStringLiteral("DB接続一覧画面");
const QString MenuTitle = QStringLiteral("ＤＢ「ロモ」2！Ver.");
const QString ListTitle = QStringLiteral("タイトル一覧画面");
const QString SearchTitle = QStringLiteral("検索画面");
const QString BoxTitle = QStringLiteral("ＤＢ「ロモ」2！");

// A point of a window given from its bottom right corner, where the key bars stand.
QPoint fromBottomRight(const XSession& x, XSession::Window window, int right, int bottom) {
  const QRect geometry = x.geometry(window);
  return {geometry.width() - right, geometry.height() - bottom};
}

// Starts the program of folder and logs on as admin: the logon dialog takes the user name where it opens, Enter moves
// on to the password and then to its button. The menu once it has the keyboard, or 0.
XSession::Window logOnToMenu(XSession& x, const ProgramFolder& folder) {
  x.startProgram(folder.programPath(), {}, x.environment(folder.environment()), folder.dir.path());
  const XSession::Window logon = x.waitForWindow(LogonTitle);
  if (logon == 0 || !XSession::waitFor([&] { return x.activeWindow() == logon; })) return 0;
  x.keys(QStringLiteral("a d m i n Return a d m i n 1 2 3 Return Return"));
  const XSession::Window menu = x.waitForWindowStarting(MenuTitle);
  if (menu == 0 || !XSession::waitFor([&] { return x.activeWindow() == menu; })) return 0;
  return menu;
}

TEST(Romo2OnScreen, ScreensAndBoxesStandInFrontOfTheirWindowAndGiveTheKeyboardBack) {
  EventLogCapture log;
  XSession x;
  ASSERT_TRUE(x.start());
  ProgramFolder folder;
  folder.copyProgram();
  const XSession::Window menu = logOnToMenu(x, folder);
  ASSERT_NE(menu, 0u) << x.seen();
  const QString menuCaption = x.title(menu);

  // The first place has the focus: Enter presses it and opens the title list, owned by the menu.
  x.keys(QStringLiteral("Return"));
  const XSession::Window list = x.waitForWindow(ListTitle);
  ASSERT_NE(list, 0u);
  EXPECT_EQ(x.transientFor(list), menu);
  EXPECT_TRUE(x.inFront(list, menu));

  // CSV output of the new-title row is refused with a box in front of the list; Escape answers it.
  x.click(list, fromBottomRight(x, list, 752, 33));
  const XSession::Window box = x.waitForWindow(BoxTitle, 10000);
  ASSERT_NE(box, 0u);
  EXPECT_EQ(x.transientFor(box), list);
  EXPECT_TRUE(x.inFront(box, list));
  ASSERT_TRUE(XSession::waitFor([&] { return x.activeWindow() == box; }));
  x.keys(QStringLiteral("Escape"));
  EXPECT_TRUE(x.waitForNoWindow(BoxTitle));
  EXPECT_TRUE(XSession::waitFor([&] { return x.activeWindow() == list; }, 10000));

  // The second row, the first saved title, opens in the search screen in front of the list. Its end key asks
  // first; once the user says yes, the keyboard is the list's again, not nobody's. Whether the window manager
  // would hand it over by itself depends on timing: a few rounds.
  x.click(list, QPoint(150, 125));
  for (int round = 1; round <= 3; ++round) {
    SCOPED_TRACE(round);
    x.click(list, fromBottomRight(x, list, 1003, 33));
    const XSession::Window search = x.waitForWindow(SearchTitle);
    ASSERT_NE(search, 0u);
    EXPECT_EQ(x.transientFor(search), list);
    EXPECT_TRUE(x.inFront(search, list));
    x.click(search, fromBottomRight(x, search, 41, 26));
    const XSession::Window question = x.waitForWindow(BoxTitle, 10000);
    ASSERT_NE(question, 0u);
    EXPECT_EQ(x.transientFor(question), search);
    ASSERT_TRUE(XSession::waitFor([&] { return x.activeWindow() == question; }));
    x.keys(QStringLiteral("y"));
    EXPECT_TRUE(x.waitForNoWindow(SearchTitle));
    ASSERT_TRUE(XSession::waitFor([&] { return x.activeWindow() == list; }, 10000))
        << "active window " << x.activeWindow() << ", list " << list;
  }

  // The window manager's close of the list gives the menu back, and the menu's close ends the program.
  x.keys(QStringLiteral("alt+F4"));
  EXPECT_TRUE(x.waitForNoWindow(ListTitle));
  EXPECT_TRUE(XSession::waitFor([&] { return x.activeWindow() == menu; }, 10000));
  x.keys(QStringLiteral("alt+F4"));
  EXPECT_TRUE(x.waitForNoWindow(menuCaption));
  EXPECT_TRUE(log.texts().isEmpty()) << log.texts().join(u'\n').toStdString();
}

// The menu opens whole on the screen, frame and all, also where another program's window covers most of it.
TEST(Romo2OnScreen, TheMenuOpensWithinTheScreenBesideAnotherWindow) {
  XSession x;
  ASSERT_TRUE(x.start());
  // A window over most of the screen: the window manager finds room for the menu only at the bottom right.
  ASSERT_NE(x.startCoveringWindow(), 0u);
  ProgramFolder folder;
  folder.copyProgram();
  const XSession::Window menu = logOnToMenu(x, folder);
  ASSERT_NE(menu, 0u) << x.seen();
  const QRect shown = x.frameGeometry(menu);
  EXPECT_TRUE(XSession::screen().contains(shown))
      << shown.x() << "," << shown.y() << " " << shown.width() << "x" << shown.height();

  // Its version box, from the second menu of its menu bar, stands in the middle of the screen, not of the menu.
  x.keys(QStringLiteral("alt Right Return"));
  x.keys(QStringLiteral("Return"));
  const XSession::Window about = x.waitForWindow(BoxTitle + QStringLiteral("のﾊﾞｰｼﾞｮﾝ情報"));
  ASSERT_NE(about, 0u) << x.seen();
  ASSERT_TRUE(XSession::waitFor([&] { return x.activeWindow() == about; })) << x.seen();
  const QRect aboutFrame = x.frameGeometry(about);
  // The program centres the box's content: the frame's centre lies half a title bar lower.
  EXPECT_LE((aboutFrame.center() - XSession::screen().center()).manhattanLength(), 16)
      << aboutFrame.x() << "," << aboutFrame.y() << " " << aboutFrame.width() << "x" << aboutFrame.height();
}

}  // namespace Romo2OnScreenTest
