// The user list and the user property dialog: a user made there logs on, the id of a new user is a free one,
// and the deletes the list refuses.
#include "Peoplix/tests/PeoplixFixture.h"

#include <QComboBox>
#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <functional>
#include <memory>

#include "Hotrow/uscHotrow.h"
#include "Peoplix/PeoplixForms.h"
#include "Peoplix/UserStore.h"
#include "Peoplix/frmChgPaswd.h"
#include "Peoplix/frmPropaty.h"
#include "TestSupport/ResultRows.h"
#include "Peoplix/frmSecurity.h"
#include "Peoplix/frmUserInfo.h"
#include "Platform/Controls/ArrayGrid.h"
#include "Platform/Controls/ButtonKeys.h"
#include "Platform/Controls/TextInput.h"
#include "TestSupport/InputBoxes.h"
#include "TestSupport/TypedKeys.h"

namespace {

using Peoplix::frmPropaty;
using Peoplix::frmUserInfo;

const QString UserIdQuery = QStringLiteral("select * from USERINFO_TBL where UI_USERNAME = 'newbie'");

class UserListTest : public PeoplixTest {
 protected:
  // Every test starts as power, who may use the manager until a test moves him into group 1.
  UserListTest() { callAs("power"); }

  // Fills the property dialog of a new user and presses the execute key.
  static void enterNewUser(frmPropaty& form, const QString& name, const QString& password, const QString& again) {
    form.ImUserName->setText(name);
    form.ImSetsumei->setText("新人 'テスト'");
    form.ImPassword->setText(password);
    form.ImPassword2->setText(again);
    // The combo indexes equal the stored numbers: group index 1 stores group 1, and level index 2
    // stores UI_SECPATTERN 2, as the new-user test reads back.
    form.cboSecurityGroup->setCurrentIndex(1);
    form.cboSecLevel->setCurrentIndex(2);
    form.uscHotrow_KeyClick(1);
  }

  // Selects the list row of the user.
  static void select(frmUserInfo& list, const QString& name) {
    // The grid's rows count from 1, and column 0 holds the user name.
    for (int row = 1; row <= list.TDBGrid->array().arrayRows(); ++row) {
      if (list.TDBGrid->array().Value(row, 0).toString() == name) {
        ASSERT_TRUE(list.TDBGrid->setBookmark(row));
        return;
      }
    }
    FAIL() << "no row of " << name.toStdString();
  }
};

TEST(UserIds, NextIdFollowsTheHighestAndStartsAgainAfter999) {
  const struct {
    const char* highest;
    const char* next;
  } cases[] = {{"", "0001"}, {"0041", "0042"}, {"0998", "0999"}, {"0999", "0001"}};
  for (const auto& c : cases) EXPECT_EQ(Peoplix::UserStore::nextUserId(c.highest), c.next) << c.highest;
}

// The user property dialogs shown while it lives.
class PropertiesShown final : public QObject {
 public:
  PropertiesShown() { qApp->installEventFilter(this); }
  ~PropertiesShown() override { qApp->removeEventFilter(this); }
  int count = 0;

 protected:
  // The filter is installed on the application, so it sees Show events of every object. It returns
  // false so the dialog still receives each event.
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() == QEvent::Show && qobject_cast<frmPropaty*>(watched) != nullptr) ++count;
    return false;
  }
};

