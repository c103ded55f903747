// The title list screen on the demo database: listing, keys by group and mode, moving and saving the order,
// the validity, deleting, the checks before an output, the header sort and the search screen's key.
#include "romo2/tests/TitleListFixture.h"

#include "romo2/base/ModSub.h"
#include "romo2/title/TitleList.h"
#include "romo2/forms/frmCsvOut.h"
#include "TitleStore/ModGetPtnData.h"
#include "Hotrow/uscHotrow.h"
#include "TestSupport/ScreenPicture.h"
#include "Platform/Controls/SpreadGrid.h"
#include "Platform/Vb/VbError.h"
#include "PreviewClient/clsPreview.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>

#include <algorithm>

namespace frmTitleITTest {

using namespace TitleList;

// The four titles of admin in the demo database, in stored order; name columns and sort results
// are compared against them.
const QString kAdminNames[] = {QStringLiteral("担当者別売上明細"), QStringLiteral("商品別売上（未販売含む）"),
                               QStringLiteral("顧客一覧"), QStringLiteral("月別顧客別集計")};

// Closes every output dialog as soon as it shows, and counts them with the output mode they were shown in.
class OutputDialogWatch {
 public:
  // A zero-interval timer fires whenever an event loop runs, including inside a modal dialog's
  // exec. Each visible frmCsvOut is therefore recorded with the CsvOutMode of that moment and then
  // rejected. form and values are captured by reference, so the watch must not outlive them; each
  // test declares it after the form.
  OutputDialogWatch(frmTitleIT& form, const ProgramValues& values) {
    m_timer.setInterval(0);
    QObject::connect(&m_timer, &QTimer::timeout, [this, &form, &values] {
      for (frmCsvOut* dialog : form.findChildren<frmCsvOut*>()) {
        if (!dialog->isVisible()) continue;
        shown << values.CsvOutMode;
        dialog->reject();
      }
    });
    m_timer.start();
  }
  // One entry per output dialog seen; empty means no output dialog opened.
  QList<qint16> shown;

