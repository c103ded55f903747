// The selection component end to end: the dialog over the demo connection file and databases, in both dialects.
#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QScopeGuard>
#include <QSettings>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "Common/CipherSetting.h"
#include "Gatepick/DBSelLogon.h"
#include "demo/Fixture/DemoDb.h"
#include "Gatepick/tests/GatepickFixture.h"
#include "Gatepick/GatepickMessages.h"
#include "Platform/Controls/TextInput.h"
#include "TestSupport/RefusedFile.h"
#include "TestSupport/TempDir.h"
#include "Gatepick/frmConnect.h"

namespace {

using Gatepick::frmConnect;

// Each test runs once per dialect, with a fresh fixture (demo databases, connection file and log
// path) and a fresh selector, so nothing one test writes reaches the next.
class DBSelLogonTest : public ::testing::TestWithParam<Db::Dialect> {
 protected:
  // The selector reads the fixture's connection file on each show, so a test that rewrites that
  // file after construction still has the new list shown.
  DBSelLogonTest() {
    selector.setFilePath(fixture.connectionFile());
    selector.setLogFilePath(fixture.logFile());
  }

  QString entry() const { return GatepickFixture::entryName(GetParam()); }
  // The DBMode the selector reports after a logon through this dialect's entry: "0" for Oracle and
  // "1" for SQL Server. The first test presets the opposite value, so a match proves the value
  // came from the entry.
  QString kind() const { return GetParam() == Db::Dialect::Oracle ? "0" : "1"; }

  // Shows the dialog and runs the steps while it is open; a dialog the steps leave open is a failure.
  bool show(const std::function<void(frmConnect&)>& steps) {
    // DBGatepickShow blocks in the dialog's modal loop, so the steps are queued to run inside that
    // loop. Capturing by reference holds because the lambda runs before show returns. A failed
    // ASSERT here leaves only the lambda.
    QTimer::singleShot(0, [&] {
      // A null form means no modal dialog was open when the queued steps ran.
      auto* form = qobject_cast<frmConnect*>(QApplication::activeModalWidget());
      ASSERT_NE(form, nullptr);
      steps(*form);
      // The dialog is closed here so that DBGatepickShow returns and the test fails rather than
      // waiting forever.
      if (form->isVisible()) {
        ADD_FAILURE() << "the dialog stayed open";
        form->close();
      }
    });
    return selector.DBGatepickShow();
  }

  // findText gives -1 for a name not in the list, which leaves no entry chosen.
  void pick(frmConnect& form, const QString& entryName, const QString& user, const QString& password) {
    form.CmbDB->setCurrentIndex(form.CmbDB->findText(entryName));
    form.imtUSERNM->setText(user);
    form.imtPASSWRD->setText(password);
  }

  // Executes and expects the logon failure message with the dialog still open.
  void expectRefused(frmConnect& form) {
    // Clearing first makes the count of one refer to this click's message alone.
    fixture.messages.clear();
    form.CmdBtn_Click(frmConnect::ExecuteButton);
    EXPECT_TRUE(form.isVisible());
    ASSERT_EQ(fixture.messages.messages().size(), 1);
    EXPECT_EQ(fixture.messages.lastMessage().text, Gatepick::LogonFailure);
    EXPECT_EQ(fixture.messages.lastMessage().title, "ＤＢ「ロモ」2！");
    EXPECT_EQ(fixture.messages.lastMessage().icon, Ui::Icon::Exclamation);
    // After a refusal the focus returns to the user-name editor, ready for another try.
    EXPECT_EQ(form.focusWidget(), form.imtUSERNM->editor());
  }

  void expectEmptyTexts() {
    EXPECT_EQ(selector.UserName(), "");
    EXPECT_EQ(selector.PassWord(), "");
    EXPECT_EQ(selector.LogonName(), "");
  }