// Enter held on the user list opens the user's properties once; held on the button that opens the list, it opens
// the list and no properties.
TEST_P(UserListTest, EnterHeldOpensThePropertiesOnlyFromTheList) {
  // Given to holdKey. It closes the active modal widget, then whichever becomes active next, until
  // none is left.
  const auto closeDialogs = [] {
    while (QWidget* modal = QApplication::activeModalWidget()) modal->close();
  };
  // Both repeat forms listed are tried, each on the list and then on the menu button.
  for (const TypedKeys::Repeat form : {TypedKeys::Repeat::Marked, TypedKeys::Repeat::SameMoment}) {
    {
      // This scope ends the list and its counter before the menu part starts, so each count covers
      // one part only.
      frmUserInfo list(module);
      list.show();
      select(list, "power");
      TypedKeys::focusInto(*list.TDBGrid);
      PropertiesShown shown;
      EXPECT_TRUE(TypedKeys::holdKey(Qt::Key_Return, 10, form, {}, closeDialogs));
      EXPECT_EQ(shown.count, 1) << "held on the list";
    }
    QWidget menu;
    auto* users = new QPushButton(QStringLiteral("ユーザー一覧"), &menu);
    Controls::pressFocusedButtonOnEnter(menu);
    QObject::connect(users, &QPushButton::clicked, [this, &menu] {
      frmUserInfo list(module, &menu);
      // The zero-delay timer runs inside exec, once the list is up. It moves the focus to the
      // grid, so the Enter repeats still arriving land on the list and must not open properties.
      QTimer::singleShot(0, [this, &list] {
        select(list, "power");
        TypedKeys::focusInto(*list.TDBGrid);
      });
      list.exec();
    });
    menu.show();
    TypedKeys::focusInto(*users);
    PropertiesShown shown;
    EXPECT_TRUE(TypedKeys::holdKey(Qt::Key_Return, 10, form, {}, closeDialogs));
    EXPECT_EQ(shown.count, 0) << "held on the button that opens the list";
  }
}

TEST_P(UserListTest, ListShowsEveryUserInIdOrderWithoutStoredPasswords) {
  frmUserInfo list(module);
  const Controls::ArrayModel& array = list.TDBGrid->array();
  // The demo database holds five users. Column 5 stays empty, so no stored password reaches the
  // grid.
  ASSERT_EQ(array.arrayRows(), 5);
  EXPECT_EQ(array.Value(1, 0).toString(), "admin");
  EXPECT_EQ(array.Value(1, 1).toString(), "ﾚﾍﾞﾙ 4");
  EXPECT_EQ(array.Value(1, 2).toString(), "Administrator");
  EXPECT_EQ(array.Value(2, 1).toString(), "ﾚﾍﾞﾙ 3");
  EXPECT_EQ(array.Value(2, 2).toString(), "Power User");
  for (int row = 1; row <= array.arrayRows(); ++row) EXPECT_TRUE(array.Value(row, 5).toString().isEmpty());
  // Loading leaves SelUserID at the highest id: 0005 here, and 0999 once that user is added in a
  // later test.
  EXPECT_EQ(module.SelUserID, "0005");
  EXPECT_EQ(list.windowTitle(), "ﾕｰｻﾞｰﾏﾈｰｼﾞｬ");
  EXPECT_EQ(list.Hotrow->keyCaption(9), "終　　了");
  keepPicture(&list, "frmUserInfo.png");
  expectNothingCutOff(&list);
}

TEST_P(UserListTest, NewUserOfThePropertyDialogLogsOnWithTheTrimmedPassword) {
  frmUserInfo list(module);
  whenShown<frmPropaty>([this](frmPropaty& form) {
    EXPECT_EQ(form.cboSecurityGroup->currentText(), "Guest");
    EXPECT_EQ(form.cboSecLevel->currentText(), "レベル１");
    EXPECT_TRUE(form.ImPassword->isEnabled());
    form.ImUserName->setText("newbie");
    keepPicture(&form, "frmPropaty.png");
    expectNothingCutOff(&form);
    // The logon removes blanks at both ends; the stored form is made the same way.
    enterNewUser(form, "newbie", "  start99 ", "start99");
  });
  // Menu item 1 opens the property dialog for a new user, modally. The steps registered just above
  // run inside that call.
  list.mnuUser_Click(1);
  // The highest id was 0005, so the new user gets 0006. The description with its quotes is stored
  // as typed.
  EXPECT_EQ(value(UserIdQuery, "UI_USERID"), "0006");
  EXPECT_EQ(value(UserIdQuery, "UI_SETSUMEI"), "新人 'テスト'");
  EXPECT_EQ(value(UserIdQuery, "UI_DELFG"), "0");
  EXPECT_TRUE(logsOn("newbie", "start99"));
  manager.setUserName("newbie");
  // Group index 1 from enterNewUser comes back as group 1, and level index 2 as pattern 2.
  EXPECT_EQ(manager.GroupGet(), 1);
  EXPECT_EQ(value(UserIdQuery, "UI_SECPATTERN"), "2");
  EXPECT_EQ(list.TDBGrid->array().arrayRows(), 6);
}

