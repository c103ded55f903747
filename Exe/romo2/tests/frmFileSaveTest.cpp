// The save dialog on the demo database: the user list by group, the owner's titles, the grid's click, double
// click and cell moves, a save with its question, the refusals, and a save the database refuses.
#include "romo2/tests/DemoProgram.h"
#include "romo2/forms/frmFileSave.h"
#include "TestSupport/ScreenPicture.h"
#include "Platform/Controls/SpreadGrid.h"
#include "Platform/Controls/TextInput.h"
#include "TestSupport/DemoStore.h"
#include "TestSupport/ScriptedMessageService.h"
#include "TitleStore/ModGetPtnData.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QPushButton>
#include <QTest>

namespace {

// Each test runs once for each dialect on a DemoProgram whose title header is loaded through
// ModGetPtnData. It then drives a frmFileSave by its handlers and compares the demo tables before
// and after. storedRows() snapshots all seven title tables, so a refused or failed save can be
// shown to have written nothing. The ScriptedMessageService records every question and error, and
// answers queued with queueAnswer stand in for the user. kRefused is the text expected when the
// chosen user may not read a table or field the title uses.
const QString kRefused =
    QStringLiteral("指定されたユーザには、設定されたテーブルまたはフィールドを参照する権限がないため、保存できません。");

class frmFileSaveTest : public testing::TestWithParam<Db::Dialect> {
 protected:
  // The fixture logs on as admin at level 3 and loads admin's title 1. Each dialog therefore
  // proposes that title's name and saves for admin unless a test changes the user.
  frmFileSaveTest() : demo(GetParam()) {
    ProgramValues& values = demo.values;
    values.RunMode = RunInteractive;
    values.LogonUser = QStringLiteral("admin");
    values.UserLevel = QStringLiteral("3");
    values.Ptn.PrnSet.intLineWide = 1;
    open(QStringLiteral("admin"), 1);
  }

  // Opens a stored title as the title list does: the header from its row, the rest from the loader.
  void open(const QString& user, qint32 no) {
    PtnHdrRec& hdr = demo.values.Ptn.PtnHdr;
    hdr.strUserID = user;
    hdr.lngPtnNo = no;
    hdr.strPtnNm = titleName(user, no);
    RecordingReporter reporter;
    // An ASSERT in a void helper returns from open() only; the constructor carries on, but the
    // failure is still recorded.
    ASSERT_TRUE(ModGetPtnData::getPtnData(demo.values, demo.values.Ptn, reporter));
  }

  QString titleName(const QString& user, qint32 no) const {
    const auto rows =
        demo.rows(QStringLiteral("SELECT PTN_NM FROM PTN_TBL WHERE USER_ID = '%1' AND PTN_NO = %2").arg(user).arg(no));
    // No matching row gives an empty string.
    return rows.isEmpty() ? QString() : rows[0][0].toString();
  }

  // Every stored row of the seven tables.
  QList<QList<QVariantList>> storedRows() const {
    QList<QList<QVariantList>> tables;
    for (const char* table : {"PTN_TBL", "JOIN_TBL", "SEL_FLD_TBL", "VSUM_TBL", "BRK_FLD_TBL", "CND_TBL", "PRN_TBL"}) {
      // Ordering by the first four columns makes two snapshots compare row for row whatever order
      // the database returns.
      tables << demo.rows(QStringLiteral("SELECT * FROM %1 ORDER BY 1, 2, 3, 4").arg(QLatin1String(table)));
    }
    return tables;
  }

  static void choose(frmFileSave& dialog, const QString& user) {
    // Changing the index is what relists the titles for the chosen user; a name not in the list
    // gives findText -1 and leaves no user selected.
    dialog.cmbUserID->setCurrentIndex(dialog.cmbUserID->findText(user));
  }

