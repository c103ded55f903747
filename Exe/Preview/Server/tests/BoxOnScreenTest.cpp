// The boxes of the real preview server on a real X server with a window manager: each box is one window, shown
// once, that waits for its answer; the error behind it is logged once.
#include "HandOver.h"
#include "PageSettingMenu.h"

#include "PreviewClient/clsPreview.h"
#include "PreviewWork/ReportParameters.h"
#include "TestSupport/EventLogCapture.h"
#include "TestSupport/PagelyWait.h"
#include "TestSupport/WorkDbFixture.h"
#include "TestSupport/XSession.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QSet>

namespace PagelyBoxOnScreen {

const QString FrameTitle = QStringLiteral("印刷プレビュー");

class ServerBox : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(x.start());
    x.startProgram(QCoreApplication::applicationDirPath() + QStringLiteral("/../bin/pagely"), {}, x.environment());
    ASSERT_TRUE(PagelyWait::waitFor([] { return PagelyWait::serverOnBus(); }));
  }

  // A report of one line under so many printed conditions that it fits on a portrait page only.
  static void writeTallReport(WorkDbFixture& work) {
    PreviewWork::ReportParameters parameters;
    parameters.Title = QStringLiteral("売上一覧");
    parameters.QryFlg = 1;
    parameters.CndCnt = 55;
    work.setParameters(parameters, {{QStringLiteral("得意先"), 0, 10, 0, 1, 0, 0, 0},
                                    {QStringLiteral("金額"), 1, 7, 2, 0, 0, 3, 0}});
    for (int i = 0; i <= parameters.CndCnt; ++i) work.addCondition(QStringLiteral("条件%1").arg(i));
    work.addLine({QStringLiteral("A"), QStringLiteral("1200")});
  }

  // The windows of the title shown at any moment within the time given, each once.
  QSet<XSession::Window> windowsWithin(const QString& title, int milliseconds) const {
    QSet<XSession::Window> seen;
    XSession::waitFor(
        [&] {
          for (const XSession::Window window : x.windows(title)) seen.insert(window);
          return false;
        },
        milliseconds);
    return seen;
  }

  // The box, answered from the keyboard, goes and no other comes.
  void answerOnce(XSession::Window box, const QString& title) {
    ASSERT_TRUE(x.activate(box));
    x.keys(QStringLiteral("Return"));
    EXPECT_TRUE(x.waitForNoWindow(title, 10000));
    EXPECT_TRUE(windowsWithin(title, 2000).isEmpty());
  }

  // The tall report in a body font that the layout has no measures for: it fails as it is laid out.
  static PreviewProperties failingLayout(WorkDbFixture& work) {
    writeTallReport(work);
    PreviewProperties properties = work.properties();
    properties.FontSize = 9;
    return properties;
  }

  // The tall report's preview, its page settings turned to landscape, and a click on OK, which raises the box
  // that says the report does not fit. The dialog; 0 when it did not come.
  XSession::Window clickOkOnLandscape(WorkDbFixture& work, clsPreview& preview) {
    writeTallReport(work);
    handOver(preview, work.properties());
    preview.PreviewDsp();
    const XSession::Window frame = x.waitForWindow(FrameTitle);
    if (frame == 0) return 0;
    const XSession::Window dialog = openPageSetting(x, frame);
    if (dialog == 0 || !XSession::waitFor([&] { return x.activeWindow() == dialog; }, 10000)) return 0;
    // From the tab row to the portrait option, on to landscape; then OK, left of ｷｬﾝｾﾙ at the bottom right.
    x.keys(QStringLiteral("Tab Right"));
    const QRect dialogArea = x.geometry(dialog);
    x.click(dialog, QPoint(dialogArea.width() - 135, dialogArea.height() - 20));
    return dialog;
  }

  EventLogCapture log;
  XSession x;
};