// Enter in each box of the property dialog of a new user, every box filled, presses no key of its key bar: the
// dialog stays open and no user is added.
TEST_P(UserListTest, EnterInABoxOfThePropertyDialogPressesNoKey) {
  frmUserInfo list(module);
  whenShown<frmPropaty>([](frmPropaty& form) {
    // It records the captions of the buttons pressed while it lives. The list must stay empty.
    const InputBoxes::ButtonPresses presses(form);
    form.ImUserName->setText("newbie");
    form.ImSetsumei->setText("新人");
    form.ImPassword->setText("start99");
    form.ImPassword2->setText("start99");
    const QList<QWidget*> boxes = InputBoxes::of(form);
    EXPECT_GE(boxes.size(), 4);
    for (QWidget* box : boxes) {
      SCOPED_TRACE(InputBoxes::describe(*box).toStdString());
      InputBoxes::pressEnterIn(*box);
      ASSERT_TRUE(form.isVisible());
    }
    EXPECT_EQ(presses.captions(), QStringList{});
    // Key 7 closes the dialog without adding, so the list keeps five rows.
    form.uscHotrow_KeyClick(7);
  });
  list.mnuUser_Click(1);
  EXPECT_EQ(list.TDBGrid->array().arrayRows(), 5);
}

TEST_P(UserListTest, NewUserTakesTheNextFreeIdAndNeverOverwritesATakenOne) {
  // With 0999 present the next-id rule wraps, so the free-id search is exercised.
  fixture.addUser("0999", "last", "pw", "1", "0");
  frmUserInfo list(module);
  ASSERT_EQ(module.SelUserID, "0999");
  whenShown<frmPropaty>([](frmPropaty& form) { enterNewUser(form, "newbie", "start99", "start99"); });
  list.mnuUser_Click(1);
  // After 0999 the rule gives 0001, which admin holds: 0001 to 0005 are taken, 0006 is free.
  EXPECT_EQ(value(UserIdQuery, "UI_USERID"), "0006");
  EXPECT_EQ(value("select * from USERINFO_TBL where UI_USERID = '0001'", "UI_USERNAME"), "admin");
}

TEST_P(UserListTest, PropertyDialogRefusesBadInputAndWritesNothing) {
  frmUserInfo list(module);
  whenShown<frmPropaty>([this](frmPropaty& form) {
    // Each of the first three entries is refused with a message, and the dialog stays open for the
    // next one: a blank name, then " abd" against "abc", which differ even after trimming, and
    // then yamada, a name that already exists.
    enterNewUser(form, "  ", "a", "a");
    EXPECT_EQ(messages.lastMessage().text, "入力エラーです。");
    enterNewUser(form, "newbie", "abc", " abd");
    EXPECT_EQ(messages.lastMessage().text, Peoplix::PasswordMismatch);
    enterNewUser(form, "yamada", "abc", "abc");
    EXPECT_EQ(messages.lastMessage().text, "既に同一のユーザ名が存在します。");
    // The fourth entry is valid, so a question comes before writing. The queued No declines it,
    // and the table keeps its five rows.
    messages.queueAnswer(Ui::No);
    enterNewUser(form, "newbie", "abc", "abc");
    form.uscHotrow_KeyClick(7);
  });
  list.mnuUser_Click(1);
  EXPECT_EQ(rows("select * from USERINFO_TBL"), 5);
}