 private:
  QTimer m_timer;
};

// Each TEST_P runs once per SQL dialect, named Oracle and SqlServer, against the same demo data.
class TitleListScreen : public testing::TestWithParam<Db::Dialect>, public TitleListFixture {
 protected:
  TitleListScreen() : TitleListFixture(GetParam()) {}
};

INSTANTIATE_TEST_SUITE_P(BothDialects, TitleListScreen, testing::Values(Db::Dialect::Oracle, Db::Dialect::SqlServer),
                         [](const testing::TestParamInfo<Db::Dialect>& info) {
                           return info.param == Db::Dialect::Oracle ? "Oracle" : "SqlServer";
                         });

TEST_P(TitleListScreen, ListsTheChosenUsersTitlesUnderTheNewTitleRow) {
  // open takes the mode, the user and the user's group. Group 3 enables the user combo with every
  // user.
  auto form = open(ModeSearch, QStringLiteral("admin"), QStringLiteral("3"));
  EXPECT_EQ(form->windowTitle(), QStringLiteral("タイトル一覧画面"));
  EXPECT_EQ(form->lblHeading->text(), QStringLiteral("タイトル一覧"));
  EXPECT_TRUE(form->cmbUserID->isEnabled());
  QStringList users;
  for (int i = 0; i < form->cmbUserID->count(); ++i) users << form->cmbUserID->itemText(i);
  EXPECT_EQ(users, QStringList({"admin", "power", "yamada", "suzuki", "guest"}));
  EXPECT_EQ(form->cmbUserID->currentText(), QStringLiteral("admin"));
  EXPECT_EQ(form->cmbUserID->toolTip(), QStringLiteral("admin"));
  EXPECT_TRUE(form->optValid->isChecked());

  // Five rows: the new-title row, numbered 0, and admin's four valid titles. The grid keeps
  // MinLines rows, however few titles there are.
  EXPECT_EQ(form->rowCount(), 5);
  EXPECT_EQ(column(*form, ColNo), QStringList({"0", "1", "2", "3", "4"}));
  EXPECT_EQ(column(*form, ColName), QStringList({"（新規作成）", kAdminNames[0], kAdminNames[1], kAdminNames[2], kAdminNames[3]}));
  EXPECT_EQ(column(*form, ColDate), QStringList({"", "2024/07/01", "2024/07/01", "2024/07/01", "2024/07/01"}));
  EXPECT_EQ(column(*form, ColOwner), QStringList(5, QStringLiteral("admin")));
  EXPECT_EQ(column(*form, ColValid), QStringList(5, QStringLiteral("1")));
  EXPECT_EQ(form->spdTITLE->MaxRows(), MinLines);
  // Only the valid titles are shown: the order cannot be stored.
  EXPECT_EQ(keys(*form), QStringLiteral("11011101"));
  EXPECT_FALSE(form->cmdUP->isEnabled());

  form->optAll->setChecked(true);
  // Listing every title makes the order storable: one more key turns on, and the move buttons
  // follow.
  EXPECT_EQ(keys(*form), QStringLiteral("11011111"));
  EXPECT_TRUE(form->cmdUP->isEnabled());
  EXPECT_TRUE(form->cmdDW->isEnabled());

  // Setting the text does not reload the list; the test calls the click handler, which reads
  // yamada's titles. Because optAll is still set, the invalid 顧客一覧 shows.
  form->cmbUserID->setCurrentText(QStringLiteral("yamada"));
  form->cmbUserID_Click();
  EXPECT_EQ(column(*form, ColName), QStringList({"（新規作成）", "６月の売上", "顧客一覧"}));
  EXPECT_EQ(column(*form, ColValid), QStringList({"1", "1", "0"}));
  EXPECT_EQ(column(*form, ColOwner), QStringList(3, QStringLiteral("yamada")));
  EXPECT_TRUE(demo.log().contains(QStringLiteral("ＤＢ「ロモ」2！:タイトル一覧画面 を起動しました。")));
}

// Row 1 is the new-title row, so row 2 holds title 1 and moving it up does nothing. Two moves down
// take it to row 4, giving 0,2,3,1,4. From row 5, down does nothing and up swaps rows 4 and 5,
// leaving 0,2,3,4,1 with the cursor on row 4.
TEST_P(TitleListScreen, ReorderAndSaveStoresTheNewOrder) {
  auto form = open(ModeSearch, QStringLiteral("admin"), QStringLiteral("3"));
  form->optAll->setChecked(true);
  form->spdTITLE->setActiveCell(1, 2);
  form->cmdUP_Click();  // the new-title row stays first
  form->cmdDW_Click();
  form->cmdDW_Click();
  EXPECT_EQ(form->spdTITLE->ActiveRow(), 4);
  form->spdTITLE->setActiveCell(1, 5);
  form->cmdDW_Click();  // already the last title
  form->cmdUP_Click();
  EXPECT_EQ(form->spdTITLE->ActiveRow(), 4);
  EXPECT_EQ(column(*form, ColNo), QStringList({"0", "2", "3", "4", "1"}));
  // Moving only rearranges the grid; storedOrder lists the stored title numbers in sequence and is
  // unchanged until a save.
  EXPECT_EQ(storedOrder(QStringLiteral("admin")), QStringList({"1", "2", "3", "4"}));

  // Answering No to the confirmation stores nothing. Yes stores the grid order while SEQ_NO stays
  // the numbers 1 to 4, and power's order is untouched.
  messages.queueAnswer(Ui::No);
  form->CmdBtn_KeyClick(KeySave);
  EXPECT_EQ(storedOrder(QStringLiteral("admin")), QStringList({"1", "2", "3", "4"}));
  messages.queueAnswer(Ui::Yes);
  form->CmdBtn_KeyClick(KeySave);
  EXPECT_EQ(messages.lastMessage().text, QStringLiteral("登録してもよろしいですか？"));
  EXPECT_EQ(messages.lastMessage().defaultButton, Ui::DefaultButton::First);
  EXPECT_EQ(storedOrder(QStringLiteral("admin")), QStringList({"2", "3", "4", "1"}));
  EXPECT_EQ(demo.rows("SELECT SEQ_NO FROM PTN_TBL WHERE USER_ID = 'admin' ORDER BY SEQ_NO"),
            QList<QVariantList>({{1}, {2}, {3}, {4}}));
  EXPECT_EQ(storedOrder(QStringLiteral("power")), QStringList({"1", "2"}));

  // The list reads the stored order back.
  form->optValid->setChecked(true);
  EXPECT_EQ(column(*form, ColNo), QStringList({"0", "2", "3", "4", "1"}));
}

// Group 1 may list only its own user, so the user combo is disabled.
TEST_P(TitleListScreen, ValidityFlipIsStoredByTheSaveKey) {
  auto form = open(ModeSearch, QStringLiteral("yamada"), QStringLiteral("1"));
  EXPECT_FALSE(form->cmbUserID->isEnabled());
  form->optAll->setChecked(true);
  // A double click on the validity cell flips that row's flag: row 3, the invalid 顧客一覧, becomes 1
  // and row 2 becomes 0. The save key writes both.
  form->spdTITLE->setActiveCell(ColValid, 3);
  form->spdTITLE_DblClick(ColValid, 3);
  form->spdTITLE->setActiveCell(ColValid, 2);
  form->spdTITLE_DblClick(ColValid, 2);
  EXPECT_EQ(column(*form, ColValid), QStringList({"1", "0", "1"}));
  messages.queueAnswer(Ui::Yes);
  form->CmdBtn_KeyClick(KeySave);
  EXPECT_EQ(demo.rows("SELECT PTN_NO, VALID_FG FROM PTN_TBL WHERE USER_ID = 'yamada' ORDER BY PTN_NO"),
            QList<QVariantList>({{1, QStringLiteral("0")}, {2, QStringLiteral("1")}}));
  form->optValid->setChecked(true);
  EXPECT_EQ(column(*form, ColName), QStringList({"（新規作成）", "顧客一覧"}));
}

TEST_P(TitleListScreen, DeleteAnsweredNoLeavesEveryTableAndYesEmptiesThem) {
  auto form = open(ModeSearch, QStringLiteral("admin"), QStringLiteral("3"));
  // titleRows gives the row counts of seven tables for one title of a user. Every count is
  // non-zero before, so an emptied table proves the delete reached it.
  const QList<qlonglong> before = titleRows(QStringLiteral("admin"), 1);
  ASSERT_EQ(before.size(), 7);
  for (const qlonglong rows : before) EXPECT_GT(rows, 0);
  const QList<qlonglong> other = titleRows(QStringLiteral("admin"), 2);

  form->spdTITLE->setActiveCell(1, 2);
  // The question defaults to its second button, No. Answering No leaves every table and the grid
  // as they were.
  messages.queueAnswer(Ui::No);
  form->CmdBtn_KeyClick(KeyDelete);
  EXPECT_EQ(messages.lastMessage().text, kAdminNames[0] + QStringLiteral("を削除してもよろしいですか？"));
  EXPECT_EQ(messages.lastMessage().icon, Ui::Icon::Question);
  EXPECT_EQ(messages.lastMessage().defaultButton, Ui::DefaultButton::Second);
  EXPECT_EQ(titleRows(QStringLiteral("admin"), 1), before);
  EXPECT_EQ(form->rowCount(), 5);

  // Yes empties all seven tables for title 1, leaves title 2, and drops its row while the grid
  // keeps MinLines rows.
  messages.queueAnswer(Ui::Yes);
  form->CmdBtn_KeyClick(KeyDelete);
  EXPECT_EQ(titleRows(QStringLiteral("admin"), 1), QList<qlonglong>(7, 0));
  EXPECT_EQ(titleRows(QStringLiteral("admin"), 2), other);
  EXPECT_EQ(form->rowCount(), 4);
  EXPECT_EQ(column(*form, ColNo), QStringList({"0", "2", "3", "4"}));
  EXPECT_EQ(form->spdTITLE->MaxRows(), MinLines);
  // The transaction is over: the database takes the next change.
  messages.queueAnswer(Ui::Yes);
  // The cursor is still on row 2, which now holds title 2; deleting it must succeed too.
  form->CmdBtn_KeyClick(KeyDelete);
  EXPECT_EQ(titleRows(QStringLiteral("admin"), 2), QList<qlonglong>(7, 0));
}

// The new-title row refuses deletion with an exclamation and keeps every row.
TEST_P(TitleListScreen, NewTitleRowCannotBeDeleted) {
  auto form = open(ModeSearch, QStringLiteral("admin"), QStringLiteral("3"));
  form->spdTITLE->setActiveCell(1, 1);
  form->CmdBtn_KeyClick(KeyDelete);
  EXPECT_EQ(messages.texts(), QStringList({"新規作成は、削除できません。"}));
  EXPECT_EQ(messages.lastMessage().icon, Ui::Icon::Exclamation);
  EXPECT_EQ(form->rowCount(), 5);
}

// The user name holds an apostrophe. Listing, saving and deleting must each match that user alone,
// so admin's titles, which carry the same names, are checked unchanged after each step.
TEST_P(TitleListScreen, UserNameWithAnApostropheListsSavesAndDeletes) {
  const QString user = QStringLiteral("o'neil");
  addUserWithTitles(QStringLiteral("0006"), user, QStringLiteral("1"));
  auto form = open(ModeSearch, QStringLiteral("admin"), QStringLiteral("3"));
  form->cmbUserID->setCurrentText(user);
  form->cmbUserID_Click();
  form->optAll->setChecked(true);
  EXPECT_EQ(column(*form, ColName), QStringList({"（新規作成）", kAdminNames[0], kAdminNames[1]}));
  EXPECT_EQ(column(*form, ColOwner), QStringList(3, user));

  form->spdTITLE->setActiveCell(1, 2);
  form->cmdDW_Click();
  messages.queueAnswer(Ui::Yes);
  form->CmdBtn_KeyClick(KeySave);
  EXPECT_EQ(storedOrder(user), QStringList({"2", "1"}));
  EXPECT_EQ(storedOrder(QStringLiteral("admin")), QStringList({"1", "2", "3", "4"}));

  const QList<qlonglong> admins = titleRows(QStringLiteral("admin"), 1);
  messages.queueAnswer(Ui::Yes);
  form->CmdBtn_KeyClick(KeyDelete);
  EXPECT_EQ(titleRows(user, 1), QList<qlonglong>(7, 0));
  // Title 2 keeps rows in the first of the seven tables, so the delete matched only title 1.
  EXPECT_GT(titleRows(user, 2)[0], 0);
  EXPECT_EQ(titleRows(QStringLiteral("admin"), 1), admins);
  EXPECT_EQ(column(*form, ColNo), QStringList({"0", "2"}));
}

// Group "0" and mode 2 refuse deleting and batch files, and a list without every title refuses the order, even
// when the key is on.
TEST_P(TitleListScreen, RefusedCommandsDoNothingEvenWithTheKeyOn) {
  // Each case has a key the screen disables for its mode and group. The test forces the key on to
  // prove the handler itself refuses: no message, no output dialog, no row or order change.
  struct Case {
    qint16 mode;
    const char* user;
    const char* group;
    int key;
  };
  const Case cases[] = {{ModeSearch, "guest", "0", KeyDelete},
                        {ModeSearch, "guest", "0", KeyBatchFile},
                        {ModeReportPrint, "admin", "3", KeyDelete},
                        {ModeReportPrint, "admin", "3", KeyBatchFile},
                        {ModeSearch, "admin", "3", KeySave},
                        {ModeSearch, "guest", "0", KeySave}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "mode " << c.mode << " group " << c.group << " key " << c.key);
    const QString group = QString::fromLatin1(c.group);
    auto form = open(c.mode, QString::fromLatin1(c.user), group);
    // Group 0 lists only valid titles at first; optAll makes the guest's full list match what the
    // other cases see.
    if (isGuest(group)) form->optAll->setChecked(true);
    form->spdTITLE->setActiveCell(1, firstTitleRow(c.mode, group));
    const QList<qlonglong> before = titleRows(QString::fromLatin1(c.user), 1);
    const QStringList order = storedOrder(QString::fromLatin1(c.user));
    EXPECT_FALSE(form->CmdBtn->keyEnabled(c.key));
    form->CmdBtn->setKeyEnabled(c.key, true);
    messages.clear();
    // Declared after the form, so it is destroyed first and never touches a deleted form.
    const OutputDialogWatch outputs(*form, demo.values);
    form->CmdBtn_KeyClick(c.key);
    EXPECT_TRUE(messages.messages().isEmpty()) << messages.texts().join(u' ').toStdString();
    EXPECT_TRUE(outputs.shown.isEmpty());
    EXPECT_EQ(titleRows(QString::fromLatin1(c.user), 1), before);
    EXPECT_EQ(storedOrder(QString::fromLatin1(c.user)), order);
    messages.clear();
  }
}

