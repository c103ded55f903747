/*
 * Drives frmEditDBCon through its handlers and public widgets against connection files in a
 * temporary folder. ScriptedMessageService records the messages and answers file dialogs from a
 * queue. Most checks compare the messages, the widget state and the file's bytes before and after,
 * so a refusal is seen to write nothing. The cases cover adding, changing and moving entries, the
 * SQL Server notes, choosing a file and Enter as Tab. They also cover the file's limits on names,
 * values and list size, and files the reader refuses.
 */
#include "DbCon/DBConFile.h"
#include "DbCon/modAngou.h"
#include "Platform/Ini/IniFile.h"
#include "TestSupport/RefusedFile.h"
#include "TestSupport/ScriptedMessageService.h"
#include "TestSupport/TempDir.h"
#include "Utility/frmEditDBCon.h"
#include "Utility/frmMainMenu.h"

#include <QApplication>
#include <QComboBox>
#include <QFile>
#include <QFileInfo>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>

using namespace Qt::StringLiterals;

namespace {

class UtilityEditor : public ::testing::Test {
 protected:
  // Opens the editor on a folder; with a connection file of two entries when withFile is true.
  frmEditDBCon* open(bool withFile = true) {
    // The two entries are 本番 (Oracle, "0") and 開発 (SQL Server, "1"), in that order, so they are
    // rows 0 and 1 of the change list.
    if (withFile) {
      DBConFile::addEntry(dir.file("dbCon.ini"), QStringLiteral("本番"), {u"scott"_s, u"tiger"_s, u"PROD"_s, u"0"_s});
      DBConFile::addEntry(dir.file("dbCon.ini"), QStringLiteral("開発"), {u"dev"_s, u"pw"_s, u"srv\\db"_s, u"1"_s});
    }
    // The menu is the editor's parent, so destroying it deletes the editor too; a fresh one per
    // open also gives closeEvent a window to show.
    menu = std::make_unique<QWidget>();
    auto* editor = new frmEditDBCon(menu.get(), dir.path());
    // EXPECT is used because ASSERT cannot stand in a function that returns a value.
    EXPECT_TRUE(editor->ShowForm());
    return editor;
  }

  void type(frmEditDBCon* e, const QString& user, const QString& password, const QString& service) {
    e->txtUserID->setText(user);
    e->txtPassword->setText(password);
    e->txtServiceName->setText(service);
  }

