// The user manager's class: the group and permission lookups, who may open the list and the grid, and the
// password change of a user who proves his old password.
#include "Peoplix/tests/PeoplixFixture.h"

#include <QDir>
#include <QLabel>
#include <QScopeGuard>

#include "Common/CipherSetting.h"
#include "Peoplix/PeoplixForms.h"
#include "Peoplix/UserStore.h"
#include "Peoplix/frmChgPaswd.h"
#include "Peoplix/frmSecurity.h"
#include "Peoplix/frmUserInfo.h"
#include "Platform/Controls/TextInput.h"
#include "TestSupport/TempDir.h"

namespace {

using UserManagerTest = PeoplixTest;

TEST_P(UserManagerTest, GroupGetAnswersTheStoredGroupAndZeroForAnUnknownName) {
  fixture.addUser("0101", "o'neil", "pw", "2", "1");
  fixture.addUser("0102", "oddgroup", "pw", "7", "1");
  const struct {
    const char* name;
    qint16 group;
  } cases[] = {{"admin", 3}, {"power", 2}, {"yamada", 1}, {"guest", 0}, {"o'neil", 2}, {"oddgroup", 7}, {"nobody", 0}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    manager.setUserName(c.name);
    EXPECT_EQ(manager.GroupGet(), c.group);
  }
  EXPECT_TRUE(messages.messages().isEmpty());
}

TEST_P(UserManagerTest, SecurityGetAnswersTheDigitOfTheUsersGroup) {
  fixture.addUser("0102", "oddgroup", "pw", "7", "1");
  // The demo's functions: 01 is 2 2 1 0, 02 is 2 1 0 0, 05 is 2 2 2 1 (Administrator to Guest).
  const struct {
    const char* name;
    qint16 id;
    qint16 permission;
  } cases[] = {{"admin", 1, 2}, {"power", 2, 1},    {"yamada", 1, 1},   {"yamada", 2, 0}, {"guest", 5, 1},
               {"guest", 1, 0}, {"admin", 123, 0}, {"oddgroup", 1, 0}, {"nobody", 1, 0}};
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.name) + " " + std::to_string(c.id));
    manager.setUserName(c.name);
    manager.setSecurityID(c.id);
    manager.setPermissionCode(9);
    manager.SecurityGet();
    EXPECT_EQ(manager.PermissionCode(), c.permission);
  }
  EXPECT_TRUE(messages.messages().isEmpty());
}

TEST_P(UserManagerTest, PermissionGetPicksTheGroupsCharacterGuestLast) {
  const struct {
    const char* pattern;
    const char* name;
    qint16 permission;
  } cases[] = {{"2110", "admin", 2}, {"2110", "power", 1}, {"2110", "yamada", 1}, {"2110", "guest", 0},
               {"21", "guest", 1},   {"21", "yamada", 0},  {"", "admin", 0},       {"2110", "nobody", 0}};
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.pattern) + " " + c.name);
    manager.setUserName(c.name);
    manager.setSecurityPattern(c.pattern);
    manager.setPermissionCode(9);
    manager.PermissionGet();
    EXPECT_EQ(manager.PermissionCode(), c.permission);
  }
}

TEST_P(UserManagerTest, LookupsWithoutADatabaseReportUnderTheirNameAndAnswerZero) {
  UserManager unset;
  unset.setDBMode(kind());
  module.CurDataBase = {};
  unset.setUserName("admin");
  EXPECT_EQ(unset.GroupGet(), 0);
  unset.setPermissionCode(9);
  unset.SecurityGet();
  EXPECT_EQ(unset.PermissionCode(), 0);
  const QString log = eventLog.texts().join(u'\n');
  EXPECT_TRUE(log.contains("UserManager GroupGet")) << log.toStdString();
  EXPECT_TRUE(log.contains("UserManager SecurityGet")) << log.toStdString();
}

TEST_P(UserManagerTest, ListAndGridOpenOnlyForPowerUsersAndAdministrators) {
  for (const char* name : {"yamada", "guest", "nobody"}) {
    SCOPED_TRACE(name);
    messages.clear();
    manager.setUserName(name);
    manager.UserInfoShow();
    manager.SecurityShow();
    EXPECT_EQ(messages.texts(), QStringList({Peoplix::NoPermission, Peoplix::NoPermission}));
    for (QWidget* widget : QApplication::topLevelWidgets()) {
      EXPECT_FALSE(qobject_cast<Peoplix::frmSecurity*>(widget) && widget->isVisible());
    }
  }
  for (const char* name : {"power", "admin"}) {
    SCOPED_TRACE(name);
    messages.clear();
    manager.setUserName(name);
    whenShown<Peoplix::frmUserInfo>([](Peoplix::frmUserInfo& list) { list.uscHotrow_KeyClick(9); });
    manager.UserInfoShow();
    EXPECT_TRUE(messages.messages().isEmpty());
  }
}