  GatepickFixture fixture;
  DBSelLogon selector;
};

// Oracle is preset to "1" and SQL Server to "0", the reverse of kind(). UID and PWD are the
// entry's database credentials, kept apart from the user's name and password. DataBase holds an
// OraDatabase for Oracle or an AdoConnection for SQL Server, and a non-empty FILE_TBL query proves
// the connection is open. No message and no log line are expected on success.
TEST_P(DBSelLogonTest, CorrectUserLogsOnAndTheDatabaseComesBack) {
  selector.setDBMode(GetParam() == Db::Dialect::Oracle ? "1" : "0");
  EXPECT_TRUE(show([&](frmConnect& form) {
    pick(form, entry(), "power", "power123");
    form.CmdBtn_Click(frmConnect::ExecuteButton);
  }));
  EXPECT_EQ(selector.Level(), "2");
  EXPECT_EQ(selector.SecPattern(), 2);
  EXPECT_EQ(selector.LogonName(), entry());
  EXPECT_EQ(selector.DBMode(), kind());
  EXPECT_EQ(selector.UserName(), "power");
  EXPECT_EQ(selector.PassWord(), "power123");
  EXPECT_EQ(selector.UID(), DemoDb::DbUser);
  EXPECT_EQ(selector.PWD(), DemoDb::DbPassword);
  EXPECT_TRUE(selector.DBN().startsWith(fixture.databasePath(GetParam())));
  if (GetParam() == Db::Dialect::Oracle) {
    ASSERT_NE(selector.Session(), nullptr);
    const auto* db = std::get_if<std::shared_ptr<Db::OraDatabase>>(&selector.DataBase());
    ASSERT_NE(db, nullptr);
    EXPECT_FALSE((*db)->CreateDynaset("SELECT F_NO FROM FILE_TBL")->Eof());
  } else {
    const auto* cn = std::get_if<std::shared_ptr<Db::AdoConnection>>(&selector.DataBase());
    ASSERT_NE(cn, nullptr);
    EXPECT_FALSE((*cn)->Execute("SELECT F_NO FROM FILE_TBL")->Eof());
  }
  EXPECT_TRUE(fixture.messages.messages().isEmpty());
  EXPECT_TRUE(fixture.logLines().isEmpty());
}

TEST_P(DBSelLogonTest, RefusedUsersGetAnotherTryInTheSameDialog) {
  // The group is "1" but the pattern is null, so this user is refused even with the right
  // password.
  fixture.addUser(GetParam(), "0101", "nopattern", "pw", "1", QString());
  EXPECT_TRUE(show([&](frmConnect& form) {
    const struct {
      const char* user;
      const char* password;
    } refused[] = {{"admin", "wrong"}, {"nobody", "admin123"}, {"nopattern", "pw"}, {"x' or '1'='1", "' or ''='"}};
    for (const auto& r : refused) {
      SCOPED_TRACE(r.user);
      pick(form, entry(), r.user, r.password);
      expectRefused(form);
      // A refusal leaves the typed name and password in place.
      EXPECT_EQ(form.imtUSERNM->Text(), r.user);
      EXPECT_EQ(form.imtPASSWRD->Text(), r.password);
    }
    // After four refusals, the same dialog still accepts a correct logon, and admin's Level is
    // "3".
    form.imtUSERNM->setText("admin");
    form.imtPASSWRD->setText("admin123");
    form.CmdBtn_Click(frmConnect::ExecuteButton);
  }));
  EXPECT_EQ(selector.UserName(), "admin");
  EXPECT_EQ(selector.Level(), "3");
  EXPECT_TRUE(fixture.logLines().isEmpty());
}

// A null group gives an empty Level rather than a refusal, and the pattern "1" comes back as
// SecPattern 1.
TEST_P(DBSelLogonTest, NullGroupLogsOnWithAnEmptyLevel) {
  fixture.addUser(GetParam(), "0101", "nogroup", "pw", QString(), "1");
  EXPECT_TRUE(show([&](frmConnect& form) {
    pick(form, entry(), "nogroup", "pw");
    form.CmdBtn_Click(frmConnect::ExecuteButton);
  }));
  EXPECT_EQ(selector.UserName(), "nogroup");
  EXPECT_EQ(selector.Level(), "");
  EXPECT_EQ(selector.SecPattern(), 1);
}

// Fifteen characters is the editors' maximum length, as the designed-controls test checks.
TEST_P(DBSelLogonTest, FifteenCharacterNameComesBackWhole) {
  fixture.addUser(GetParam(), "0101", "abcdefghijklmno", "pw", "1", "0");
  EXPECT_TRUE(show([&](frmConnect& form) {
    pick(form, entry(), "abcdefghijklmno", "pw");
    form.CmdBtn_Click(frmConnect::ExecuteButton);
  }));
  EXPECT_EQ(selector.UserName(), "abcdefghijklmno");
}

// Cancel returns false and clears every text, UID, PWD and DBN included. DBMode keeps its preset
// "7" even though an entry was tried.
TEST_P(DBSelLogonTest, CancelAfterAFailedTryEmptiesAllAndKeepsDBMode) {
  selector.setDBMode("7");
  EXPECT_FALSE(show([&](frmConnect& form) {
    pick(form, entry(), "admin", "wrong");
    expectRefused(form);
    form.CmdBtn_Click(frmConnect::CancelButton);
  }));
  expectEmptyTexts();
  EXPECT_EQ(selector.UID(), "");
  EXPECT_EQ(selector.PWD(), "");
  EXPECT_EQ(selector.DBN(), "");
  EXPECT_EQ(selector.DBMode(), "7");
  EXPECT_TRUE(fixture.logLines().isEmpty());
}

// Closing the box returns true, unlike Cancel. After a failed try, the close still clears the
// user's texts but keeps the entry's UID and DBMode loaded by that try.
TEST_P(DBSelLogonTest, CloseBoxIsTrueWithoutALogon) {
  selector.setDBMode("7");
  EXPECT_TRUE(show([](frmConnect& form) { form.close(); }));
  expectEmptyTexts();
  EXPECT_EQ(selector.UID(), "");
  EXPECT_EQ(selector.DBMode(), "7");

  EXPECT_TRUE(show([&](frmConnect& form) {
    pick(form, entry(), "admin", "wrong");
    expectRefused(form);
    form.close();
  }));
  expectEmptyTexts();
  EXPECT_EQ(selector.UID(), DemoDb::DbUser);
  EXPECT_EQ(selector.DBMode(), kind());
}

TEST_P(DBSelLogonTest, UnopenableEntryShowsTheOpenFailureAndLogsIt) {
  // The SQL Server service adds a database name to the path. The entry's database password "wrong"
  // makes the open fail in both dialects.
  const QString service = GetParam() == Db::Dialect::Oracle ? fixture.databasePath(GetParam())
                                                            : fixture.databasePath(GetParam()) + "\\ROMODB";
  fixture.writeConnectionFile(QStringList{"[DB Connect]", "NO1=BAD"} +
                              GatepickFixture::entrySection("BAD", DemoDb::DbUser, "wrong", service, kind()));
  // The log is not cleared between passes, so only the "ON" pass adds lines. Both passes must show
  // the same single message.
  for (const QString writer : {"OFF", "ON"}) {
    SCOPED_TRACE(writer.toStdString());
    selector.setLogWriter(writer);
    fixture.messages.clear();
    EXPECT_FALSE(show([&](frmConnect& form) {
      pick(form, "BAD", "admin", "admin123");
      form.CmdBtn_Click(frmConnect::ExecuteButton);
      EXPECT_TRUE(form.isVisible());
      form.CmdBtn_Click(frmConnect::CancelButton);
    }));
    ASSERT_EQ(fixture.messages.messages().size(), 1);
    // The shown text is the open failure, then CRLF, then the driver's own logon-denied text.
    EXPECT_EQ(fixture.messages.lastMessage().text, Gatepick::OpenFailure + "\r\n" + logonDenied(GetParam()));
    EXPECT_EQ(fixture.messages.lastMessage().title, "ＤＢ「ロモ」2！");
  }
  const QStringList log = fixture.logLines();
  // Six lines make one record, the one written by the "ON" pass.
  ASSERT_EQ(log.size(), 6);
  EXPECT_EQ(log[0], "ﾌｫｰﾑ名またはﾌﾟﾛｼｰｼﾞｬ名 = modOO4O Rconnect　でｴﾗｰが発生しています。");
  // Neither the entry's database password nor the user's password may reach the log.
  for (const QString& line : log) {
    EXPECT_FALSE(line.contains("wrong")) << line.toStdString();
    EXPECT_FALSE(line.contains("admin123")) << line.toStdString();
  }
}

// A cipher setting that cannot serve checks no password: the box says error 380 and names its file, in the
// dialog that stays open for another try, and the log keeps it; never the wrong password's message.
TEST_P(DBSelLogonTest, ARefusedCipherSettingIsShownNotAWrongPassword) {
  // Both cipher setting files live in a temporary folder. The scope guard puts back the default
  // even when an ASSERT leaves the test early.
  TempDir settings;
  const Common::CipherSettingFiles files{settings.file("Romo.conf"), settings.file("home/.config/Romo.conf")};
  Common::setCipherSettingFiles(files);
  const auto restored = qScopeGuard([] { Common::setCipherSettingFiles(std::nullopt); });
  const struct {
    const char* name;
    std::function<void()> plant;
    QString shown;
  } cases[] = {
      {"the system's file a folder", [&] { QDir().mkpath(files.system); },
       QStringLiteral("暗号キーの設定を読めません。%1 は、フォルダです。").arg(files.system)},
      {"an earlier setting that differs",
       [&] {
         QDir().mkpath(QFileInfo(files.earlier).path());
         QSettings(files.earlier, QSettings::IniFormat).setValue("Common/CipherOffset", 3);
       },
       QStringLiteral("暗号キーの設定は %1 から読みます。以前の版が読んだ %2 に、これと異なる設定があります。")
           .arg(files.system, files.earlier)},
  };
  selector.setLogWriter("ON");
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Each case starts from no setting files and no log, so it plants only its own fault and reads
    // only its own log lines.
    QDir(files.system).removeRecursively();
    QFile::remove(files.earlier);
    QFile::remove(fixture.logFile());
    c.plant();
    EXPECT_FALSE(show([&](frmConnect& form) {
      pick(form, entry(), "admin", "admin123");
      fixture.messages.clear();
      form.CmdBtn_Click(frmConnect::ExecuteButton);
      EXPECT_TRUE(form.isVisible());
      ASSERT_EQ(fixture.messages.messages().size(), 1);
      const QString shown = fixture.messages.lastMessage().text;
      // The message opens with error number 380 and a blank line, then the case's text. Its icon
      // is Critical, not the Exclamation used for a refused user.
      EXPECT_TRUE(shown.startsWith("実行時エラー：380\r\n\r\n" + c.shown)) << shown.toStdString();
      EXPECT_EQ(fixture.messages.lastMessage().icon, Ui::Icon::Critical);
      form.CmdBtn_Click(frmConnect::CancelButton);
    }));
    const QString log = fixture.logLines().join('\n');
    EXPECT_TRUE(log.contains(c.shown)) << log.toStdString();
  }
}