  TempDir dir;
  ScriptedMessageService messages;
  std::unique_ptr<QWidget> menu;
};

TEST_F(UtilityEditor, WithoutAFileTheFrameIsDisabledAndSaveDoesNothing) {
  frmEditDBCon* e = open(false);
  EXPECT_TRUE(e->lblFileName->text().isEmpty());
  EXPECT_FALSE(e->fmeEdit->isEnabled());
  e->cmdBtn_Click(0);
  // The name box is empty, so saveNewEntry returns before any message.
  EXPECT_TRUE(messages.messages().isEmpty());
}

TEST_F(UtilityEditor, AddsAnEntryThatReadsBack) {
  frmEditDBCon* e = open();
  EXPECT_TRUE(e->fmeEdit->isEnabled());
  // The spaces are trimmed from the name, which reads back as 検証 after the two entries from
  // open().
  e->txtConnect->setText(QStringLiteral("  検証  "));
  type(e, u"ユーザ"_s, u"秘密"_s, u"TEST"_s);
  e->optDbModeBtn[1]->click();
  e->cmdBtn_Click(0);
  ASSERT_EQ(messages.texts(), QStringList{u"設定しました。"_s});
  EXPECT_EQ(messages.lastMessage().title, u"Utility"_s);
  EXPECT_EQ(messages.lastMessage().icon, Ui::Icon::Information);
  EXPECT_TRUE(e->txtConnect->text().isEmpty());
  EXPECT_TRUE(e->txtUserID->text().isEmpty());

  const auto list = DBConFile::readConnectList(e->fileName());
  EXPECT_EQ(list.names, (QStringList{u"本番"_s, u"開発"_s, u"検証"_s}));
  const auto entry = DBConFile::readEntry(e->fileName(), u"検証"_s);
  EXPECT_EQ(entry.UserID, u"ユーザ"_s);
  EXPECT_EQ(entry.Password, u"秘密"_s);
  EXPECT_EQ(entry.ServiceName, u"TEST"_s);
  EXPECT_EQ(entry.DBMode, u"1"_s);
}

TEST_F(UtilityEditor, BlankValuesAreAnInputError) {
  frmEditDBCon* e = open();
  e->txtConnect->setText(u"新規"_s);
  // A password of three spaces counts as blank, so nothing is added and the list stays at two.
  type(e, u"user"_s, u"   "_s, u"S"_s);
  e->cmdBtn_Click(0);
  EXPECT_EQ(messages.texts(), QStringList{u"入力エラー"_s});
  EXPECT_EQ(messages.lastMessage().icon, Ui::Icon::Exclamation);
  EXPECT_EQ(DBConFile::readConnectList(e->fileName()).names.size(), 2);
}

TEST_F(UtilityEditor, ChangeModeLoadsTheFirstEntryAndChangesIt) {
  frmEditDBCon* e = open();
  // click() emits clicked, so optBtn_Click(1) runs, selects row 0 and loads scott.
  e->optBtn[1]->click();
  EXPECT_FALSE(e->txtConnect->isVisibleTo(e));
  EXPECT_TRUE(e->cboConnect->isVisibleTo(e));
  EXPECT_TRUE(e->optRowBtn[0]->isEnabled());
  EXPECT_EQ(e->txtUserID->text(), u"scott"_s);
  EXPECT_EQ(e->txtPassword->text(), u"tiger"_s);

  // With signals on, this loads 開発 and switches the mode to SQL Server.
  e->cboConnect->setCurrentIndex(1);
  EXPECT_EQ(e->txtServiceName->text(), u"srv\\db"_s);
  EXPECT_TRUE(e->optDbModeBtn[1]->isChecked());
  EXPECT_EQ(e->Label[3]->text(), u"データベース名"_s);

  e->txtPassword->setText(u"newpw"_s);
  e->cmdBtn_Click(0);
  EXPECT_EQ(messages.texts(), QStringList{u"設定しました。"_s});
  EXPECT_EQ(DBConFile::readEntry(e->fileName(), u"開発"_s).Password, u"newpw"_s);
  // After the save the list is reread and nothing is chosen.
  EXPECT_EQ(e->cboConnect->currentIndex(), -1);
}

TEST_F(UtilityEditor, AnEntryThatDoesNotDecipherClearsTheBoxesSoSaveWritesNothing) {
  frmEditDBCon* e = open();
  // A lone lead byte of a double-byte character is no text once deciphered.
  const QByteArray damaged = modAngou::pfEncode(QByteArray("\x81"));
  DBConFile::addEntry(e->fileName(), u"壊れ"_s, {u"x"_s, u"y"_s, u"z"_s, u"0"_s});
  // The damaged bytes are written straight through the ini writer, past addEntry's checks.
  Ini::writeString(e->fileName(), u"壊れ"_s, u"UserID"_s, damaged);
  e->optBtn[1]->click();
  EXPECT_EQ(e->txtUserID->text(), u"scott"_s);

  // Row 2 is 壊れ, after the two entries from open().
  e->cboConnect->setCurrentIndex(2);
  ASSERT_EQ(messages.messages().size(), 1);
  EXPECT_EQ(messages.lastMessage().icon, Ui::Icon::Critical);
  EXPECT_TRUE(e->txtUserID->text().isEmpty());
  EXPECT_TRUE(e->txtPassword->text().isEmpty());
  EXPECT_TRUE(e->txtServiceName->text().isEmpty());

  const QByteArray before = dir.read("dbCon.ini");
  // The boxes were cleared, so the blank-values check stops the save and the file keeps its bytes.
  e->cmdBtn_Click(0);
  EXPECT_EQ(messages.lastMessage().text, u"入力エラー"_s);
  EXPECT_EQ(dir.read("dbCon.ini"), before);
}

TEST_F(UtilityEditor, MovesAnEntryUpAndDown) {
  frmEditDBCon* e = open();
  e->optBtn[1]->click();
  e->cboConnect->setCurrentIndex(1);
  // setChecked alone is enough, because saveChangedEntry reads the check state at save time.
  e->optRowBtn[0]->setChecked(true);
  e->cmdBtn_Click(0);
  EXPECT_EQ(DBConFile::readConnectList(e->fileName()).names, (QStringList{u"開発"_s, u"本番"_s}));

  // Up on the first entry moves nothing and still saves its values.
  e->cboConnect->setCurrentIndex(0);
  e->txtServiceName->setText(u"srv2\\db"_s);
  e->cmdBtn_Click(0);
  EXPECT_EQ(DBConFile::readConnectList(e->fileName()).names, (QStringList{u"開発"_s, u"本番"_s}));
  EXPECT_EQ(DBConFile::readEntry(e->fileName(), u"開発"_s).ServiceName, u"srv2\\db"_s);

  e->optRowBtn[1]->setChecked(true);
  // Row 0 is 開発 again, so Down restores the order 本番, 開発.
  e->cboConnect->setCurrentIndex(0);
  e->cmdBtn_Click(0);
  EXPECT_EQ(DBConFile::readConnectList(e->fileName()).names, (QStringList{u"本番"_s, u"開発"_s}));
}

TEST_F(UtilityEditor, SqlServerShowsTheNoteLines) {
  frmEditDBCon* e = open();
  e->optDbModeBtn[1]->click();
  EXPECT_EQ(e->Label1->text(), u"※データベース名：「サーバー名￥データベース名」の"_s);
  EXPECT_TRUE(e->Label2->text().startsWith(QString(9, QChar(0x3000)) + u"形式"_s));
  e->optDbModeBtn[0]->click();
  EXPECT_EQ(e->Label[3]->text(), u"ネット・サービス名"_s);
  EXPECT_TRUE(e->Label1->text().isEmpty());
}

TEST_F(UtilityEditor, PickingAFileEnablesTheFrameAndCancelChangesNothing) {
  frmEditDBCon* e = open(false);
  // An empty answer acts as a cancelled dialog.
  messages.queueFile(QString());
  e->cmdRef_Click();
  EXPECT_FALSE(e->fmeEdit->isEnabled());
  ASSERT_EQ(messages.fileDialogs().size(), 1);
  EXPECT_EQ(messages.fileDialogs().first().title, u"DBCon.ini指定"_s);

  // A file holding one list line is enough to be accepted with no message.
  const QString other = dir.write("other.ini", "[DB Connect]\r\nNO1=X\r\n");
  messages.queueFile(other);
  e->cmdRef_Click();
  EXPECT_TRUE(e->fmeEdit->isEnabled());
  EXPECT_EQ(e->fileName(), other);
  EXPECT_TRUE(messages.messages().isEmpty());
}

TEST_F(UtilityEditor, EnterMovesToTheNextControl) {
  frmEditDBCon* e = open();
  // The window must be active for focus changes and key clicks to take effect.
  QApplication::setActiveWindow(e);
  e->txtUserID->setFocus();
  // EnterAsTab turns this Return into Tab, and the tab order leads from the user box to the
  // password box.
  QTest::keyClick(e->txtUserID, Qt::Key_Return);
  EXPECT_EQ(QApplication::focusWidget(), e->txtPassword);
}

TEST_F(UtilityEditor, AValueTheFileCannotHoldIsRefusedWithoutWriting) {
  frmEditDBCon* e = open();
  const QByteArray before = dir.read("dbCon.ini");
  e->txtConnect->setText(u"長い"_s);
  // A 256-character user ID is refused as critical and the file keeps its bytes.
  type(e, QString(256, u'x'), u"pw"_s, u"S"_s);
  e->cmdBtn_Click(0);
  ASSERT_EQ(messages.messages().size(), 1);
  EXPECT_EQ(messages.lastMessage().icon, Ui::Icon::Critical);
  EXPECT_EQ(dir.read("dbCon.ini"), before);
}

// The refusal of a name the file cannot hold names it and the character after the editor's own message.
TEST_F(UtilityEditor, ANameTheFileCannotHoldIsRefusedByNameAndCharacter) {
  frmEditDBCon* e = open();
  const QByteArray before = dir.read("dbCon.ini");
  e->txtConnect->setText(u"TEST〜X"_s);
  type(e, u"u"_s, u"pw"_s, u"S"_s);
  e->cmdBtn_Click(0);
  // The editor's own line comes first, then CRLF, then the name and the offending character with
  // its code point.
  EXPECT_EQ(messages.texts(), QStringList{u"接続名に使用できない文字が含まれています。\r\n"
                                          u"「TEST〜X」には接続ファイルに書き込めない文字「〜」(U+301C) が含まれています。"_s});
  EXPECT_EQ(dir.read("dbCon.ini"), before);
}

// Names whose characters end in the byte of "]", "[" or "\\" (江 is 0x8D 0x5D) are written whole and read back.
TEST_F(UtilityEditor, NamesWithBracketTrailBytesAreAddedAndShownForChange) {
  frmEditDBCon* e = open();
  const QStringList names{u"江東支店"_s, u"転[評"_s, u"望\\余"_s};
  for (const QString& name : names) {
    e->txtConnect->setText(name);
    type(e, u"u"_s + name, u"p"_s + name, name);
    e->cmdBtn_Click(0);
  }
  EXPECT_EQ(messages.texts(), QStringList(3, u"設定しました。"_s));
  e->optBtn[1]->click();
  // Two entries from open() plus three added make five, so the new names are rows 2 to 4.
  ASSERT_EQ(e->cboConnect->count(), 5);
  for (int i = 0; i < names.size(); ++i) {
    e->cboConnect->setCurrentIndex(2 + i);
    EXPECT_EQ(e->cboConnect->currentText(), names[i]);
    EXPECT_EQ(e->txtUserID->text(), u"u"_s + names[i]);
    EXPECT_EQ(e->txtPassword->text(), u"p"_s + names[i]);
    EXPECT_EQ(e->txtServiceName->text(), names[i]);
  }
  // Loading the entries added no message to the three from saving.
  EXPECT_EQ(messages.messages().size(), 3);
}

// A name that differs from an entry's only in the case of its ASCII letters would write over that entry's values,
// which the user takes for another entry: it is refused and nothing is written. The same name again is that entry's
// add: a second list line, its values as typed.
TEST_F(UtilityEditor, ANameDifferingFromAnEntryOnlyInCaseIsRefusedAndTheSameNameAddedAgain) {
  // The file is written before open(false), so the editor opens on this single entry.
  DBConFile::addEntry(dir.file("dbCon.ini"), u"DEMO"_s, {u"scott"_s, u"tiger"_s, u"PROD"_s, u"0"_s});
  frmEditDBCon* e = open(false);
  const QByteArray before = dir.read("dbCon.ini");
  e->txtConnect->setText(u"demo"_s);
  type(e, u"other"_s, u"pw"_s, u"TEST"_s);
  e->cmdBtn_Click(0);
  EXPECT_EQ(messages.texts(), QStringList{u"接続名「demo」は、既にある接続「DEMO」と英字の大文字・小文字だけが異なります。\r\n"
                                          u"接続ファイルでは同じ接続として扱われ、「DEMO」の設定が書き換えられるため追加できません。"_s});
  EXPECT_EQ(messages.lastMessage().icon, Ui::Icon::Critical);
  EXPECT_EQ(dir.read("dbCon.ini"), before);

  messages.clear();
  e->txtConnect->setText(u"DEMO"_s);
  type(e, u"other"_s, u"pw"_s, u"TEST"_s);
  e->cmdBtn_Click(0);
  EXPECT_EQ(messages.texts(), QStringList{u"設定しました。"_s});
  // The second add makes a second list line with the same name, and its values are the ones read
  // back.
  EXPECT_EQ(DBConFile::readConnectList(dir.file("dbCon.ini")).names, (QStringList{u"DEMO"_s, u"DEMO"_s}));
  EXPECT_EQ(DBConFile::readEntry(dir.file("dbCon.ini"), u"DEMO"_s).UserID, u"other"_s);
}

// The list is read into 1,024 bytes: an entry the list would not show is refused, saying why, and every entry
// added before it is listed.
TEST_F(UtilityEditor, AnEntryTheListWouldNotShowIsRefused) {
  frmEditDBCon* e = open();
  QByteArray before;
  int added = 0;
  // The loop adds 支店000, 支店001 and so on until a message other than the success text appears, with
  // at most 100 tries.
  while (messages.texts().isEmpty() || messages.texts().last() == u"設定しました。"_s) {
    ASSERT_LT(added, 100);
    // before holds the file as it was just before the try that was refused.
    before = dir.read("dbCon.ini");
    e->txtConnect->setText(u"支店%1"_s.arg(added, 3, 10, QChar(u'0')));
    type(e, u"u"_s, u"p"_s, u"S"_s);
    e->cmdBtn_Click(0);
    ++added;
  }
  EXPECT_EQ(messages.texts().last(),
            u"接続一覧は1024バイトまでしか読み込まれないため、「支店%1」を追加しても一覧に表示されません。"_s.arg(
                added - 1, 3, 10, QChar(u'0')));
  EXPECT_EQ(dir.read("dbCon.ini"), before);
  // added counts the refused try too. For example, if 支店044 is refused, added is 45, 44 were added
  // and 46 are listed.
  EXPECT_EQ(DBConFile::readConnectList(e->fileName()).names.size(), 2 + added - 1);
  EXPECT_GE(added - 1, 40);
}

// A user ID or password the file cannot hold for its length says so and gives the limit.
TEST_F(UtilityEditor, AValueTooLongToStoreSaysSoWithTheLimit) {
  frmEditDBCon* e = open();
  const QByteArray before = dir.read("dbCon.ini");
  const struct {
    QString password;
    QString message;
  } cases[] = {
      {QString(256, u'x'), u"パスワードが長すぎて接続ファイルに保存できません（255文字まで）。"_s},
      // The last character is shifted by the length: "4" by 42 is a line feed; 38 characters of these store.
      {QString(41, u'a') + u'4', u"パスワードが長すぎて接続ファイルに保存できません（使われている文字では38文字まで）。"_s},
  };
  // Each case is refused, so the name 長い stays free for the next case and for the final add.
  for (const auto& c : cases) {
    e->txtConnect->setText(u"長い"_s);
    type(e, u"u"_s, c.password, u"S"_s);
    e->cmdBtn_Click(0);
    EXPECT_EQ(messages.texts().last(), c.message);
    EXPECT_EQ(dir.read("dbCon.ini"), before);
  }
  e->txtConnect->setText(u"長い"_s);
  // 37 letters plus "4" make 38 characters, the limit the message above gives, so this one is
  // stored.
  type(e, u"u"_s, QString(37, u'a') + u'4', u"S"_s);
  e->cmdBtn_Click(0);
  EXPECT_EQ(messages.texts().last(), u"設定しました。"_s);
  EXPECT_EQ(DBConFile::readEntry(e->fileName(), u"長い"_s).Password, QString(37, u'a') + u'4');
}

// A connection file the profile reader refuses lists no entries; the editor says why instead of showing an empty
// list, and nothing of it is written over.
TEST_F(UtilityEditor, ARefusedDefaultFileOpensTheEditorAsWithoutAFileAndSaysWhy) {
  for (const RefusedFile kind : RefusedFiles) {
    SCOPED_TRACE(nameOf(kind));
    TempDir folder;
    const QString file = folder.file("dbCon.ini");
    // Each refused kind is made with a valid list line, so only the refusal keeps the entries from
    // being listed.
    ASSERT_TRUE(makeRefusedFile(kind, file, "[DB Connect]\r\nNO1=本番\r\n"));
    messages.clear();
    // Replacing the menu destroys the previous one and anything still parented to it.
    menu = std::make_unique<QWidget>();
    auto* e = new frmEditDBCon(menu.get(), folder.path());
    ASSERT_TRUE(e->ShowForm());
    EXPECT_TRUE(e->fileName().isEmpty());
    EXPECT_FALSE(e->fmeEdit->isEnabled());
    // The exact refusal text is the only message, and it names the file.
    ASSERT_EQ(messages.texts(), QStringList{DBConFile::refusal(file)});
    EXPECT_TRUE(messages.lastMessage().text.contains(file));
    EXPECT_EQ(messages.lastMessage().icon, Ui::Icon::Critical);
    e->close();
  }
}

TEST_F(UtilityEditor, ARefusedFileIsNotTakenFromTheFileDialog) {
  frmEditDBCon* e = open();
  const QString good = e->fileName();
  const QString large = dir.file("large.ini");
  // A copy of the accepted file that the reader refuses for its size.
  ASSERT_TRUE(makeRefusedFile(RefusedFile::TooLarge, large, dir.read("dbCon.ini")));
  messages.queueFile(large);
  e->cmdRef_Click();
  EXPECT_EQ(e->fileName(), good);
  ASSERT_EQ(messages.texts(), QStringList{DBConFile::refusal(large)});
  EXPECT_EQ(messages.lastMessage().icon, Ui::Icon::Critical);
}

TEST_F(UtilityEditor, AFileGrownPastTheLimitWhileOpenShowsWhyAndKeepsItsEntries) {
  frmEditDBCon* e = open();
  const QByteArray good = dir.read("dbCon.ini");
  QFile file(e->fileName());
  // The file was accepted at open and grows past Ini::MaxFileBytes afterwards. resize pads the
  // end, so the old content stays at the start.
  ASSERT_TRUE(file.resize(Ini::MaxFileBytes + 1));
  const QString refused = DBConFile::refusal(e->fileName());
  ASSERT_FALSE(refused.isEmpty());

  e->optBtn[1]->click();
  // The list read fails, so the list is empty and the refusal is shown instead.
  EXPECT_EQ(e->cboConnect->count(), 0);
  ASSERT_EQ(messages.texts(), QStringList{refused});
  EXPECT_EQ(messages.lastMessage().icon, Ui::Icon::Critical);

  e->optBtn[0]->click();
  e->txtConnect->setText(u"新規"_s);
  type(e, u"u"_s, u"p"_s, u"S"_s);
  e->cmdBtn_Click(0);
  EXPECT_FALSE(messages.texts().contains(u"設定しました。"_s));
  EXPECT_EQ(messages.lastMessage().icon, Ui::Icon::Critical);
  // The unchanged size shows the add wrote nothing.
  EXPECT_EQ(QFileInfo(e->fileName()).size(), Ini::MaxFileBytes + 1);
  EXPECT_TRUE(dir.read("dbCon.ini").startsWith(good));
}

TEST(UtilityMenu, OpensTheEditorAndComesBackWhenItCloses) {
  ScriptedMessageService messages;
  frmMainMenu menu;
  menu.ShowForm();
  menu.cmdBtn_Click(0);
  ASSERT_NE(menu.editor(), nullptr);
  EXPECT_FALSE(menu.isVisible());
  // Closing the editor runs its closeEvent, which shows the menu again.
  menu.editor()->cmdBtn_Click(1);
  EXPECT_TRUE(menu.isVisible());
}

}  // namespace