  DemoProgram demo;
  ScriptedMessageService messages;
};

TEST_P(frmFileSaveTest, ListsEveryUserAndTheChosenUsersTitles) {
  frmFileSave dialog(demo.values);
  EXPECT_EQ(dialog.windowTitle(), QStringLiteral("タイトル保存画面"));
  EXPECT_EQ(dialog.ImENTRY->Text(), QStringLiteral("担当者別売上明細"));
  EXPECT_TRUE(dialog.CmdBtn(frmFileSave::ExecuteButton)->isDefault());
  EXPECT_TRUE(dialog.cmbUserID->isEnabled());
  QStringList users;
  // The combo must list every user in USERINFO_TBL in name order when the logon level is 3.
  for (const QVariantList& row : demo.rows("SELECT UI_USERNAME FROM USERINFO_TBL ORDER BY UI_USERNAME")) {
    users << row[0].toString();
  }
  QStringList listed;
  for (int i = 0; i < dialog.cmbUserID->count(); ++i) listed << dialog.cmbUserID->itemText(i);
  EXPECT_EQ(listed, users);
  EXPECT_EQ(dialog.cmbUserID->currentText(), QStringLiteral("admin"));

  const auto titles = demo.rows("SELECT PTN_NM, UP_DATE, PTN_NO FROM PTN_TBL WHERE USER_ID = 'admin' ORDER BY PTN_NO");
  ASSERT_EQ(dialog.listedCount(), titles.size());
  // The grid keeps EmptyRows rows however many titles are listed; listedCount() tells how many are
  // real.
  EXPECT_EQ(dialog.varTITLE->MaxRows(), frmFileSave::EmptyRows);
  for (int r = 1; r <= titles.size(); ++r) {
    const QVariantList& row = titles[r - 1];
    EXPECT_EQ(dialog.varTITLE->GetText(frmFileSave::ColName, r), row[0].toString());
    // The grid shows the date part of UP_DATE, its first ten characters, with '/' in place of '-'.
    EXPECT_EQ(dialog.varTITLE->GetText(frmFileSave::ColUpDate, r), row[1].toString().left(10).replace(u'-', u'/'));
    EXPECT_EQ(dialog.varTITLE->GetText(frmFileSave::ColUser, r), QStringLiteral("admin"));
    EXPECT_EQ(dialog.varTITLE->GetText(frmFileSave::ColPtnNo, r), row[2].toString());
  }

  keepPicture(&dialog, GetParam() == Db::Dialect::Oracle ? "frmFileSave-ora.png" : "frmFileSave-sql.png");

  choose(dialog, QStringLiteral("power"));
  EXPECT_EQ(dialog.listedCount(), 2);
  EXPECT_EQ(dialog.varTITLE->GetText(frmFileSave::ColName, 1), QStringLiteral("Tom's 顧客の売上"));
  // Row 3 lies past power's two titles and stays blank.
  EXPECT_EQ(dialog.varTITLE->GetText(frmFileSave::ColName, 3), QString());
  EXPECT_TRUE(messages.messages().isEmpty());
}

TEST_P(frmFileSaveTest, GroupOneSavesOnlyForHimself) {
  demo.values.LogonUser = QStringLiteral("yamada");
  demo.values.UserLevel = QStringLiteral("1");
  frmFileSave dialog(demo.values);
  // A level 1 user is offered only himself, in a disabled combo.
  EXPECT_EQ(dialog.cmbUserID->count(), 1);
  EXPECT_EQ(dialog.cmbUserID->currentText(), QStringLiteral("yamada"));
  EXPECT_FALSE(dialog.cmbUserID->isEnabled());
  EXPECT_EQ(dialog.listedCount(), 2);

  // A choice the disabled list cannot offer is still refused by the command.
  const auto stored = storedRows();
  dialog.cmbUserID->addItem(QStringLiteral("admin"));
  choose(dialog, QStringLiteral("admin"));
  dialog.show();
  dialog.CmdBtn_Click(frmFileSave::ExecuteButton);
  EXPECT_EQ(messages.texts(), QStringList({"他のユーザーのタイトルとして保存することはできません。"}));
  // A refusal leaves the dialog shown instead of closing it.
  EXPECT_TRUE(dialog.isVisible());
  EXPECT_EQ(storedRows(), stored);
}

TEST_P(frmFileSaveTest, GridClickFillsTheNameMovesStayOnListedRowsDoubleClickExecutes) {
  frmFileSave dialog(demo.values);
  dialog.show();
  // Column 1, row 2 is admin's title number 2, since the rows follow PTN_NO order; clicking it
  // copies that name into the box.
  dialog.varTITLE_Click(1, 2);
  EXPECT_EQ(dialog.ImENTRY->Text(), titleName(QStringLiteral("admin"), 2));
  // Row 9 holds no title, so the name in the box stays.
  dialog.varTITLE_Click(1, 9);
  EXPECT_EQ(dialog.ImENTRY->Text(), titleName(QStringLiteral("admin"), 2));

  EXPECT_TRUE(dialog.varTITLE->setActiveCell(1, 3));
  // Admin has four titles, so row 5 is the first unlisted row; the move is refused and row 3 stays
  // active.
  EXPECT_FALSE(dialog.varTITLE->setActiveCell(1, 5));
  EXPECT_EQ(dialog.varTITLE->ActiveRow(), 3);

  // The double click runs the command: the overwrite question, answered no, keeps the dialog open.
  const auto stored = storedRows();
  dialog.varTITLE_Click(1, 3);
  // The answer must be queued before the double click, which asks at once.
  messages.queueAnswer(Ui::No);
  dialog.varTITLE_DblClick(1, 3);
  // Title 3 already exists for admin, so the command asks to overwrite it by name instead of
  // asking to register.
  EXPECT_EQ(messages.texts(), QStringList({titleName(QStringLiteral("admin"), 3) + "に上書きしてもよろしいですか？"}));
  EXPECT_TRUE(dialog.isVisible());
  EXPECT_EQ(storedRows(), stored);

  // With no title listed a double click does nothing.
  messages.clear();
  choose(dialog, QStringLiteral("suzuki"));
  EXPECT_EQ(dialog.listedCount(), 0);
  // With suzuki listing nothing, even row 2 cannot become active.
  EXPECT_FALSE(dialog.varTITLE->setActiveCell(1, 2));
  dialog.varTITLE_DblClick(1, 1);
  EXPECT_TRUE(messages.messages().isEmpty());
}

TEST_P(frmFileSaveTest, SaveOfANewTitleSetsTheHeaderAndTheNextDialogProposesItsName) {
  const PtnData before = demo.values.Ptn;
  frmFileSave dialog(demo.values);
  dialog.show();
  // Blanks at the end go, full-width ones too: the name reads as it is stored.
  dialog.ImENTRY->setText(QStringLiteral("新しいタイトル 　 "));
  messages.queueAnswer(Ui::Yes);
  dialog.CmdBtn_Click(frmFileSave::ExecuteButton);
  EXPECT_EQ(messages.texts(), QStringList({"登録してもよろしいですか？"}));
  EXPECT_EQ(messages.lastMessage().icon, Ui::Icon::Question);
  EXPECT_EQ(dialog.result(), QDialog::Accepted);
  // savedName() holds the trimmed name, not the text as typed.
  EXPECT_EQ(dialog.savedName(), QStringLiteral("新しいタイトル"));

  const PtnHdrRec& hdr = demo.values.Ptn.PtnHdr;
  EXPECT_EQ(hdr.strUserID, QStringLiteral("admin"));
  // Admin's four titles make the new one number 5.
  EXPECT_EQ(hdr.lngPtnNo, 5);
  EXPECT_EQ(hdr.strPtnNm, QStringLiteral("新しいタイトル"));
  const auto row = demo.rows("SELECT PTN_NM, UP_DATE FROM PTN_TBL WHERE USER_ID = 'admin' AND PTN_NO = 5");
  ASSERT_EQ(row.size(), 1);
  EXPECT_EQ(row[0][0].toString(), QStringLiteral("新しいタイトル"));
  // The header's date matches the stored UP_DATE in the grid's form.
  EXPECT_EQ(hdr.strUpDate, row[0][1].toString().left(10).replace(u'-', u'/'));
  // Title 1 keeps its old name, so a new name adds a title rather than renaming the loaded one.
  EXPECT_EQ(titleName(QStringLiteral("admin"), 1), before.PtnHdr.strPtnNm);

  // A second dialog on the same values proposes the saved name and lists five titles.
  frmFileSave again(demo.values);
  EXPECT_EQ(again.ImENTRY->Text(), QStringLiteral("新しいタイトル"));
  EXPECT_EQ(again.listedCount(), 5);
}

// The name's column holds 100 code page bytes: 51 full-width characters are refused by the box's caption and limit
// before anything is asked or written; 50 are saved.
TEST_P(frmFileSaveTest, ANameLongerThanItsColumnsBytesIsRefusedByName) {
  const auto stored = storedRows();
  frmFileSave dialog(demo.values);
  dialog.show();
  // 51 full-width characters count 102 bytes against the 100 allowed, which is the 102 the message
  // reports.
  dialog.ImENTRY->setText(QString(51, QChar(u'長')));
  dialog.CmdBtn_Click(frmFileSave::ExecuteButton);
  EXPECT_EQ(messages.texts(), QStringList({"タイトル保存名称が長すぎます。半角100文字（全角50文字）までですが、"
                                           "半角102文字分あります。短くしてください。"}));
  EXPECT_EQ(storedRows(), stored);
  messages.clear();
  dialog.ImENTRY->setText(QString(50, QChar(u'長')));
  messages.queueAnswer(Ui::Yes);
  dialog.CmdBtn_Click(frmFileSave::ExecuteButton);
  // The stream prints the messages when the 50-character save did not store exactly one row.
  EXPECT_EQ(demo.rows(QStringLiteral("SELECT PTN_NM FROM PTN_TBL WHERE PTN_NM = '%1'").arg(QString(50, QChar(u'長')))).size(),
            1)
      << messages.texts().join(u'\n').toStdString();
}

// A name holding a character that ends a line of a batch information file (a NUL, a CR, an LF) is one no batch run
// could name: it is refused by the box's caption and the character before anything is asked or written, pasted into
// the box (which keeps line breaks) or picked from the list, where another program may have stored it.
TEST_P(frmFileSaveTest, ANameNoBatchRunCouldNameIsRefused) {
  const struct {
    const char* name;
    QChar character;
    const char* code;
  } cases[] = {{"NUL", QChar(0), "U+0000"}, {"CR", QChar(u'\r'), "U+000D"}, {"LF", QChar(u'\n'), "U+000A"}};
  const auto stored = storedRows();
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const QString expected = QStringLiteral("タイトル保存名称に使用できない文字（%1）があります。").arg(c.code);
    frmFileSave dialog(demo.values);
    dialog.show();
    // Each case opens a new dialog but shares the message service, so it starts with an empty
    // record.
    messages.clear();
    dialog.ImENTRY->setText(QString());
    dialog.ImENTRY->editor()->setFocus();
    QApplication::clipboard()->setText(QStringLiteral("売上") + c.character + QStringLiteral("一覧"));
    // The character arrives by a real Ctrl+V into the focused editor, the path a user takes.
    QTest::keyClick(dialog.ImENTRY->editor(), Qt::Key_V, Qt::ControlModifier);
    dialog.CmdBtn_Click(frmFileSave::ExecuteButton);
    EXPECT_EQ(messages.texts(), QStringList({expected}));
    EXPECT_TRUE(dialog.isVisible());
    EXPECT_EQ(storedRows(), stored);
  }
  // An LF is written straight into admin's stored title 2, and then the title is picked from the
  // grid. This shows the check also covers a name that never passed through the box.
  demo.exec(QStringLiteral("UPDATE PTN_TBL SET PTN_NM = '売上' || char(10) || '一覧' WHERE USER_ID = 'admin' AND PTN_NO = 2"));
  const auto planted = storedRows();
  frmFileSave dialog(demo.values);
  dialog.show();
  messages.clear();
  dialog.varTITLE_Click(1, 2);
  ASSERT_EQ(dialog.ImENTRY->Text(), QStringLiteral("売上\n一覧"));
  dialog.CmdBtn_Click(frmFileSave::ExecuteButton);
  EXPECT_EQ(messages.texts(), QStringList({"タイトル保存名称に使用できない文字（U+000A）があります。"}));
  // The comparison is with the planted snapshot, so the planted name itself stays stored.
  EXPECT_EQ(storedRows(), planted);
}

