// The definition output screen on the demo database: what it lists, its checks, its question, the run it
// starts, and what it says afterwards.
#include "Dumpwell/DumpwellValues.h"
#include "Dumpwell/frmTitleIt.h"
#include "Hotrow/uscHotrow.h"
#include "Platform/Os/EventLog.h"
#include "Platform/Text/Cp932.h"
#include "TestSupport/ScreenPicture.h"
#include "Platform/Controls/SpreadGrid.h"
#include "TestSupport/DemoStore.h"
#include "TestSupport/EventLogCapture.h"
#include "TestSupport/LinuxText.h"
#include "TestSupport/ScriptedMessageService.h"
#include "TestSupport/TempDir.h"
#include "TestSupport/TypedKeys.h"
#include "TitlePick/TitlePicker.h"

#include <gtest/gtest.h>

#include <QComboBox>
#include <QDir>
#include <QLabel>
#include <QPushButton>

namespace {

// Each test gets a fresh demo database and a screen built on values for user admin. Form_Load has
// already run, so the title list is loaded before any click.
class ScreenTest : public ::testing::TestWithParam<Db::Dialect> {
 protected:
  ScreenTest() : demo(GetParam()) {
    values.DBMode = demo.store.DbMode;
    values.DataBase = demo.store.DbObject;
    values.session = demo.session;
    values.UserName = QStringLiteral("admin");
    screen = std::make_unique<frmTitleIt>(values);
    screen->Form_Load();
  }

  // Sorted by name so the result can be compared with an expected list that was sorted the same
  // way.
  QStringList files() const { return QDir(out.path()).entryList(QDir::Files, QDir::Name); }

  // The answer is queued before the click because the dialog opened by CmdDirBtn_Click takes the
  // queued answer. An empty QString stands for a cancelled dialog.
  void chooseFolder(const QString& folder) {
    boxes.queueFile(folder);
    screen->CmdDirBtn_Click();
  }