// Title 3 is deleted behind the list before saving. The save runs in grid order 0,2,1,3,4, writing
// title 2 as sequence 1 and title 1 as sequence 2, then fails at title 3 with the critical
// database message.
TEST_P(TitleListScreen, OrderSaveStopsAtATitleThatIsGone) {
  auto form = open(ModeSearch, QStringLiteral("admin"), QStringLiteral("3"));
  form->optAll->setChecked(true);
  form->spdTITLE->setActiveCell(1, 2);
  form->cmdDW_Click();
  demo.exec("DELETE FROM PTN_TBL WHERE USER_ID = 'admin' AND PTN_NO = 3");
  messages.queueAnswer(Ui::Yes);
  form->CmdBtn_KeyClick(KeySave);
  EXPECT_EQ(messages.lastMessage().text, QStringLiteral("予期しないデータベースエラーが発生しました。"));
  EXPECT_EQ(messages.lastMessage().icon, Ui::Icon::Critical);
  // The rows before it are saved.
  EXPECT_EQ(demo.rows("SELECT PTN_NO, SEQ_NO FROM PTN_TBL WHERE USER_ID = 'admin' AND PTN_NO IN (1, 2) ORDER BY PTN_NO"),
            QList<QVariantList>({{1, 2}, {2, 1}}));
}