// The entry's DBMode "x" is not a number, so executing shows the settings failure.
TEST_P(DBSelLogonTest, ClosingAfterAnEntryWithATextKindIsAnUnexpectedError) {
  fixture.writeConnectionFile(QStringList{"[DB Connect]", "NO1=TK"} +
                              GatepickFixture::entrySection("TK", "u", "p", "svc", "x"));
  selector.setDBMode("1");
  // Closing after that failure returns false, while a plain close box returns true.
  EXPECT_FALSE(show([&](frmConnect& form) {
    pick(form, "TK", "admin", "admin123");
    form.CmdBtn_Click(frmConnect::ExecuteButton);
    EXPECT_EQ(fixture.messages.lastMessage().text, Gatepick::SettingsFailure);
    form.close();
  }));
  const QStringList log = fixture.logLines();
  // Two six-line records make 12 lines: index 0 opens the GetDBConnect record and index 6 opens
  // the DBGatepickShow record. Index 9 is that second record's number line, 13.
  ASSERT_EQ(log.size(), 12);
  EXPECT_EQ(log[0], "ﾌｫｰﾑ名またはﾌﾟﾛｼｰｼﾞｬ名 = Public Sub GetDBConnect　でｴﾗｰが発生しています。");
  EXPECT_EQ(log[6], "ﾌｫｰﾑ名またはﾌﾟﾛｼｰｼﾞｬ名 = DBSelLogon DBGatepickShow　でｴﾗｰが発生しています。");
  EXPECT_EQ(log[9], "ｴﾗｰ 番号(Number) =  13");
  // DBMode keeps the preset "1" because the text kind was never taken.
  EXPECT_EQ(selector.DBMode(), "1");
}