TEST_P(frmFileSaveTest, BlankNameAndForbiddenTablesAreRefusedBeforeAnyQuestion) {
  const auto stored = storedRows();
  frmFileSave dialog(demo.values);
  dialog.show();
  // A mix of half-width and full-width blanks counts as no name.
  dialog.ImENTRY->setText(QStringLiteral(" 　 "));
  dialog.CmdBtn_Click(frmFileSave::ExecuteButton);
  EXPECT_EQ(messages.texts(), QStringList({"タイトル保存名称を設定してください。"}));
  EXPECT_EQ(messages.lastMessage().icon, Ui::Icon::Critical);
  // The refusal also empties the box.
  EXPECT_EQ(dialog.ImENTRY->Text(), QString());

  // suzuki's level reads no sales, which admin's first title uses.
  messages.clear();
  dialog.ImENTRY->setText(QStringLiteral("売上"));
  choose(dialog, QStringLiteral("suzuki"));
  dialog.CmdBtn_Click(frmFileSave::ExecuteButton);
  EXPECT_EQ(messages.texts(), QStringList({kRefused}));
  EXPECT_EQ(messages.lastMessage().icon, Ui::Icon::Exclamation);
  EXPECT_TRUE(dialog.isVisible());
  EXPECT_EQ(storedRows(), stored);
}