// Runs its tests on the Oracle dialect only.
class TitleListOracle : public testing::Test, public TitleListFixture {
 protected:
  TitleListOracle() : TitleListFixture(Db::Dialect::Oracle) {}
};

// Group 0 sees only its own titles and no new-title row. Listing all titles turns on no key, so
// neither move button is enabled.
TEST_F(TitleListOracle, GuestSeesOnlyHisOwnTitlesWithoutTheNewTitleRow) {
  auto form = open(ModeSearch, QStringLiteral("guest"), QStringLiteral("0"));
  EXPECT_FALSE(form->cmbUserID->isEnabled());
  EXPECT_EQ(form->cmbUserID->count(), 1);
  EXPECT_EQ(form->cmbUserID->currentText(), QStringLiteral("guest"));
  EXPECT_EQ(column(*form, ColName), QStringList({"顧客一覧（ゲスト）"}));
  EXPECT_EQ(keys(*form), QStringLiteral("10011001"));
  form->optAll->setChecked(true);
  // A guest stores no order, so he moves nothing.
  EXPECT_EQ(keys(*form), QStringLiteral("10011001"));
  EXPECT_FALSE(form->cmdUP->isEnabled());
  EXPECT_FALSE(form->cmdDW->isEnabled());
}

// Report-print mode drops the new-title row and leaves no caption on the delete and batch-file
// keys. suzuki has no titles, so the list is empty and only the last key stays on.
TEST_F(TitleListOracle, ReportPrintListHasNoNewTitleRow) {
  auto form = open(ModeReportPrint, QStringLiteral("admin"), QStringLiteral("3"));
  EXPECT_EQ(form->windowTitle(), QStringLiteral("帳票印刷一覧画面"));
  EXPECT_EQ(form->lblHeading->text(), QStringLiteral("帳票印刷一覧"));
  EXPECT_EQ(column(*form, ColNo), QStringList({"1", "2", "3", "4"}));
  EXPECT_EQ(form->CmdBtn->keyCaption(KeyDelete), QString());
  EXPECT_EQ(form->CmdBtn->keyCaption(KeyBatchFile), QString());
  EXPECT_EQ(keys(*form), QStringLiteral("10011001"));
  form->optAll->setChecked(true);
  EXPECT_EQ(keys(*form), QStringLiteral("10011011"));
  form->cmbUserID->setCurrentText(QStringLiteral("suzuki"));
  form->cmbUserID_Click();
  EXPECT_EQ(form->rowCount(), 0);
  EXPECT_EQ(keys(*form), QStringLiteral("00000001"));
}

