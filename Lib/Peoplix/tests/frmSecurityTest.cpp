// The function permission grid: what it saves reads back through SecurityGet, a vanished line comes back
// under its id, and an empty table writes nothing.
#include "Peoplix/tests/PeoplixFixture.h"

#include "Hotrow/uscHotrow.h"
#include "Peoplix/frmSecurity.h"
#include "Platform/Controls/ArrayGrid.h"

namespace {

using Peoplix::frmSecurity;

class frmSecurityTest : public PeoplixTest {
 protected:
  frmSecurityTest() { callAs("admin"); }

  qint16 permission(const char* user, qint16 id) {
    manager.setUserName(user);
    manager.setSecurityID(id);
    manager.SecurityGet();
    return manager.PermissionCode();
  }
};

TEST_P(frmSecurityTest, LoadsEveryFunctionWithCaptionsOfThePermissions) {
  frmSecurity form(module);
  const Controls::ArrayModel& array = form.TDBGrid->array();
  ASSERT_EQ(form.RowCount, 5);
  EXPECT_EQ(array.Value(1, 0).toString(), "データ取込");
  EXPECT_EQ(array.Value(1, 5).toString(), "01");
  EXPECT_EQ(array.data(array.index(0, 1), Qt::DisplayRole).toString(), "変更");
  EXPECT_EQ(array.data(array.index(0, 3), Qt::DisplayRole).toString(), "読み取り");
  EXPECT_EQ(array.data(array.index(0, 4), Qt::DisplayRole).toString(), "なし");
  EXPECT_EQ(array.headerData(0, Qt::Horizontal, Qt::DisplayRole).toString(), "名　　　　　称");
  EXPECT_EQ(form.Hotrow->keyCaption(1), "実　　行");
  EXPECT_EQ(form.Hotrow->keyCaption(9), "戻　　る");
  keepPicture(&form, "frmSecurity.png");
  expectNothingCutOff(&form);
}

TEST_P(frmSecurityTest, SavedPermissionsReadBackThroughSecurityGet) {
  // Function 01 holds an odd stored "3", which is written back as it is.
  fixture.execute("UPDATE SECURITY_TBL SET sc_Guest = '3' WHERE sc_ID = '01'");
  frmSecurity form(module);
  Controls::ArrayModel& array = form.TDBGrid->array();
  // Function 02: User from "0" to "2", Guest from "0" to "1".
  ASSERT_TRUE(array.setValue(2, 3, "2"));
  ASSERT_TRUE(array.setValue(2, 4, "1"));
  form.uscHotrow_KeyClick(1);
  EXPECT_TRUE(messages.messages().isEmpty());
  EXPECT_EQ(permission("yamada", 2), 2);
  EXPECT_EQ(permission("guest", 2), 1);
  EXPECT_EQ(permission("guest", 1), 3);
  EXPECT_EQ(permission("admin", 2), 2);
  // A client that keeps the saved line as its permission string gets the same through PermissionGet.
  const QString line = QStringLiteral("select * from SECURITY_TBL where sc_ID = '02'");
  manager.setSecurityPattern(value(line, "sc_Administrator") + value(line, "sc_PowerUser") + value(line, "sc_User") +
                             value(line, "sc_Guest"));
  manager.setUserName("yamada");
  manager.PermissionGet();
  EXPECT_EQ(manager.PermissionCode(), 2);
  manager.setUserName("guest");
  manager.PermissionGet();
  EXPECT_EQ(manager.PermissionCode(), 1);
}

TEST_P(frmSecurityTest, VanishedLineIsWrittenAgainUnderItsIdWithoutAName) {
  frmSecurity form(module);
  fixture.execute("DELETE FROM SECURITY_TBL WHERE sc_ID = '03'");
  form.F1_proc();
  EXPECT_EQ(value("select * from SECURITY_TBL where sc_ID = '03'", "sc_Administrator"), "2");
  EXPECT_EQ(value("select * from SECURITY_TBL where sc_ID = '03'", "sc_FunctionName"), "");
  EXPECT_EQ(rows("select * from SECURITY_TBL"), 5);
}

TEST_P(frmSecurityTest, EmptyTableShowsNoLinesAndWritesNothing) {
  fixture.execute("DELETE FROM SECURITY_TBL");
  frmSecurity form(module);
  EXPECT_EQ(form.RowCount, 0);
  EXPECT_EQ(form.TDBGrid->array().rowCount(), 0);
  form.F1_proc();
  EXPECT_EQ(rows("select * from SECURITY_TBL"), 0);
  EXPECT_TRUE(messages.messages().isEmpty());
}

TEST_P(frmSecurityTest, CallerWithoutTheGroupIsRefusedOnSave) {
  frmSecurity form(module);
  callAs("yamada");
  ASSERT_TRUE(form.TDBGrid->array().setValue(2, 4, "2"));
  form.F1_proc();
  EXPECT_EQ(messages.texts(), QStringList{Peoplix::NoPermission});
  EXPECT_EQ(permission("guest", 2), 0);
}

INSTANTIATE_TEST_SUITE_P(Dialects, frmSecurityTest, ::testing::Values(Db::Dialect::Oracle, Db::Dialect::SqlServer),
                         dialectTestName);

}  // namespace