TEST_P(UserManagerTest, PermissionGridComesToTheFrontInsteadOfLoadingTwice) {
  manager.setUserName("admin");
  manager.SecurityShow();
  manager.SecurityShow();
  int shown = 0;
  for (QWidget* widget : QApplication::topLevelWidgets()) {
    if (qobject_cast<Peoplix::frmSecurity*>(widget) && widget->isVisible()) ++shown;
  }
  EXPECT_EQ(shown, 1);
}

TEST_P(UserManagerTest, OwnPasswordChangeNeedsTheOldPasswordThenOnlyTheNewOneLogsOn) {
  manager.setUserName(" yamada ");
  manager.setPassword("wrong");
  manager.ChgPaswdShow();
  EXPECT_EQ(messages.texts(), QStringList{Peoplix::WrongPassword});

  messages.clear();
  manager.setPassword(" yamada01 ");
  whenShown<Peoplix::frmChgPaswd>([](Peoplix::frmChgPaswd& form) {
    EXPECT_EQ(form.lblUserName->text(), "yamada");
    form.ImPassword->setText(" newpass9");
    form.ImPassword2->setText("newpass9 ");
    form.uscHotrow_KeyClick(1);
  });
  manager.ChgPaswdShow();
  EXPECT_EQ(messages.texts(),
            QStringList({"登録を行います。\r\n\r\nよろしいですか。", "ﾊﾟｽﾜｰﾄﾞが変更されました。"}));
  EXPECT_FALSE(logsOn("yamada", "yamada01"));
  EXPECT_TRUE(logsOn("yamada", "newpass9"));
  EXPECT_FALSE(module.SelfService);
}

TEST_P(UserManagerTest, OwnPasswordChangeRefusedWhenTheOldOneChangedMeanwhile) {
  manager.setUserName("yamada");
  manager.setPassword("yamada01");
  whenShown<Peoplix::frmChgPaswd>([this](Peoplix::frmChgPaswd& form) {
    fixture.execute("UPDATE USERINFO_TBL SET UI_PASSWORD = 'x' WHERE UI_USERNAME = 'yamada'");
    form.ImPassword->setText("newpass9");
    form.ImPassword2->setText("newpass9");
    form.F1_Proc();
    EXPECT_TRUE(form.isVisible());
    EXPECT_EQ(messages.lastMessage().text, Peoplix::WrongPassword);
    form.CloseProc();
  });
  manager.ChgPaswdShow();
  EXPECT_FALSE(logsOn("yamada", "newpass9"));
}

// A cipher setting that cannot serve writes no password under a key the others do not share: the change is
// refused with error 380 naming the file, and the old password stays.
TEST_P(UserManagerTest, ARefusedCipherSettingChangesNoPassword) {
  TempDir settings;
  const QString system = settings.file("Romo.conf");
  Common::setCipherSettingFiles(Common::CipherSettingFiles{system, QString()});
  const auto restored = qScopeGuard([] { Common::setCipherSettingFiles(std::nullopt); });
  manager.setUserName("yamada");
  manager.setPassword("yamada01");
  whenShown<Peoplix::frmChgPaswd>([&](Peoplix::frmChgPaswd& form) {
    QDir().mkpath(system);
    form.ImPassword->setText("newpass9");
    form.ImPassword2->setText("newpass9");
    form.F1_Proc();
    EXPECT_TRUE(form.isVisible());
    const QString shown = messages.texts().join('\n');
    EXPECT_TRUE(shown.contains("380")) << shown.toStdString();
    EXPECT_TRUE(shown.contains("暗号キーの設定を読めません。" + system + " は、フォルダです。")) << shown.toStdString();
    form.CloseProc();
  });
  manager.ChgPaswdShow();
  QDir(system).removeRecursively();
  EXPECT_TRUE(logsOn("yamada", "yamada01"));
  EXPECT_FALSE(logsOn("yamada", "newpass9"));
}

TEST_P(UserManagerTest, PasswordDialogRefusesEmptyAndMismatchedBoxesAndNo) {
  manager.setUserName("yamada");
  manager.setPassword("yamada01");
  whenShown<Peoplix::frmChgPaswd>([this](Peoplix::frmChgPaswd& form) {
    form.ImPassword2->setText("abc");
    form.F1_Proc();
    EXPECT_EQ(messages.lastMessage().text, "入力エラーです。");
    form.ImPassword->setText("abc");
    form.ImPassword2->setText("abd");
    form.F1_Proc();
    EXPECT_EQ(messages.lastMessage().text, Peoplix::PasswordMismatch);
    form.ImPassword2->setText("abc");
    messages.queueAnswer(Ui::No);
    form.F1_Proc();
    EXPECT_TRUE(form.isVisible());
    keepPicture(&form, "frmChgPaswd.png");
    expectNothingCutOff(&form);
    form.CloseProc();
  });
  manager.ChgPaswdShow();
  EXPECT_TRUE(logsOn("yamada", "yamada01"));
}

INSTANTIATE_TEST_SUITE_P(Dialects, UserManagerTest, ::testing::Values(Db::Dialect::Oracle, Db::Dialect::SqlServer),
                         dialectTestName);

}  // namespace