// After a successful guest logon, the connection file is cut to one entry with no section. The
// second show must list only that entry, with empty fields, and end with empty texts.
TEST_P(DBSelLogonTest, SecondCallReloadsTheListAndStartsEmpty) {
  EXPECT_TRUE(show([&](frmConnect& form) {
    pick(form, entry(), "guest", "guest");
    form.CmdBtn_Click(frmConnect::ExecuteButton);
  }));
  fixture.writeConnectionFile(QStringList{"[DB Connect]", "NO1=ONLY"});
  EXPECT_TRUE(show([](frmConnect& form) {
    EXPECT_EQ(form.CmbDB->count(), 1);
    EXPECT_EQ(form.CmbDB->currentText(), "ONLY");
    EXPECT_EQ(form.imtUSERNM->Text(), "");
    EXPECT_EQ(form.imtPASSWRD->Text(), "");
    form.close();
  }));
  expectEmptyTexts();
}

// dialectName gives each instance its name suffix.
INSTANTIATE_TEST_SUITE_P(Dialects, DBSelLogonTest, ::testing::Values(Db::Dialect::Oracle, Db::Dialect::SqlServer),
                         [](const auto& info) { return dialectName(info.param); });

// This fixture has no dialect. Its selector reads no file until a test sets one, and the other
// tests build frmConnect straight from fixture.state().
class DBSelLogonDialogTest : public ::testing::Test {
 protected:
  GatepickFixture fixture;
  DBSelLogon selector;
};