TEST_P(UserListTest, ProtectedUserKeepsGroupAndProtectionWhenChanged) {
  frmUserInfo list(module);
  select(list, "admin");
  whenShown<frmPropaty>([](frmPropaty& form) {
    // admin is protected, so his group, name and password boxes are locked. Only the description
    // and the level can change.
    EXPECT_FALSE(form.cboSecurityGroup->isEnabled());
    EXPECT_FALSE(form.ImUserName->isEnabled());
    EXPECT_FALSE(form.ImPassword->isEnabled());
    EXPECT_EQ(form.ImUserName->Text(), "admin");
    form.ImSetsumei->setText("管理者 O'Neil");
    form.cboSecLevel->setCurrentIndex(1);
    form.F1_proc();
  });
  // Menu item 3 opens the properties of the selected user.
  list.mnuUser_Click(3);
  const QString admin = QStringLiteral("select * from USERINFO_TBL where UI_USERID = '0001'");
  EXPECT_EQ(value(admin, "UI_SETSUMEI"), "管理者 O'Neil");
  // Level index 1 stores pattern 1. Group 3 and protection 1 stay as they were, the bookmark stays
  // on admin's row 1, and his password still logs on.
  EXPECT_EQ(value(admin, "UI_SECPATTERN"), "1");
  EXPECT_EQ(value(admin, "UI_SECURITYGROUP"), "3");
  EXPECT_EQ(value(admin, "UI_DELFG"), "1");
  EXPECT_EQ(list.TDBGrid->Bookmark(), 1);
  EXPECT_TRUE(logsOn("admin", "admin123"));
}

// The description's column holds 50 bytes. An old one of 60, stored before values were held to their columns,
// stays when only the level changes; 26 full-width characters typed for a new user are refused by the field's
// caption and limit, and nothing is written.
TEST_P(UserListTest, TheDescriptionIsHeldToItsColumnsBytesByName) {
  // 30 full-width characters make the 60 bytes the column cannot take.
  const QString old(30, QChar(u'旧'));
  // Written straight to the file, so the manager's length check is never met.
  sqliteExec(fixture.path(),
             QStringLiteral("update USERINFO_TBL set UI_SETSUMEI = '%1' where UI_USERNAME = 'yamada'").arg(old));
  frmUserInfo list(module);
  select(list, "yamada");
  whenShown<frmPropaty>([](frmPropaty& form) {
    // Level index 3 stores pattern 3. The oversized description is written back unchanged.
    form.cboSecLevel->setCurrentIndex(3);
    form.F1_proc();
  });
  list.mnuUser_Click(3);
  const QString yamada = QStringLiteral("select * from USERINFO_TBL where UI_USERNAME = 'yamada'");
  EXPECT_EQ(value(yamada, "UI_SECPATTERN"), "3");
  EXPECT_EQ(value(yamada, "UI_SETSUMEI"), old);

  messages.clear();
  whenShown<frmPropaty>([this](frmPropaty& form) {
    form.ImUserName->setText("newbie");
    // 26 full-width characters count as 52 bytes, two over the 50, which the message reports.
    form.ImSetsumei->setText(QString(26, QChar(u'新')));
    form.ImPassword->setText("abc");
    form.ImPassword2->setText("abc");
    form.F1_proc();
    EXPECT_EQ(messages.texts(), QStringList{QStringLiteral("「説明」が長すぎます。半角50文字（全角25文字）までですが、"
                                                           "半角52文字分あります。短くしてください。")});
    form.uscHotrow_KeyClick(7);
  });
  list.mnuUser_Click(1);
  EXPECT_EQ(rows(UserIdQuery), 0);

  // A statement the database refuses all the same is reported with the database's reason.
  ASSERT_FALSE(module.execute(kind(), QStringLiteral("update USERINFO_TBL set UI_SETSUMEI = '%1' where "
                                                     "UI_USERNAME = 'yamada'")
                                          .arg(old)));
  messages.clear();
  module.unexpectedDbError();
  const QString shown = messages.lastMessage().text;
  // The reason follows the message after a blank line, "\r\n\r\n", so anything beyond those four
  // characters is the database's own text.
  EXPECT_TRUE(shown.startsWith(Peoplix::UnexpectedDbError + QStringLiteral("\r\n\r\n")) &&
              shown.size() > Peoplix::UnexpectedDbError.size() + 4)
      << shown.toStdString();
}