  ScriptedMessageService boxes;
  DemoStore demo;
  DumpwellValues values;
  TempDir out;
  std::unique_ptr<frmTitleIt> screen;
};

TEST_P(ScreenTest, OpensOnTheProgramsUserWithItsTitles) {
  EXPECT_EQ(screen->windowTitle(), "設定情報出力");
  // Entry 0 of the user combo is the all-users choice, and the selection starts on the program's
  // user.
  EXPECT_EQ(screen->picker->cmbUserID->itemText(0), "全ユーザ");
  EXPECT_EQ(screen->picker->cmbUserID->currentText(), "admin");
  EXPECT_EQ(screen->picker->titleCount(), 4);
  EXPECT_EQ(screen->picker->spdTITLE->GetText(TitlePicker::ColTitle, 1), "担当者別売上明細");
  EXPECT_EQ(screen->LblDir->text(), "");
  EXPECT_EQ(screen->FuncBtn->keyCaption(1), "確　　定");
  EXPECT_EQ(screen->FuncBtn->keyCaption(8), "終　　了");
  EXPECT_TRUE(screen->FuncBtn->keyEnabled(1));
  EXPECT_FALSE(screen->FuncBtn->keyEnabled(5));
  EXPECT_TRUE(screen->CmdDirBtn->isEnabled());

  // The picture is taken only when ROMO_SCREENSHOT_DIR is set. Every title is checked and a sample
  // folder shown first, so the picture shows a filled screen, one per dialect.
  if (qEnvironmentVariableIsSet("ROMO_SCREENSHOT_DIR")) {
    screen->SubChkAll(1);
    screen->LblDir->setText("/home/admin/定義書");
    keepPicture(screen.get(), GetParam() == Db::Dialect::Oracle ? "dumpwell_ora.png" : "dumpwell_sql.png");
  }
}

TEST_P(ScreenTest, ChecksMarksAndFolderBeforeAsking) {
  // The checks run in a fixed order: marks first, then whether a folder was set, then whether it
  // exists. Each step here satisfies one check so the next message appears.
  screen->FuncBtn_KeyClick(1);
  EXPECT_EQ(boxes.texts(), QStringList{"「出力」項目のチェックが未選択です。"});
  EXPECT_EQ(boxes.lastMessage().icon, Ui::Icon::Exclamation);

  // Key 2 marks every listed title; WritesEveryMarkedTitleAndSaysSo writes all four titles after
  // it.
  screen->FuncBtn_KeyClick(2);
  boxes.clear();
  screen->FuncBtn_KeyClick(1);
  EXPECT_EQ(boxes.texts(), QStringList{"保存先フォルダを設定してください。"});

  chooseFolder(out.file("gone"));
  EXPECT_EQ(screen->LblDir->text(), out.file("gone"));
  // A cancelled dialog keeps the folder.
  chooseFolder(QString());
  EXPECT_EQ(screen->LblDir->text(), out.file("gone"));
  EXPECT_EQ(boxes.fileDialogs().last().title, "保存先フォルダを指定してください。");
  boxes.clear();
  screen->FuncBtn_KeyClick(1);
  EXPECT_EQ(boxes.texts(), QStringList{"指定した保存先フォルダは、存在しません。"});

  // Key 3 removes the marks, so confirming falls back to the first check.
  screen->FuncBtn_KeyClick(3);
  boxes.clear();
  screen->FuncBtn_KeyClick(1);
  EXPECT_EQ(boxes.texts(), QStringList{"「出力」項目のチェックが未選択です。"});
}

// The folder button reached with the keyboard is pressed with Enter, as on Windows.
TEST_P(ScreenTest, EnterOnTheFocusedFolderButtonChoosesTheFolder) {
  // The screen must be shown for keyboard focus to reach the button before Enter is pressed.
  screen->show();
  TypedKeys::focusInto(*screen->CmdDirBtn);
  boxes.queueFile(out.path());
  TypedKeys::pressKey(Qt::Key_Return);
  EXPECT_EQ(screen->LblDir->text(), out.path());
}

TEST_P(ScreenTest, AnsweringNoWritesNothing) {
  screen->FuncBtn_KeyClick(2);
  chooseFolder(out.path());
  // Answering No to the question leaves the folder empty and re-enables key 1.
  boxes.queueAnswer(Ui::No);
  screen->FuncBtn_KeyClick(1);
  EXPECT_EQ(boxes.texts(), QStringList{"設定情報を出力します。\r\nよろしいですか？"});
  EXPECT_EQ(boxes.lastMessage().icon, Ui::Icon::Question);
  EXPECT_TRUE(files().isEmpty());
  EXPECT_TRUE(screen->FuncBtn->keyEnabled(1));
}

TEST_P(ScreenTest, WritesEveryMarkedTitleAndSaysSo) {
  screen->FuncBtn_KeyClick(2);
  chooseFolder(out.path());
  boxes.queueAnswer(Ui::Yes);
  screen->FuncBtn_KeyClick(1);
  // All four titles of admin are written, and afterwards the screen is enabled again and not busy.
  EXPECT_EQ(boxes.texts().last(), "出力処理終了しました。");
  EXPECT_EQ(boxes.lastMessage().icon, Ui::Icon::Information);
  QStringList expected{"担当者別売上明細_admin.CSV", "商品別売上（未販売含む）_admin.CSV", "月別顧客別集計_admin.CSV",
                       "顧客一覧_admin.CSV"};
  expected.sort();
  EXPECT_EQ(files(), expected);
  EXPECT_TRUE(screen->FuncBtn->keyEnabled(1));
  EXPECT_TRUE(screen->CmdDirBtn->isEnabled());
  EXPECT_FALSE(screen->busy());
}

TEST_P(ScreenTest, ARunWithFailuresNamesTheTitlesLeftOut) {
  demo.exec("UPDATE CND_TBL SET STM = NULL WHERE USER_ID = 'admin' AND PTN_NO = 2");
  screen->FuncBtn_KeyClick(2);
  chooseFolder(out.path());
  boxes.queueAnswer(Ui::Yes);
  screen->FuncBtn_KeyClick(1);
  // After a failure the final box keeps the completion line, adds one line per left-out title, and
  // switches to the exclamation icon.
  EXPECT_EQ(boxes.texts().last(),
            "出力処理終了しました。\r\n次のタイトルは出力できませんでした。\r\nadmin 商品別売上（未販売含む）");
  EXPECT_EQ(boxes.lastMessage().icon, Ui::Icon::Exclamation);
  EXPECT_EQ(files().size(), 3);
}

// An item name typed on a Linux desk reaches the definition file as the code page holds it: a Linux form as the
// code page's own character; a character the code page lacks as "?", which the event log and a box name with its
// place (the name of the first item stands in line 5, column 3).
TEST_P(ScreenTest, ALinuxTextGoesOutAsTheCodePageHoldsItOrIsNamedWhereItBecameAQuestionMark) {
  const QString file = out.file("担当者別売上明細_admin.CSV");
  const QByteArray name = Cp932::encode(QStringLiteral("担当者名"));
  for (const LinuxText::Case& c : LinuxText::kCases) {
    SCOPED_TRACE(c.name);
    demo.exec(QStringLiteral("UPDATE SEL_FLD_TBL SET DSP_NM = '担当者名%1' WHERE USER_ID = 'admin' AND PTN_NO = 1 "
                             "AND SEQ = 1")
                  .arg(c.string()));
    // A new capture for each case, so only this run's log entries are counted.
    const EventLogCapture events;
    boxes.clear();
    screen->FuncBtn_KeyClick(2);
    chooseFolder(out.path());
    boxes.queueAnswer(Ui::Yes);
    screen->FuncBtn_KeyClick(1);
    const QByteArray bytes = out.read("担当者別売上明細_admin.CSV");
    // The file must hold the CP932 name followed by the case's expected bytes inside a quoted
    // cell.
    EXPECT_TRUE(bytes.contains(",1,\"" + name + c.bytes + "\",")) << bytes.left(400).toStdString();
    // Drops the first box (the question) and the last (the completion), so only notes about lost
    // characters remain.
    const QStringList shown = boxes.texts().mid(1, boxes.texts().size() - 2);
    if (c.lost == 0) {
      EXPECT_TRUE(shown.isEmpty()) << shown.join(u'\n').toStdString();
      EXPECT_TRUE(events.texts().isEmpty()) << events.texts().join(u'\n').toStdString();
    } else {
      const QString note = QStringLiteral("CSVファイル %1 に コードページ932にない文字 1 文字を「?」で出力しました。"
                                          "最初は 5 行目 3 列目の %2 です。")
                               .arg(file, Cp932::codePointName(c.lost));
      EXPECT_EQ(shown, QStringList{note});
      ASSERT_EQ(events.entries().size(), 1);
      EXPECT_EQ(events.entries().first().type, EventLog::Warning);
      EXPECT_TRUE(events.texts().first().endsWith(QStringLiteral(" ] ") + note)) << events.texts().first().toStdString();
    }
    EXPECT_EQ(boxes.texts().last(), "出力処理終了しました。");
  }
}

TEST_P(ScreenTest, TitlesThatWouldShareAFileAreRefusedBeforeAsking) {
  demo.exec("UPDATE PTN_TBL SET PTN_NM = 'A/B' WHERE USER_ID = 'admin' AND PTN_NO = 1;"
            "UPDATE PTN_TBL SET PTN_NM = 'A／B' WHERE USER_ID = 'admin' AND PTN_NO = 2");
  // Reloads the list so the renamed titles are the ones that get marked and checked.
  screen->SubPtnTbl_Get();
  screen->FuncBtn_KeyClick(2);
  chooseFolder(out.path());
  // No answer is queued, because the refusal comes before the question; no file is written.
  screen->FuncBtn_KeyClick(1);
  EXPECT_EQ(boxes.texts(), QStringList{"同じファイル名になるタイトルが選択されています。\r\nA／B_admin.CSV"});
  EXPECT_TRUE(files().isEmpty());
}

TEST_P(ScreenTest, AllUsersListsEveryRegisteredOwner) {
  screen->picker->cmbUserID->setCurrentIndex(0);
  screen->picker->cmbUserID_Click();
  // All users lists 9 titles, yet the grid stays at TitlePicker::MinimumRows rows.
  EXPECT_EQ(screen->picker->titleCount(), 9);
  EXPECT_EQ(screen->picker->spdTITLE->MaxRows(), TitlePicker::MinimumRows);
}

INSTANTIATE_TEST_SUITE_P(Dialects, ScreenTest, ::testing::Values(Db::Dialect::Oracle, Db::Dialect::SqlServer),
                         [](const auto& info) { return std::string(info.param == Db::Dialect::Oracle ? "ora" : "sql"); });

}  // namespace