// A file the readers refuse would list no entries: it is taken as missing, and the user reads which file and why
// beneath the read failure; a missing file has the read failure alone.
TEST_F(DBSelLogonDialogTest, MissingOrRefusedConnectionFileShowsOneMessageAndNoDialog) {
  // Each refused file gets the good file's bytes, so it differs only in being refused.
  const QByteArray good = fixture.dir.read(fixture.connectionFile());
  std::vector<std::pair<std::string, QString>> files = {{"missing", fixture.dir.file("none.ini")}};
  for (const RefusedFile kind : RefusedFiles) {
    const QString path = fixture.dir.file(QString::fromLatin1(nameOf(kind)) + QStringLiteral(".ini"));
    ASSERT_TRUE(makeRefusedFile(kind, path, good));
    files.emplace_back(nameOf(kind), path);
  }
  for (const auto& [name, path] : files) {
    SCOPED_TRACE(name);
    fixture.messages.clear();
    selector.setFilePath(path);
    // "kept" shows that a failed read leaves earlier values untouched.
    selector.setUserName("kept");
    // A dialog that opens all the same is closed, so that the failure shows rather than a test that waits.
    bool dialogShown = false;
    QTimer::singleShot(0, [&] {
      if (QWidget* dialog = QApplication::activeModalWidget()) {
        dialogShown = true;
        dialog->close();
      }
    });
    EXPECT_FALSE(selector.DBGatepickShow());
    // When no dialog opens, no modal loop ran the timer. Processing events runs it now, so
    // dialogShown is settled and the timer cannot fire during the next case.
    QCoreApplication::processEvents();
    EXPECT_FALSE(dialogShown);
    ASSERT_EQ(fixture.messages.messages().size(), 1);
    const QString shown = fixture.messages.lastMessage().text;
    if (name == "missing") {
      EXPECT_EQ(shown, Gatepick::ReadFailure);
    } else {
      // A refused file adds, after the read failure and CRLF, its path followed by the reason
      // text.
      EXPECT_TRUE(shown.startsWith(Gatepick::ReadFailure + "\r\n") && shown.contains(path + " は、"))
          << shown.toStdString();
    }
    EXPECT_EQ(fixture.messages.lastMessage().title, "ＤＢ「ロモ」2！");
    EXPECT_EQ(fixture.messages.lastMessage().icon, Ui::Icon::Critical);
    EXPECT_EQ(selector.UserName(), "kept");
  }
}