TEST_P(UserListTest, DeleteRefusesProtectedSelfAndTheLastAdministrator) {
  // Without protection, only the self rule and the last-administrator rule are left to refuse.
  fixture.execute("UPDATE USERINFO_TBL SET UI_DELFG = '0' WHERE UI_USERNAME = 'admin'");
  const struct {
    const char* caller;
    const char* target;
    const char* message;
  } cases[] = {{"power", "power", "ログオン中のユーザは削除できません。"},
               {"power", "admin", "最後のAdministratorのユーザは削除できません。"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.target);
    callAs(c.caller);
    frmUserInfo list(module);
    select(list, c.target);
    messages.clear();
    messages.queueAnswer(Ui::Yes);
    list.mnuUser_Click(2);
    // Entry 0 is the question the queued Yes answers. Entry 1 is the refusal, and value gives an
    // empty string when that message is absent.
    EXPECT_EQ(messages.texts().value(1), c.message);
    EXPECT_EQ(rows("select * from USERINFO_TBL"), 5);
  }
  // Protected again, admin is refused by the general message, and the list stays on his row.
  fixture.execute("UPDATE USERINFO_TBL SET UI_DELFG = '1' WHERE UI_USERNAME = 'admin'");
  frmUserInfo list(module);
  select(list, "admin");
  messages.clear();
  messages.queueAnswer(Ui::Yes);
  list.mnuUser_Click(2);
  EXPECT_EQ(messages.texts().value(1), "該当のユーザは削除できません。");
  EXPECT_EQ(rows("select * from USERINFO_TBL"), 5);
  EXPECT_EQ(list.TDBGrid->Bookmark(), 1);
}

TEST_P(UserListTest, TheLastAdministratorKeepsHisGroupUntilThereIsAnother) {
  fixture.execute("UPDATE USERINFO_TBL SET UI_DELFG = '0' WHERE UI_USERNAME = 'admin'");
  const QString adminGroup = QStringLiteral("select * from USERINFO_TBL where UI_USERNAME = 'admin'");
  const auto demoteAdmin = [&] {
    frmUserInfo list(module);
    select(list, "admin");
    messages.clear();
    messages.queueAnswer(Ui::Yes);
    whenShown<frmPropaty>([](frmPropaty& form) {
      ASSERT_TRUE(form.cboSecurityGroup->isEnabled());
      // Group index 2 stores group 2, which takes away admin's group 3.
      form.cboSecurityGroup->setCurrentIndex(2);
      form.F1_proc();
      // A refused change leaves the dialog open, so it is closed here. The helper's check on a
      // dialog left open would otherwise fail.
      if (form.isVisible()) form.CloseProc();
    });
    list.mnuUser_Click(3);
  };
  demoteAdmin();
  EXPECT_EQ(messages.texts().value(1), "最後のAdministratorのユーザはグループを変更できません。");
  EXPECT_EQ(value(adminGroup, "UI_SECURITYGROUP"), "3");
  // yamada in group 3 is a second administrator, so admin may now leave the group.
  fixture.execute("UPDATE USERINFO_TBL SET UI_SECURITYGROUP = '3' WHERE UI_USERNAME = 'yamada'");
  demoteAdmin();
  // Only the message the queued Yes answers appears, and no refusal follows.
  EXPECT_EQ(messages.texts().size(), 1) << messages.texts().join(u'\n').toStdString();
  EXPECT_EQ(value(adminGroup, "UI_SECURITYGROUP"), "2");
}

TEST_P(UserListTest, DeleteRemovesAnOrdinaryUserOnlyAfterYes) {
  frmUserInfo list(module);
  select(list, "yamada");
  list.mnuUser_Click(2);  // the question's default is No
  EXPECT_EQ(rows("select * from USERINFO_TBL where UI_USERNAME = 'yamada'"), 1);
  messages.queueAnswer(Ui::Yes);
  list.mnuUser_Click(2);
  EXPECT_EQ(rows("select * from USERINFO_TBL where UI_USERNAME = 'yamada'"), 0);
  // The deleted row is gone from the list as well as from the table.
  EXPECT_EQ(list.TDBGrid->array().arrayRows(), 4);
}

TEST_P(UserListTest, CallerWhoLostHisGroupIsRefusedInTheHandlers) {
  frmUserInfo list(module);
  // The list was loaded while power could use it. The handlers check his group again when they run
  // and find it is now 1.
  fixture.execute("UPDATE USERINFO_TBL SET UI_SECURITYGROUP = '1' WHERE UI_USERNAME = 'power'");
  select(list, "yamada");
  messages.queueAnswer(Ui::Yes);
  // The queued Yes passes the delete question, and then the permission check refuses.
  list.mnuUser_Click(2);
  EXPECT_EQ(messages.texts().value(1), Peoplix::NoPermission);
  EXPECT_EQ(rows("select * from USERINFO_TBL where UI_USERNAME = 'yamada'"), 1);
  whenShown<frmPropaty>([](frmPropaty& form) {
    enterNewUser(form, "newbie", "abc", "abc");
    // The steps enter a valid user and then leave with CloseProc, so an add that is refused leaves
    // no row of newbie.
    form.CloseProc();
  });
  list.mnuUser_Click(1);
  EXPECT_EQ(rows(UserIdQuery), 0);
}

