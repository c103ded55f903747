// The start: settings, the six arguments or the logon dialog, and the group the user table gives.
#include "Tunedesk/tests/TunedeskFixture.h"

#include "Gatepick/frmConnect.h"
#include "Platform/Controls/TextInput.h"
#include "Platform/Ini/IniFile.h"
#include "Tunedesk/SelectionLogon.h"
#include "Tunedesk/TunedeskValues.h"
#include "demo/Fixture/SettingsFiles.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QTimer>

namespace {

// The expected window title for version 2.00, trailing space included; later tests compare message
// box titles against it, so a change to the default version in windowTitle must be made here too.
const QString Title = QStringLiteral("チューンデスク処理 Ver. 2.00 ");

// A logon dialog that answers as told.
class ScriptedLogon : public modMain::LogonDialog {
 public:
  // Stands in for the logon dialog: counts each call in shown, writes the scripted level into
  // values.Level and returns answer, so a test can see whether start asked for a logon and steer
  // the group it gets.
  bool DBGatepickShow(TunedeskValues& values) override {
    ++shown;
    values.Level = level;
    return answer;
  }
  int shown = 0;
  bool answer = false;
  QString level;
};

// Parameterised on the dialect, so each test below runs once for Oracle and once for SQL Server,
// each with a fresh fixture and values.
class StartTest : public ::testing::TestWithParam<Db::Dialect> {
 protected:
  TunedeskFixture fixture;
  TunedeskValues values;
};

TEST(StartTitleTest, VersionInTheTitle) {
  EXPECT_EQ(modMain::windowTitle(), Title);
  // windowTitle(3, 5) writes the minor version with two digits, giving "Ver. 3.05".
  EXPECT_EQ(modMain::windowTitle(3, 5), QStringLiteral("チューンデスク処理 Ver. 3.05 "));
}

// With exactly six arguments no dialog is shown and the group comes from the user table, so
// "power" ends with Level "2" although the command line passes "0".
TEST_P(StartTest, SixArgumentsTakeTheGroupFromTheUserTable) {
  ScriptedLogon logon;
  EXPECT_EQ(fixture.start(values, fixture.arguments(GetParam(), "power", "0"), &logon),
            modMain::StartResult::ScreenShown);
  EXPECT_TRUE(fixture.screenShown);
  EXPECT_EQ(logon.shown, 0);
  EXPECT_EQ(values.Level, "2");
  EXPECT_EQ(values.UserName, "power");
  EXPECT_EQ(values.UID, "romo");
  // DBMode is 0 for Oracle and 1 for SQL Server; DBN is the fixture's database path for Oracle but
  // the database name ROMODB for SQL Server.
  EXPECT_EQ(values.DBMode, GetParam() == Db::Dialect::Oracle ? 0 : 1);
  EXPECT_EQ(values.DBN, GetParam() == Db::Dialect::Oracle ? fixture.databasePath(GetParam()) : "ROMODB");
  EXPECT_EQ(fixture.messages.messages().size(), 0);
}

TEST_P(StartTest, GroupsBelowTwoAreRefusedWhateverTheCommandLineSays) {
  // Each user here has a group below two in the user table, so start refuses although the command
  // line asks for group 3; messages and screenShown are reset each turn so one user's result
  // cannot pass for the next.
  for (const char* user : {"yamada", "guest", "nobody"}) {
    fixture.messages.clear();
    fixture.screenShown = false;
    TunedeskValues own;
    EXPECT_EQ(fixture.start(own, fixture.arguments(GetParam(), user, "3")), modMain::StartResult::Refused) << user;
    EXPECT_FALSE(fixture.screenShown);
    ASSERT_EQ(fixture.messages.texts(), QStringList({"起動する権限がありません。"})) << user;
    EXPECT_EQ(fixture.messages.lastMessage().title, Title);
    EXPECT_EQ(fixture.messages.lastMessage().icon, Ui::Icon::Critical);
  }
}

// dialectName names each instance, so a failing test shows which dialect it ran on.
INSTANTIATE_TEST_SUITE_P(BothDialects, StartTest, ::testing::Values(Db::Dialect::Oracle, Db::Dialect::SqlServer),
                         dialectName);

class StartPathTest : public ::testing::Test {
 protected:
  TunedeskFixture fixture;
  TunedeskValues values;
  ScriptedLogon logon;
};

TEST_F(StartPathTest, AnyOtherCountOfArgumentsShowsTheLogonDialog) {
  const std::vector<QByteArray> six = fixture.arguments(Db::Dialect::Oracle, "admin", "3");
  std::vector<QByteArray> seven = six;
  seven.push_back("extra");
  // Zero, five and seven arguments: every count other than six goes to the logon dialog, and a
  // dialog answering false, the default, ends the start with no message.
  const std::vector<std::vector<QByteArray>> lines = {{}, {six.begin(), six.end() - 1}, seven};
  for (const auto& arguments : lines) {
    TunedeskValues own;
    EXPECT_EQ(fixture.start(own, arguments, &logon), modMain::StartResult::Ended);
  }
  EXPECT_EQ(logon.shown, 3);
  EXPECT_EQ(fixture.messages.messages().size(), 0);
  // Those starts filled their own values, so this one still has an empty DbFile; the next start
  // sets it to the connection file in the fixture's folder.
  EXPECT_EQ(values.DbFile, QString());

  // A dialog that succeeds is still refused when it reports level "1"; with level "3" the screen
  // is shown.
  logon.answer = true;
  logon.level = "1";
  EXPECT_EQ(fixture.start(values, {}, &logon), modMain::StartResult::Refused);
  EXPECT_EQ(fixture.messages.texts(), QStringList({"起動する権限がありません。"}));
  EXPECT_EQ(values.DbFile, fixture.dir.file(SettingsFiles::ConnectionFileName));
  logon.level = "3";
  EXPECT_EQ(fixture.start(values, {}, &logon), modMain::StartResult::ScreenShown);
}

TEST_F(StartPathTest, TheSelectionDialogLogsTheUserOn) {
  SelectionLogon selection;
  // frmConnect runs modally inside start, so this zero-delay timer fires from the dialog's event
  // loop, chooses the SQL Server entry, fills user and password and presses Execute.
  QTimer::singleShot(0, [] {
    auto* form = qobject_cast<Gatepick::frmConnect*>(QApplication::activeModalWidget());
    ASSERT_NE(form, nullptr);
    form->CmbDB->setCurrentIndex(form->CmbDB->findText(SettingsFiles::SqlServerEntry));
    form->imtUSERNM->setText("power");
    form->imtPASSWRD->setText("power123");
    form->CmdBtn_Click(Gatepick::frmConnect::ExecuteButton);
  });
  EXPECT_EQ(fixture.start(values, {}, &selection), modMain::StartResult::ScreenShown);
  EXPECT_EQ(values.UserName, "power");
  EXPECT_EQ(values.Level, "2");
  EXPECT_EQ(values.DBMode, 1);
  // Logging on through the SQL Server entry leaves an ADO connection in DataBase.
  EXPECT_TRUE(std::holds_alternative<std::shared_ptr<Db::AdoConnection>>(values.DataBase));
}

TEST_F(StartPathTest, MissingSettingRefusesBeforeAnyLogon) {
  // An empty DbFile in romo2.ini is refused before any logon, with the bad-setting message.
  ASSERT_TRUE(Ini::writeText(fixture.dir.file("romo2.ini"), "Base Information", "DbFile", QString()));
  EXPECT_EQ(fixture.start(values, {}, &logon), modMain::StartResult::Refused);
  EXPECT_EQ(logon.shown, 0);
  const QString message = "初期設定ファイルが見つからないか、設定が間違っています。";
  EXPECT_EQ(fixture.messages.texts(), QStringList({message}));
  const QString path = fixture.dir.file("romo2.ini");
  ASSERT_TRUE(QFile::remove(path));
  EXPECT_EQ(fixture.start(values, {}, &logon), modMain::StartResult::Refused);
  // Once the file is removed, the message gains a CRLF, the path and the note that it is not
  // found.
  EXPECT_EQ(fixture.messages.texts().last(), message + "\r\n" + path + " は、見つかりません。");
  // A file that is there but cannot be read is named with why, not taken for missing.
  ASSERT_TRUE(QDir().mkdir(path));
  EXPECT_EQ(fixture.start(values, {}, &logon), modMain::StartResult::Refused);
  EXPECT_EQ(fixture.messages.texts().last(), message + "\r\n" + path + " は、フォルダです。");
  EXPECT_EQ(logon.shown, 0);
}

TEST_F(StartPathTest, SqlServerDatabaseWithoutItsServerIsAnError) {
  std::vector<QByteArray> arguments = fixture.arguments(Db::Dialect::SqlServer, "admin", "3");
  // The third argument becomes a database name without its server, so start is refused with a
  // run-time error 5 message and an event naming modMain Main.
  arguments[2] = "ROMODB";
  EXPECT_EQ(fixture.start(values, arguments), modMain::StartResult::Refused);
  ASSERT_EQ(fixture.messages.messages().size(), 1);
  EXPECT_TRUE(fixture.messages.lastMessage().text.startsWith("実行時エラー：5"));
  EXPECT_TRUE(fixture.events.texts().join('\n').contains("modMain Main")) << fixture.events.texts().join('\n').toStdString();
}

}  // namespace