// The preview's page settings: landscape does not fit, and OK says so in one box, which stays until answered.
// Enter held on OK then presses it once: the box it raises stays through the repeats of the key and after it is
// let go, until a new press answers it. Each repeat used to answer the box and press OK again, box after box.
TEST_F(ServerBox, TheBoxThatAPageSettingRaisesIsShownOnceAlsoWhileEnterIsHeld) {
  WorkDbFixture work;
  clsPreview preview;
  const XSession::Window dialog = clickOkOnLandscape(work, preview);
  ASSERT_NE(dialog, 0u);
  const QString title = QStringLiteral("印刷ﾌﾟﾚﾋﾞｭｰ");
  const XSession::Window first = x.waitForWindow(title, 10000);
  ASSERT_NE(first, 0u);
  EXPECT_EQ(windowsWithin(title, 3000), QSet<XSession::Window>{first});
  // Answered, it leaves the keyboard on OK.
  answerOnce(first, title);
  EXPECT_EQ(x.windows(PageSettingTitle), QList<XSession::Window>{dialog});
  ASSERT_TRUE(XSession::waitFor([&] { return x.activeWindow() == dialog; }, 10000));

  // Three seconds of Enter: every window that takes the keyboard meanwhile is the dialog or the one box.
  x.holdKey(QStringLiteral("Return"));
  const XSession::Window box = x.waitForWindow(title, 10000);
  QSet<XSession::Window> active;
  XSession::waitFor(
      [&] {
        active.insert(x.activeWindow());
        return false;
      },
      3000);
  x.releaseKey(QStringLiteral("Return"));
  ASSERT_NE(box, 0u);
  EXPECT_TRUE((active - QSet<XSession::Window>{dialog, box}).isEmpty())
      << "windows that took the keyboard: " << active.size();
  EXPECT_EQ(windowsWithin(title, 1000), QSet<XSession::Window>{box});
  answerOnce(box, title);
  EXPECT_EQ(x.windows(PageSettingTitle), QList<XSession::Window>{dialog});
}

// A report whose body font the layout has no measures for fails as it is laid out: one box and one record.
TEST_F(ServerBox, TheBoxOfAFailedLayoutIsShownOnceAndLoggedOnce) {
  WorkDbFixture work;
  clsPreview preview;
  handOver(preview, failingLayout(work));
  preview.PreviewDsp();

  const QString title = QStringLiteral("エラー表示");
  const XSession::Window box = x.waitForWindow(title, 10000);
  ASSERT_NE(box, 0u);
  EXPECT_EQ(windowsWithin(title, 3000), QSet<XSession::Window>{box});
  EXPECT_EQ(log.texts().size(), 1) << log.texts().join(u'\n').toStdString();
  answerOnce(box, title);
  EXPECT_EQ(log.texts().size(), 1) << log.texts().join(u'\n').toStdString();
  EXPECT_EQ(x.windows(FrameTitle), QList<XSession::Window>{});
}

// The server has no window of its own: the box of a report that a program handed over while the user types in
// another one waits behind, asking for him, and takes no key, neither the repeats of an Enter he holds meanwhile
// nor a blank, which would press its OK; he answers it once he turns to it.
TEST_F(ServerBox, TheBoxOfAReportTheUserDidNotAskForLeavesHimTheKeys) {
  x.startProgram(QStringLiteral(BOX_PROGRAM), {QStringLiteral("type"), QStringLiteral("typing")}, x.environment());
  const XSession::Window typing = x.waitForWindowStarting(QStringLiteral("typing:"));
  ASSERT_NE(typing, 0u);
  ASSERT_TRUE(x.activate(typing));
  WorkDbFixture work;
  clsPreview preview;
  handOver(preview, failingLayout(work));

  x.holdKey(QStringLiteral("Return"));
  preview.PreviewDsp();
  const QString title = QStringLiteral("エラー表示");
  const XSession::Window box = x.waitForWindow(title, 10000);
  const bool marked = XSession::waitFor([&] { return x.asksForAttention(box); }, 10000);
  x.releaseKey(QStringLiteral("Return"));
  ASSERT_NE(box, 0u);
  EXPECT_TRUE(marked) << "no mark on the box";
  x.keys(QStringLiteral("a space b"));
  EXPECT_NE(x.waitForWindow(QStringLiteral("typing:a b"), 10000), 0u) << "typed keys went elsewhere";
  EXPECT_EQ(x.activeWindow(), typing);
  EXPECT_TRUE(x.inFront(typing, box));
  EXPECT_EQ(windowsWithin(title, 1000), QSet<XSession::Window>{box});
  answerOnce(box, title);
  EXPECT_EQ(log.texts().size(), 1) << log.texts().join(u'\n').toStdString();
}

}  // namespace PagelyBoxOnScreen