TEST_P(frmFileSaveTest, RefusedSaveShowsTheErrorAndChangesNothing) {
  // The trigger aborts every insert into PRN_TBL, so the save fails after the question has been
  // answered yes.
  demo.exec("CREATE TRIGGER REFUSE_PRN BEFORE INSERT ON PRN_TBL BEGIN SELECT RAISE(ABORT, 'refused'); END");
  const auto stored = storedRows();
  const PtnData before = demo.values.Ptn;
  frmFileSave dialog(demo.values);
  dialog.show();
  messages.queueAnswer(Ui::Yes);
  dialog.CmdBtn_Click(frmFileSave::ExecuteButton);
  // Two messages: the question, then the error.
  ASSERT_EQ(messages.messages().size(), 2);
  EXPECT_TRUE(messages.lastMessage().text.startsWith(QStringLiteral("frmFileSave savePtn\r\n")));
  EXPECT_EQ(messages.lastMessage().icon, Ui::Icon::Critical);
  EXPECT_TRUE(demo.log().contains(QStringLiteral("romo2:frmFileSave savePtn")));
  EXPECT_TRUE(dialog.isVisible());
  // Neither the loaded header nor any table keeps anything from the failed save, including what
  // the same save wrote before PRN_TBL refused.
  EXPECT_EQ(demo.values.Ptn, before);
  EXPECT_EQ(storedRows(), stored);
}