// A user whose group is neither "0" nor "1" to "3" gets the new-title row, and it is counted: his last title
// can be reached and saved like any other.
TEST_F(TitleListOracle, NewTitleRowIsCountedForEveryGroupThatShowsIt) {
  // An empty group shows the new-title row, and the row count includes it. Row 3, the last title,
  // is therefore reachable, and moving it up stores the order 2,1.
  auto form = open(ModeSearch, QStringLiteral("yamada"), QString());
  form->optAll->setChecked(true);
  EXPECT_EQ(form->rowCount(), 3);
  EXPECT_TRUE(form->spdTITLE->setActiveCell(1, 3));
  form->cmdUP_Click();
  messages.queueAnswer(Ui::Yes);
  form->CmdBtn_KeyClick(KeySave);
  EXPECT_EQ(storedOrder(QStringLiteral("yamada")), QStringList({"2", "1"}));
}

// setActiveCell returns false for a row beyond the list and leaves the cursor where it was.
TEST_F(TitleListOracle, CursorStaysOnTheListedRows) {
  auto form = open(ModeSearch, QStringLiteral("admin"), QStringLiteral("3"));
  form->optAll->setChecked(true);
  form->spdTITLE->setActiveCell(1, 5);
  EXPECT_FALSE(form->spdTITLE->setActiveCell(1, 6));
  EXPECT_EQ(form->spdTITLE->ActiveRow(), 5);
  // A shorter list leaves the cursor below its titles: there is nothing to move or flip there.
  form->cmbUserID->setCurrentText(QStringLiteral("yamada"));
  form->cmbUserID_Click();
  ASSERT_EQ(form->rowCount(), 3);
  ASSERT_EQ(form->spdTITLE->ActiveRow(), 5);
  form->cmdUP_Click();
  form->spdTITLE_DblClick(ColValid, 5);
  EXPECT_EQ(column(*form, ColNo), QStringList({"0", "1", "2"}));
  EXPECT_EQ(form->spdTITLE->GetText(ColNo, 4), QString());
  EXPECT_EQ(form->spdTITLE->GetText(ColValid, 5), QString());
}

