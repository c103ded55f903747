// The real preview server on a real X server with a window manager: a batch preview of the real main program
// opens the always-on-top preview window, and the user works its page settings dialog and the boxes of the
// server with the mouse and the keyboard, as the window manager stacks them.
#include "PageSettingMenu.h"

#include "PreviewClient/PagelyBus.h"
#include "TestSupport/EventLogCapture.h"
#include "TestSupport/InstalledTool.h"
#include "TestSupport/ProgramFolder.h"
#include "TestSupport/XSession.h"

#include <gtest/gtest.h>

#include <optional>
#include <utility>

#include <QCoreApplication>
#include <QFile>
#include <QDBusConnection>
#include <QDBusMessage>

namespace {

const QString PreviewTitle = QStringLiteral("印刷プレビュー");

class OnScreen : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(x.start());
    copyPrograms(folder);
  }

  // The main program with the preview server beside it.
  static void copyPrograms(const ProgramFolder& programs) {
    programs.copyProgram();
    ASSERT_TRUE(QFile::copy(QCoreApplication::applicationDirPath() + QStringLiteral("/../bin/pagely"),
                            programs.dir.file(QStringLiteral("pagely"))));
  }

  // A batch preview of a title: the run hands the report over and ends, the server shows it.
  XSession::Window showPreview() {
    handOverPreview();
    return x.waitForWindow(PreviewTitle);
  }

  // Output "P" shows the preview, "PT" the page settings dialog.
  void handOverPreview(const QString& output = QStringLiteral("P")) {
    const QString batch = folder.writeBatch(
        QStringLiteral("preview.ini"),
        {QStringLiteral("[Batch Information]"), QStringLiteral("DbName=DEMO_ORA"), QStringLiteral("UserID=admin"),
         QStringLiteral("Password=admin123"), QStringLiteral("PatternName=月別顧客別集計"),
         QStringLiteral("Output=") + output});
    const ProgramFolder::Outcome outcome = folder.run({batch}, x.environment(folder.environment()));
    EXPECT_EQ(outcome.exitCode, 0) << outcome.standardError.toStdString();
  }

  // Another copy of the main program, of a runtime folder of its own, at its logon dialog; that dialog's window.
  XSession::Window startInteractive() {
    const ProgramFolder& copy = interactive.emplace();
    copyPrograms(copy);
    x.startProgram(copy.programPath(), {}, x.environment(copy.environment()), copy.dir.path());
    return x.waitForWindow(QStringLiteral("DB接続一覧画面"));
  }

  // A program of another kind, which the user may turn to: a plain X client's window.
  XSession::Window startOtherProgram() {
    const QString title = QStringLiteral("another program");
    EXPECT_TRUE(installed(QStringLiteral("xmessage")));
    x.startProgram(QStringLiteral("xmessage"), {QStringLiteral("-title"), title, title}, x.environment());
    return x.waitForWindow(title);
  }

  // Its "ｷｬﾝｾﾙ", the last button at the bottom right of the dialog.
  void clickCancel(XSession::Window dialog) {
    const QRect geometry = x.geometry(dialog);
    x.click(dialog, QPoint(geometry.width() - 50, geometry.height() - 20));
  }

  EventLogCapture log;
  XSession x;
  ProgramFolder folder;
  std::optional<ProgramFolder> interactive;
};

TEST_F(OnScreen, PageSettingDialogStandsInFrontOfThePreviewAndGivesItsPageViewBack) {
  const XSession::Window frame = showPreview();
  ASSERT_NE(frame, 0u);
  const XSession::Window dialog = openPageSetting(x, frame);
  ASSERT_NE(dialog, 0u);
  EXPECT_EQ(x.transientFor(dialog), frame);
  EXPECT_TRUE(x.inFront(dialog, frame));

  // A click on its cancel button reaches it: it closes and the page view comes back with its menus.
  clickCancel(dialog);
  EXPECT_TRUE(x.waitForNoWindow(PageSettingTitle));
  const XSession::Window again = openPageSetting(x, frame);
  ASSERT_NE(again, 0u);

  // Neither Escape nor the window manager's close leaves a dead preview: both do nothing, so its cancel button
  // still gives the page view back.
  ASSERT_TRUE(XSession::waitFor([&] { return x.activeWindow() == again; }));
  x.keys(QStringLiteral("Escape alt+F4"));
  clickCancel(again);
  EXPECT_TRUE(x.waitForNoWindow(PageSettingTitle));
  EXPECT_NE(openPageSetting(x, frame), 0u);
  EXPECT_TRUE(log.texts().isEmpty()) << log.texts().join(u'\n').toStdString();
}