// The two demo entries load with the Oracle one first. Both editors take at most 15 characters,
// and the form has the fixed size 385 by 255.
TEST_F(DBSelLogonDialogTest, LoadsWithTheDemoEntriesAndTheDesignedControls) {
  Gatepick::ConnectState state = fixture.state();
  frmConnect form(state);
  EXPECT_EQ(form.windowTitle(), "DB接続一覧画面");
  EXPECT_EQ(form.CmbDB->count(), 2);
  EXPECT_EQ(form.CmbDB->currentText(), "DEMO_ORA");
  EXPECT_EQ(form.imtUSERNM->MaxLength(), 15);
  EXPECT_EQ(form.imtPASSWRD->MaxLength(), 15);
  EXPECT_EQ(form.CmdBtn(0)->text(), "実　行");
  EXPECT_EQ(form.CmdBtn(99)->text(), "中　止");
  EXPECT_EQ(state.message.MsgTitle(), "ＤＢ「ロモ」2！");
  EXPECT_EQ(form.size(), QSize(385, 255));
}

// With no entries, executing shows the read failure instead of trying a logon.
TEST_F(DBSelLogonDialogTest, EmptyListExecuteShowsTheReadFailure) {
  fixture.writeConnectionFile({"[DB Connect]"});
  Gatepick::ConnectState state = fixture.state();
  frmConnect form(state);
  EXPECT_EQ(form.CmbDB->count(), 0);
  form.CmdBtn_Click(frmConnect::ExecuteButton);
  ASSERT_EQ(fixture.messages.messages().size(), 1);
  EXPECT_EQ(fixture.messages.lastMessage().text, Gatepick::ReadFailure);
}

TEST_F(DBSelLogonDialogTest, EnterMovesFocusAndEscapeDoesNothing) {
  Gatepick::ConnectState state = fixture.state();
  frmConnect form(state);
  form.show();
  // The form is made the active window so that key clicks change focus inside it.
  QApplication::setActiveWindow(&form);
  form.CmbDB->setFocus();
  // Return moves focus from the list to the user name, then to the password, then to the first
  // button. Escape neither closes the form nor shows a message.
  QTest::keyClick(form.CmbDB, Qt::Key_Return);
  EXPECT_EQ(form.focusWidget(), form.imtUSERNM->editor());
  QTest::keyClick(form.imtUSERNM->editor(), Qt::Key_Return);
  EXPECT_EQ(form.focusWidget(), form.imtPASSWRD->editor());
  QTest::keyClick(form.imtPASSWRD->editor(), Qt::Key_Return);
  EXPECT_EQ(form.focusWidget(), form.CmdBtn(0));
  QTest::keyClick(&form, Qt::Key_Escape);
  EXPECT_TRUE(form.isVisible());
  EXPECT_TRUE(fixture.messages.messages().isEmpty());
}

TEST_F(DBSelLogonDialogTest, DBModeWriterTakesNumbersOnly) {
  // The writer keeps the number form of its text, so "01" reads back as "1", and text that is not
  // a number throws VbError.
  selector.setDBMode("01");
  EXPECT_EQ(selector.DBMode(), "1");
  EXPECT_THROW(selector.setDBMode("x"), Vb::VbError);
}

}  // namespace