// Without a preview server the list still opens; the preview key says why it cannot preview and keeps the keys.
TEST_F(TitleListOracle, PreviewKeyWithoutAServerSaysSoAndKeepsTheKeys) {
  // The factory passed to open throws error 429 on each call. Opening the screen tries once, logs
  // the failure and shows nothing. The preview key tries again and shows source and description
  // joined by CR LF as a critical message, while the keys stay as they were, the preview stays
  // idle and PreviewSvr stays null.
  int tries = 0;
  auto form = open(ModeSearch, QStringLiteral("admin"), QStringLiteral("3"), [&tries]() -> std::unique_ptr<clsPreview> {
    ++tries;
    throw Vb::VbError(429, QStringLiteral("pagely"));
  });
  EXPECT_EQ(tries, 1);
  EXPECT_TRUE(messages.messages().isEmpty());
  EXPECT_TRUE(demo.log().contains(QStringLiteral("ＤＢ「ロモ」2！:frmTitleIT clsPreview")));
  const QString before = keys(*form);
  form->spdTITLE->setActiveCell(1, 2);
  form->CmdBtn_KeyClick(KeyPreview);
  EXPECT_EQ(tries, 2);
  EXPECT_EQ(messages.texts(), QStringList({"frmTitleIT clsPreview\r\npagely"}));
  EXPECT_EQ(messages.lastMessage().icon, Ui::Icon::Critical);
  EXPECT_EQ(keys(*form), before);
  EXPECT_TRUE(form->previewIdle());
  EXPECT_EQ(demo.values.PreviewSvr, nullptr);
}

// A click on the header row, row 0, sorts the titles and keeps the new-title row first. Repeated
// clicks on one column alternate, starting ascending.
TEST_F(TitleListOracle, HeaderClickSortsAscendingThenDescending) {
  auto form = open(ModeSearch, QStringLiteral("admin"), QStringLiteral("3"));
  QStringList ascending(std::begin(kAdminNames), std::end(kAdminNames));
  std::sort(ascending.begin(), ascending.end());
  QStringList descending = ascending;
  std::reverse(descending.begin(), descending.end());
  const QString newRow = QStringLiteral("（新規作成）");

  form->spdTITLE_Click(ColName, 0);
  EXPECT_EQ(column(*form, ColName), QStringList{newRow} + ascending);
  form->spdTITLE_Click(ColName, 0);
  EXPECT_EQ(column(*form, ColName), QStringList{newRow} + descending);
  form->spdTITLE_Click(ColName, 0);
  EXPECT_EQ(column(*form, ColName), QStringList{newRow} + ascending);
  // Numbers sort as numbers; the validity column and the data rows do not sort.
  form->spdTITLE_Click(ColNo, 0);
  EXPECT_EQ(column(*form, ColNo), QStringList({"0", "1", "2", "3", "4"}));
  form->spdTITLE_Click(ColNo, 0);
  EXPECT_EQ(column(*form, ColNo), QStringList({"0", "4", "3", "2", "1"}));
  form->spdTITLE_Click(ColValid, 0);
  form->spdTITLE_Click(ColNo, 3);
  EXPECT_EQ(column(*form, ColNo), QStringList({"0", "4", "3", "2", "1"}));
  // Sorting moves rows but never changes the grid's row count.
  EXPECT_EQ(form->spdTITLE->MaxRows(), MinLines);
}

// The checks before an output: the title is loaded, and a title that cannot be output opens no dialog.
TEST_F(TitleListOracle, SelectedTitleChecksComeBeforeTheOutputDialog) {
  // Title 9 is rebuilt for each case with fields in total and shown of them visible. Up to 254
  // shown fields are allowed, and a title with no fields or with none shown is refused.
  struct Case {
    int fields;
    int shown;
    const char* message;  // empty: the dialog opens
  };
  const Case cases[] = {{0, 0, "抽出項目がありません。"},
                        {3, 0, "抽出項目の表示状態は、全ての項目を「非表示」に設定できません。"},
                        {255, 255, "抽出項目で設定できる「表示」数は、最大254です。"},
                        {255, 254, ""}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.fields << " fields, " << c.shown << " shown");
    demo.exec("DELETE FROM PTN_TBL WHERE PTN_NO = 9; DELETE FROM SEL_FLD_TBL WHERE PTN_NO = 9");
    addTitleWithFields(c.fields, c.shown);
    auto form = open(ModeSearch, QStringLiteral("admin"), QStringLiteral("3"));
    // Title 9 follows the new-title row and admin's four titles, so it sits on row 6.
    ASSERT_EQ(form->spdTITLE->GetText(ColNo, 6), QStringLiteral("9"));
    form->spdTITLE->setActiveCell(1, 6);
    for (const int key : {KeyCsv, KeyBatchFile}) {
      messages.clear();
      // CsvOutMode is reset before each key, so the mode recorded by the watch proves the key set
      // it: 1 for CSV, 2 for the batch file.
      demo.values.CsvOutMode = 0;
      const OutputDialogWatch outputs(*form, demo.values);
      form->CmdBtn_KeyClick(key);
      // The title is loaded before it is checked, so SelFldCnt equals the field count even when
      // the output is refused.
      EXPECT_EQ(demo.values.Ptn.SelFldCnt(), c.fields);
      if (*c.message) {
        EXPECT_EQ(messages.texts(), QStringList{QString::fromUtf8(c.message)});
        EXPECT_EQ(messages.lastMessage().icon, Ui::Icon::Exclamation);
        EXPECT_TRUE(outputs.shown.isEmpty());
      } else {
        EXPECT_TRUE(messages.texts().isEmpty()) << messages.texts().join(u' ').toStdString();
        EXPECT_EQ(outputs.shown, QList<qint16>({qint16(key == KeyCsv ? 1 : 2)}));
      }
    }
  }
}

