// The start routine in process: the interactive path through the selection dialog to the main menu, the
// missing settings file, and the names it builds.
#include "TestSupport/EnvGuard.h"
#include "romo2/start/ModMain.h"
#include "romo2/forms/ModMainScreen.h"
#include "romo2/base/ModWinAPI.h"
#include "romo2/forms/frmMenu.h"
#include "romo2/tests/ModalAnswer.h"
#include "TestSupport/ProgramFolder.h"
#include "TestSupport/ScriptedMessageService.h"
#include "Platform/Controls/TextInput.h"
#include "Gatepick/frmConnect.h"

#include <gtest/gtest.h>

#include <QComboBox>
#include <QFile>
#include <QFileInfo>

#include <functional>

namespace {

using Gatepick::frmConnect;

class RecordingLogo : public ModMain::LogoScreen {
 public:
  void showLogo() override { calls << QStringLiteral("show"); }
  void unloadLogo() override { calls << QStringLiteral("unload"); }
  QStringList calls;
};

class ModMainTest : public ::testing::Test {
 protected:
  ModMainTest() : tmp("TMPDIR", folder.temp.file(QStringLiteral("tmp")).toLocal8Bit()) {
    environment.programPath = folder.dir.file(QStringLiteral("romo2"));
    environment.logon = &logon;
  }

  // Runs the start with the selection dialog driven by steps once it is open (the logo's pauses run timers
  // before it opens).
  int start(const std::function<void(frmConnect&)>& steps) {
    const ModalAnswer<frmConnect> selection(steps);
    return ModMain::Main(values, environment);
  }

  ProgramFolder folder;
  EnvGuard tmp;
  ScriptedMessageService messages;
  ModMain::SelectionLogon logon;
  ProgramValues values;
  ModMain::StartEnvironment environment;
};

TEST_F(ModMainTest, LogonShowsTheMenuWhichKeepsTheWorkFilesAndTheDatabaseUntilItCloses) {
  RecordingLogo logo;
  ModMain::MainMenu menu;
  environment.logo = &logo;
  environment.menu = &menu;
  const int exitCode = start([](frmConnect& form) {
    form.CmbDB->setCurrentIndex(form.CmbDB->findText(QStringLiteral("DEMO_SQL")));
    form.imtUSERNM->setText(QStringLiteral("power"));
    form.imtPASSWRD->setText(QStringLiteral("power123"));
    form.CmdBtn_Click(frmConnect::ExecuteButton);
  });
  EXPECT_EQ(exitCode, 0);
  EXPECT_EQ(logo.calls, QStringList({"show", "unload"}));
  EXPECT_EQ(values.LogonUser, QStringLiteral("power"));
  EXPECT_EQ(values.Ptn.PtnHdr.strUserID, QStringLiteral("power"));
  EXPECT_EQ(values.UserLevel, QStringLiteral("2"));
  EXPECT_EQ(values.ConnectionName, QStringLiteral("DEMO_SQL"));
  EXPECT_EQ(values.dialect(), Db::Dialect::SqlServer);
  EXPECT_EQ(values.OraSession, nullptr);
  ASSERT_EQ(folder.logLines().size(), 1);
  EXPECT_TRUE(folder.logLines().first().endsWith(QStringLiteral("ＤＢ「ロモ」2！:ＤＢ「ロモ」2！ を起動しました。")));
  EXPECT_TRUE(values.WorkDbPath.endsWith(QStringLiteral(".MDB")));
  EXPECT_EQ(ModMain::workDbPathOf(values.WorkTempFile), values.WorkDbPath);

  // The routine returned with the menu open: the menu owns the work database and the open database now.
  ASSERT_NE(menu.menu(), nullptr);
  EXPECT_TRUE(menu.menu()->isVisible());
  EXPECT_TRUE(std::holds_alternative<std::shared_ptr<Db::AdoConnection>>(values.DbObject));
  const QStringList kept = folder.tempFiles();
  EXPECT_TRUE(kept.contains(QFileInfo(values.WorkDbPath).fileName())) << kept.join(u' ').toStdString();
  EXPECT_TRUE(kept.contains(QFileInfo(values.WorkTempFile).fileName()));

  menu.menu()->close();
  EXPECT_EQ(folder.tempFiles(), QStringList());
}

TEST_F(ModMainTest, CancelledSelectionWritesTheConnectionFailureAndExitsOne) {
  EXPECT_EQ(start([](frmConnect& form) { form.CmdBtn_Click(frmConnect::CancelButton); }), 1);
  const QStringList log = folder.logLines();
  ASSERT_EQ(log.size(), 6);
  EXPECT_EQ(log.first(),
            QStringLiteral("ﾌｫｰﾑ名またはﾌﾟﾛｼｰｼﾞｬ名 = ＤＢ「ロモ」2！:データベースの接続に失敗しました。　でｴﾗｰが発生しています。"));
  EXPECT_EQ(folder.tempFiles(), QStringList());
}

TEST_F(ModMainTest, ClosedSelectionEndsSilently) {
  EXPECT_EQ(start([](frmConnect& form) { form.close(); }), 1);
  EXPECT_EQ(folder.logLines(), QStringList());
  EXPECT_EQ(messages.messages().size(), 0);
  EXPECT_EQ(folder.tempFiles(), QStringList());
}

TEST_F(ModMainTest, MissingSettingsFileShowsItsMessageAndLeavesNothing) {
  ASSERT_TRUE(QFile::remove(folder.dir.file(QStringLiteral("romo2.ini"))));
  EXPECT_EQ(ModMain::Main(values, environment), 1);
  EXPECT_EQ(messages.texts(), QStringList({ModWinAPI::baseInformationMessage(folder.dir.file(QStringLiteral("romo2.INI")))}));
  EXPECT_EQ(messages.lastMessage().title, QStringLiteral("ＤＢ「ロモ」2！"));
  EXPECT_EQ(messages.lastMessage().icon, Ui::Icon::Critical);
  EXPECT_EQ(folder.tempFiles(), QStringList());
}

TEST_F(ModMainTest, SettingsAndTemplateAreFoundWhateverTheirCase) {
  ASSERT_TRUE(QFile::rename(folder.dir.file(QStringLiteral("romo2.DLL")), folder.dir.file(QStringLiteral("Romo2.dll"))));
  EXPECT_EQ(ModMain::settingsPath(environment.programPath), folder.dir.file(QStringLiteral("romo2.ini")));
  EXPECT_EQ(ModMain::templatePath(environment.programPath), folder.dir.file(QStringLiteral("Romo2.dll")));
  EXPECT_EQ(ModMain::workDbPathOf(QStringLiteral("/t/QZK1A2B3C.TMP")), QStringLiteral("/t/QZK1A2B3C.MDB"));
}

}  // namespace