// A save that finds its new number taken by another program's save meanwhile (here a trigger saves first).
TEST_P(frmFileSaveTest, NumberTakenByAnotherSaveIsReportedAndNothingIsStored) {
  // Only for the name 競合, the trigger first inserts a row with the same user and number, so the
  // dialog's own insert collides with it. Afterwards the trigger's row is gone as well, as
  // storedRows() shows.
  demo.exec("CREATE TRIGGER OTHER_SAVE BEFORE INSERT ON PTN_TBL WHEN NEW.PTN_NM = '競合' BEGIN "
            "INSERT INTO PTN_TBL (USER_ID, PTN_NO, PTN_NM, SEQ_NO, VALID_FG) "
            "VALUES (NEW.USER_ID, NEW.PTN_NO, 'other', 999, '1'); END");
  const auto stored = storedRows();
  const PtnData before = demo.values.Ptn;
  frmFileSave dialog(demo.values);
  dialog.show();
  dialog.ImENTRY->setText(QStringLiteral("競合"));
  messages.queueAnswer(Ui::Yes);
  dialog.CmdBtn_Click(frmFileSave::ExecuteButton);
  EXPECT_EQ(messages.texts(),
            QStringList({"登録してもよろしいですか？",
                         "同じユーザーのタイトルが同時に保存されたため、保存できませんでした。\r\nもう一度実行してください。"}));
  EXPECT_EQ(messages.lastMessage().icon, Ui::Icon::Exclamation);
  EXPECT_TRUE(demo.log().contains(QStringLiteral("romo2:frmFileSave savePtn")));
  EXPECT_TRUE(dialog.isVisible());
  EXPECT_EQ(demo.values.Ptn, before);
  EXPECT_EQ(storedRows(), stored);
}

INSTANTIATE_TEST_SUITE_P(BothDialects, frmFileSaveTest, testing::Values(Db::Dialect::Oracle, Db::Dialect::SqlServer),
                         [](const auto& info) {
                           return info.param == Db::Dialect::Oracle ? std::string("Oracle") : std::string("SqlServer");
                         });

}  // namespace