// Output from the new-title row asks for a saved title and opens no dialog.
TEST_F(TitleListOracle, OutputOfTheNewTitleRowAsksForASavedTitle) {
  auto form = open(ModeSearch, QStringLiteral("admin"), QStringLiteral("3"));
  form->spdTITLE->setActiveCell(1, 1);
  const OutputDialogWatch outputs(*form, demo.values);
  form->CmdBtn_KeyClick(KeyCsv);
  EXPECT_EQ(messages.texts(), QStringList({"登録済のタイトルを選択して下さい。"}));
  EXPECT_TRUE(outputs.shown.isEmpty());
}

// F1 puts the chosen title, or a new one, into the title in memory, hands over to the search screen, and reads
// the list again when it is back.
TEST_F(TitleListOracle, RunKeyOpensTheTitleOrANewOneAndReloads) {
  // The replaced showSearchScreen copies values.Ptn at hand-over and renames title 2 in the
  // database. The renamed cell then proves the list is read again after the search screen returns.
  auto form = open(ModeSearch, QStringLiteral("admin"), QStringLiteral("3"));
  int shown = 0;
  PtnData seen;
  form->showSearchScreen = [&](frmTitleIT& owner) {
    EXPECT_EQ(&owner, form.get());
    ++shown;
    seen = demo.values.Ptn;
    demo.exec("UPDATE PTN_TBL SET PTN_NM = '名前を変えた' WHERE USER_ID = 'admin' AND PTN_NO = 2");
  };
  form->spdTITLE->setActiveCell(1, 2);
  form->CmdBtn_KeyClick(KeyRun);
  EXPECT_EQ(shown, 1);
  EXPECT_EQ(seen.PtnHdr.lngPtnNo, 1);
  EXPECT_EQ(seen.PtnHdr.strUserID, QStringLiteral("admin"));
  EXPECT_EQ(seen.PtnHdr.strPtnNm, kAdminNames[0]);
  EXPECT_EQ(seen.SelFldCnt(),
            demo.rows("SELECT COUNT(*) FROM SEL_FLD_TBL WHERE USER_ID = 'admin' AND PTN_NO = 1")[0][0].toInt());
  EXPECT_GT(seen.JoinCnt(), 0);
  // MaxSeq is loaded together with the title as the highest SEQ among its fields.
  EXPECT_EQ(demo.values.MaxSeq,
            demo.rows("SELECT MAX(SEQ) FROM SEL_FLD_TBL WHERE USER_ID = 'admin' AND PTN_NO = 1")[0][0].toInt());
  EXPECT_EQ(form->spdTITLE->GetText(ColName, 3), QStringLiteral("名前を変えた"));

  // A double click on a title and Enter in the list act as F1; a double click on the validity does not.
  form->spdTITLE->setActiveCell(ColName, 3);
  form->spdTITLE_DblClick(ColName, 3);
  EXPECT_EQ(shown, 2);
  EXPECT_EQ(seen.PtnHdr.lngPtnNo, 2);
  // The handler sets key to 0, so the list's own handling of Enter does not run as well.
  int key = 13;
  form->spdTITLE_KeyPress(key);
  EXPECT_EQ(key, 0);
  EXPECT_EQ(shown, 3);
  // A double click on the validity cell or on the header row does not run F1; shown stays at 3.
  form->spdTITLE_DblClick(ColValid, 3);
  form->spdTITLE_DblClick(ColName, 0);
  EXPECT_EQ(shown, 3);
  EXPECT_TRUE(messages.messages().isEmpty());
}