// A batch run (from cron, or another terminal) while the user types in another program: its page settings
// dialog and its preview open behind that program, asking for him, and his keys go on where he types; the window
// takes them, and stays on top of others, once he turns to it.
TEST_F(OnScreen, WindowsOfABatchRunLeaveTheKeysWhereTheUserTypes) {
  x.startProgram(QStringLiteral(BOX_PROGRAM), {QStringLiteral("type"), QStringLiteral("typing")}, x.environment());
  const XSession::Window typing = x.waitForWindowStarting(QStringLiteral("typing:"));
  ASSERT_NE(typing, 0u);
  QString typed;
  for (const auto& [output, title] : {std::pair{"PT", PageSettingTitle}, std::pair{"P", PreviewTitle}}) {
    SCOPED_TRACE(output);
    ASSERT_TRUE(x.activate(typing));
    handOverPreview(QString::fromLatin1(output));
    const XSession::Window opened = x.waitForWindow(title);
    ASSERT_NE(opened, 0u);
    EXPECT_TRUE(XSession::waitFor([&] { return x.asksForAttention(opened); }, 10000)) << "no mark on the window";
    x.keys(QStringLiteral("2 0 2 4 0 5 0 1"));
    typed += QStringLiteral("20240501");
    EXPECT_NE(x.waitForWindow(QStringLiteral("typing:") + typed, 10000), 0u) << "typed keys went elsewhere";
    EXPECT_EQ(x.activeWindow(), typing);
    EXPECT_TRUE(x.inFront(typing, opened));
    EXPECT_FALSE(x.keptAbove(opened));

    // On the dialog's top edge beside its tabs; on the empty end of the preview's page bar.
    const QRect geometry = x.geometry(opened);
    const bool dialog = title == PageSettingTitle;
    x.click(opened, dialog ? QPoint(geometry.width() - 20, 5) : QPoint(geometry.width() - 20, geometry.height() - 10));
    EXPECT_TRUE(XSession::waitFor([&] { return x.activeWindow() == opened && x.keptAbove(opened); }, 10000));
    if (dialog) {
      clickCancel(opened);
    } else {
      x.keys(QStringLiteral("alt+F4"));
    }
    ASSERT_TRUE(x.waitForNoWindow(title));
  }
  EXPECT_TRUE(log.texts().isEmpty()) << log.texts().join(u'\n').toStdString();
}

TEST_F(OnScreen, ClosingThePreviewClosesItsPageSettingDialog) {
  const XSession::Window frame = showPreview();
  ASSERT_NE(frame, 0u);
  ASSERT_NE(openPageSetting(x, frame), 0u);
  ASSERT_TRUE(x.activate(frame));
  x.keys(QStringLiteral("alt+F4"));
  EXPECT_TRUE(x.waitForNoWindow(PreviewTitle));
  EXPECT_TRUE(x.waitForNoWindow(PageSettingTitle));
  EXPECT_TRUE(log.texts().isEmpty()) << log.texts().join(u'\n').toStdString();
}

// A second batch preview while the user works in the page settings of the first: the dialog and the preview under
// it stay, the batch run ends at once. Once the user has cancelled, the preview shown again is the user's until
// closed; then the second report opens.
TEST_F(OnScreen, ReportHandedOverMeanwhileWaitsForThePreviewsPageSettingsAndThePreview) {
  const XSession::Window frame = showPreview();
  ASSERT_NE(frame, 0u);
  const XSession::Window dialog = openPageSetting(x, frame);
  ASSERT_NE(dialog, 0u);
  handOverPreview();
  EXPECT_FALSE(x.waitForNoWindow(PageSettingTitle, 2000));
  EXPECT_EQ(x.windows(PreviewTitle), QList<XSession::Window>{frame});

  clickCancel(dialog);
  EXPECT_TRUE(x.waitForNoWindow(PageSettingTitle));
  EXPECT_FALSE(x.waitForNoWindow(PreviewTitle, 2000));
  EXPECT_EQ(x.windows(PreviewTitle), QList<XSession::Window>{frame});

  ASSERT_TRUE(x.activate(frame));
  x.keys(QStringLiteral("alt+F4"));
  EXPECT_TRUE(XSession::waitFor([&] {
    const QList<XSession::Window> previews = x.windows(PreviewTitle);
    return previews.size() == 1 && previews.front() != frame;
  }));
  EXPECT_TRUE(log.texts().isEmpty()) << log.texts().join(u'\n').toStdString();
}