TEST_P(UserListTest, PasswordChangeFromTheListLetsTheUserOnWithTheNewPassword) {
  frmUserInfo list(module);
  select(list, "suzuki");
  const int bookmark = list.TDBGrid->Bookmark();
  whenShown<Peoplix::frmChgPaswd>([](Peoplix::frmChgPaswd& form) {
    EXPECT_EQ(form.lblUserName->text(), "suzuki");
    form.ImPassword->setText("fresh123");
    form.ImPassword2->setText("fresh123");
    form.F1_Proc();
  });
  // Menu item 4 opens the password dialog for the selected user.
  list.mnuUser_Click(4);
  EXPECT_FALSE(logsOn("suzuki", "suzuki01"));
  EXPECT_TRUE(logsOn("suzuki", "fresh123"));
  // The grid stays on suzuki's row after the change.
  EXPECT_EQ(list.TDBGrid->Bookmark(), bookmark);
}

TEST_P(UserListTest, DoubleClickOpensOnceUntilTheRowChanges) {
  frmUserInfo list(module);
  select(list, "yamada");
  // A row change clears any suppression, so the first double click opens the properties.
  list.TDBGrid_RowColChange(0);
  int opened = 0;
  whenShown<frmPropaty>([&opened](frmPropaty& form) {
    ++opened;
    form.CloseProc();
  });
  list.TDBGrid_DblClick();
  EXPECT_EQ(opened, 1);
  list.TDBGrid_DblClick();  // suppressed: nothing is shown
  EXPECT_EQ(list.SuppressOpen, 1);
  list.TDBGrid_RowColChange(0);
  // Button 2 in MouseDown is the right button.
  list.TDBGrid_MouseDown(2, 0, 0, 0);
  list.TDBGrid_DblClick();  // suppressed by the right button
  EXPECT_EQ(opened, 1);
}

TEST_P(UserListTest, EscapeLeavesEveryScreenOpenWithWhatWasTyped) {
  frmUserInfo list(module);
  select(list, "suzuki");
  // GetSelectedUser fills the module's Sel* fields from suzuki's row. The dialogs built directly
  // below then have a user to show, as when the menu opens them.
  list.GetSelectedUser();
  module.PropatyMode = 1;
  const struct {
    const char* name;
    std::function<std::unique_ptr<QDialog>()> make;
  } screens[] = {
      {"user list", [this] { return std::make_unique<frmUserInfo>(module); }},
      {"properties", [this] { return std::make_unique<frmPropaty>(module); }},
      {"password", [this] { return std::make_unique<Peoplix::frmChgPaswd>(module); }},
      {"security", [this] { return std::make_unique<Peoplix::frmSecurity>(module); }},
  };
  for (const auto& screen : screens) {
    SCOPED_TRACE(screen.name);
    std::unique_ptr<QDialog> form = screen.make();
    form->show();
    QApplication::setActiveWindow(form.get());
    // Processing events lets the dialog's focus settle before the keys are typed.
    QApplication::processEvents();
    QWidget* focus = QApplication::focusWidget();
    ASSERT_NE(focus, nullptr);
    QTest::keyClicks(focus, "ab");
    QTest::keyClick(focus, Qt::Key_Escape);
    EXPECT_TRUE(form->isVisible());
    // Escape neither closes a dialog nor asks about the typed text.
    EXPECT_TRUE(messages.texts().isEmpty());
  }
}

// Every test runs once per dialect, named by dialectTestName.
INSTANTIATE_TEST_SUITE_P(Dialects, UserListTest, ::testing::Values(Db::Dialect::Oracle, Db::Dialect::SqlServer),
                         dialectTestName);

}  // namespace