// suzuki, in group 2, has no titles, so only the new-title row is listed. intLineWide 2 is set
// before the screen opens and must survive the defaults.
TEST_F(TitleListOracle, RunKeyOnTheNewTitleRowStartsAnEmptyTitleWithTheDefaults) {
  demo.values.Ptn.PrnSet.intLineWide = 2;
  auto form = open(ModeSearch, QStringLiteral("suzuki"), QStringLiteral("2"));
  EXPECT_EQ(form->rowCount(), 1);
  EXPECT_EQ(column(*form, ColName), QStringList({"（新規作成）"}));
  EXPECT_EQ(keys(*form), QStringLiteral("10000001"));
  // What an earlier title left in memory goes.
  demo.values.Ptn.PtnHdr.strUserID = QStringLiteral("admin");
  demo.values.Ptn.PtnHdr.lngPtnNo = 1;
  ASSERT_TRUE(ModGetPtnData::getPtnData(demo.values, demo.values.Ptn, ProgramErrorReporter(demo.values)));
  ASSERT_GT(demo.values.Ptn.SelFldCnt(), 0);
  int shown = 0;
  form->showSearchScreen = [&](frmTitleIT&) { ++shown; };
  form->spdTITLE->setActiveCell(1, 1);
  form->CmdBtn_KeyClick(KeyRun);
  ASSERT_EQ(shown, 1);
  const PtnData& ptn = demo.values.Ptn;
  EXPECT_EQ(ptn.PtnHdr.lngPtnNo, 0);
  EXPECT_EQ(ptn.PtnHdr.strPtnNm, QStringLiteral("（新規作成）"));
  EXPECT_EQ(ptn.PtnHdr.strUserID, QStringLiteral("suzuki"));
  EXPECT_EQ(ptn.SelFldCnt() + ptn.JoinCnt() + ptn.CndCnt() + ptn.VSumCnt(), 0);
  EXPECT_EQ(ptn.BrkFldNo, (FixedArray<qint32, 10>(-1)));
  EXPECT_EQ(ptn.BrkSpcLine, (FixedArray<qint16, 10>(0)));
  EXPECT_EQ(ptn.PrnSet.intPaperSize, 9);
  EXPECT_EQ(ptn.PrnSet.strFontNm, QStringLiteral("ＭＳ ゴシック"));
  EXPECT_EQ(ptn.PrnSet.intPrnCopies, 1);
  EXPECT_EQ(ptn.PrnSet.intTitlePos, 2);
  EXPECT_EQ(ptn.PrnSet.strHeadR, QString());
  EXPECT_EQ(ptn.PrnSet.intLineWide, 2);
  EXPECT_EQ(demo.values.MaxSeq, 0);
}

// Renaming PTN_TBL makes the next read of the list fail. The screen reports it, logs it and keeps
// the names it already showed.
TEST_F(TitleListOracle, ListReadFailureSaysSoAndKeepsTheGrid) {
  auto form = open(ModeSearch, QStringLiteral("admin"), QStringLiteral("3"));
  const QStringList names = column(*form, ColName);
  demo.exec("ALTER TABLE PTN_TBL RENAME TO PTN_GONE");
  form->optAll->setChecked(true);
  EXPECT_TRUE(messages.texts().contains(QStringLiteral("データベースの接続に失敗しました。")))
      << messages.texts().join(u' ').toStdString();
  EXPECT_EQ(column(*form, ColName), names);
  EXPECT_TRUE(demo.log().contains(QStringLiteral("ＤＢ「ロモ」2！:データベースの接続に失敗しました。")));
}

// The end key hides the screen, and both the start and the end are logged with the screen's name.
TEST_F(TitleListOracle, EndKeyClosesTheListAndLogsIt) {
  auto form = open(ModeReportPrint, QStringLiteral("admin"), QStringLiteral("3"));
  form->show();
  form->CmdBtn_KeyClick(KeyEnd);
  EXPECT_FALSE(form->isVisible());
  EXPECT_TRUE(demo.log().contains(QStringLiteral("ＤＢ「ロモ」2！:帳票印刷一覧画面 を起動しました。")));
  EXPECT_TRUE(demo.log().contains(QStringLiteral("ＤＢ「ロモ」2！:帳票印刷一覧画面 を終了しました。")));
}

// Both modes for a user of group 3 show whole.
TEST_F(TitleListOracle, BothModesShowWhole) {
  // Each mode opens with every title listed and row 2 selected, then must show uncut. A picture is
  // saved per mode.
  for (const qint16 mode : {ModeSearch, ModeReportPrint}) {
    SCOPED_TRACE(mode);
    auto form = open(mode, QStringLiteral("admin"), QStringLiteral("3"));
    form->optAll->setChecked(true);
    form->spdTITLE->setActiveCell(ColName, 2);
    QApplication::processEvents();
    expectNothingCutOff(form.get());
    keepPicture(form.get(), QStringLiteral("frmTitleIT_mode%1.png").arg(mode));
  }
}

}  // namespace frmTitleITTest