// A batch preview that the user has turned to keeps its always-on-top window in front of the main program that he
// starts after the run ended (the server outlives its client; while the program runs, the user's batch runs are
// refused as a second copy). A box that the program opens meanwhile stands in front of
// that window, where the user can answer it: the program waits for it. It stands so only while the user works in
// the program: another program the user turns to comes in front of it, and it comes back with its program.
TEST_F(OnScreen, BoxOfTheProgramStandsInFrontOfThePreviewWhileItsProgramIsActive) {
  const XSession::Window frame = showPreview();
  ASSERT_NE(frame, 0u);
  const XSession::Window logon = startInteractive();
  ASSERT_NE(logon, 0u);
  ASSERT_TRUE(x.activate(frame));
  ASSERT_TRUE(x.activate(logon));
  EXPECT_TRUE(XSession::waitFor([&] { return x.inFront(frame, logon); }, 10000));

  // A wrong password: the logon says so in a box under the program's caption.
  x.keys(QStringLiteral("a d m i n Return x Return Return"));
  const QString boxTitle = QStringLiteral("ＤＢ「ロモ」2！");
  const XSession::Window box = x.waitForWindow(boxTitle, 10000);
  ASSERT_NE(box, 0u);
  EXPECT_TRUE(x.inFront(box, frame));
  ASSERT_TRUE(XSession::waitFor([&] { return x.activeWindow() == box; }, 10000));

  const XSession::Window other = startOtherProgram();
  ASSERT_NE(other, 0u);
  ASSERT_TRUE(x.activate(other));
  EXPECT_TRUE(XSession::waitFor([&] { return x.inFront(other, box); }, 10000));

  ASSERT_TRUE(x.activate(box));
  EXPECT_TRUE(XSession::waitFor([&] { return x.inFront(box, frame) && x.inFront(box, other); }, 10000));
  x.keys(QStringLiteral("Return"));
  EXPECT_TRUE(x.waitForNoWindow(boxTitle));
  EXPECT_TRUE(XSession::waitFor([&] { return x.activeWindow() == logon; }, 10000));
}

// A report handed over while a box of the server waits opens once that box is answered, moments after the main
// program of the user has opened a box of its own: it opens behind that box, which keeps the keyboard, and gives
// it back to its own window once answered, not to the report.
TEST_F(OnScreen, ReportThatWaitedOpensBehindTheBoxOfTheProgram) {
  const XSession::Window frame = showPreview();
  ASSERT_NE(frame, 0u);

  // A client that hands over no work database: the server says so in a box.
  const QDBusMessage reply = QDBusConnection::sessionBus().call(QDBusMessage::createMethodCall(
      PagelyBus::service(), PagelyBus::path(), PagelyBus::interface(), QStringLiteral("PreviewDsp")));
  ASSERT_EQ(reply.type(), QDBusMessage::ReplyMessage) << reply.errorMessage().toStdString();
  const XSession::Window serverBox = x.waitForWindow(QStringLiteral("プレビュー"), 10000);
  ASSERT_NE(serverBox, 0u);

  // The next report waits for that box (its run has ended); the user meanwhile starts the main program and mistypes
  // its password.
  handOverPreview();
  const XSession::Window logon = startInteractive();
  ASSERT_NE(logon, 0u);
  ASSERT_TRUE(x.activate(logon));
  x.keys(QStringLiteral("a d m i n Return x Return Return"));
  const QString boxTitle = QStringLiteral("ＤＢ「ロモ」2！");
  const XSession::Window box = x.waitForWindow(boxTitle, 10000);
  ASSERT_NE(box, 0u);

  // The server's box answered (the job without a database ends there, with no error after it), the report that
  // waited opens.
  ASSERT_TRUE(x.activate(serverBox));
  x.keys(QStringLiteral("Return"));
  ASSERT_TRUE(x.waitForNoWindow(QStringLiteral("プレビュー"), 10000));
  EXPECT_EQ(x.waitForWindow(QStringLiteral("エラー表示"), 3000), 0u);
  XSession::Window waited = 0;
  ASSERT_TRUE(XSession::waitFor([&] {
    waited = x.windows(PreviewTitle).value(0);
    return waited != 0 && waited != frame;
  }));
  // Once the window manager has stacked it.
  EXPECT_TRUE(XSession::waitFor([&] { return x.inFront(box, waited) && x.activeWindow() == box; }, 10000));
  x.keys(QStringLiteral("Return"));
  EXPECT_TRUE(x.waitForNoWindow(boxTitle));
  EXPECT_TRUE(XSession::waitFor([&] { return x.activeWindow() == logon; }, 10000))
      << "active window " << x.activeWindow() << ", logon " << logon << ", report " << waited;
}

}  // namespace
