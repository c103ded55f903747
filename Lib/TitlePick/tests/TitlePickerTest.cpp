// The user-and-title picker on the demo database: the user combo, the listings, the check column and the rows
// the cursor may reach, on both database kinds.
#include "TitlePick/TitlePicker.h"
#include "TitlePick/tests/TransferDemo.h"

#include "Platform/Controls/SpreadGrid.h"

#include <gtest/gtest.h>

#include <QComboBox>

namespace {

class TitlePickerTest : public ::testing::TestWithParam<Db::Dialect> {
 protected:
  explicit TitlePickerTest(const QString& user = QStringLiteral("power")) : demo(GetParam(), user) {}

  TitlePicker& picker() {
    if (!m_picker) {
      m_picker = std::make_unique<TitlePicker>(
          demo.values, TitlePicker::Settings{QStringLiteral("frmExp"), QStringLiteral("全ユーザー"), true});
    }
    return *m_picker;
  }
  void choose(const QString& entry) {
    picker().cmbUserID->setCurrentIndex(picker().cmbUserID->findText(entry));
    picker().cmbUserID_Click();
  }
  // Columns 2 to 4 of the title rows.
  QStringList listed() {
    QStringList rows;
    for (int row = 1; row <= picker().titleCount(); ++row) {
      rows << picker().spdTITLE->GetText(2, row) + u'|' + picker().spdTITLE->GetText(3, row) + u'|' +
                  picker().spdTITLE->GetText(4, row);
    }
    return rows;
  }
  void addTitle(const QString& user, int number, const QString& name, int seq) {
    demo.execute(QStringLiteral("INSERT INTO PTN_TBL (USER_ID,PTN_NO,PTN_NM,SEQ_NO,VALID_FG) VALUES(%1,%2,%3,%4,'1')")
                     .arg(Db::sqlLiteral(user, *demo.values.dialect()))
                     .arg(number)
                     .arg(Db::sqlLiteral(name, *demo.values.dialect()))
                     .arg(seq));
  }

  TransferDemo demo;

 private:
  std::unique_ptr<TitlePicker> m_picker;
};

TEST_P(TitlePickerTest, ChoosesTheProgramsUserAndListsThatUsersTitles) {
  ASSERT_TRUE(picker().FncdspUid());
  QStringList entries;
  for (int i = 0; i < picker().cmbUserID->count(); ++i) entries << picker().cmbUserID->itemText(i);
  EXPECT_EQ(entries, QStringList({"全ユーザー", "admin", "power", "yamada", "suzuki", "guest"}));
  EXPECT_EQ(picker().cmbUserID->currentText(), "power");
  EXPECT_EQ(picker().cmbUserID->toolTip(), "power");
  EXPECT_EQ(listed(), QStringList({"power|Tom's 顧客の売上|1", "power|高額売上（条件いろいろ）|2"}));
  EXPECT_EQ(picker().spdTITLE->MaxRows(), TitlePicker::MinimumRows);
  EXPECT_EQ(picker().spdTITLE->GetText(1, 1), "0");
  EXPECT_TRUE(picker().spdTITLE->ColHidden(4));
  EXPECT_TRUE(demo.messages.messages().isEmpty());
}

TEST_P(TitlePickerTest, AllUsersListsRegisteredOwnersOnlyInUserIdThenTitleOrder) {
  addTitle("ghost", 1, "持ち主のいないタイトル", 1);
  addTitle("guest", 7, "先に並ぶタイトル", 0);
  ASSERT_TRUE(picker().FncdspUid());
  choose("全ユーザー");
  const QStringList rows = listed();
  EXPECT_EQ(rows.size(), demo.scalar("select count(*) from PTN_TBL, USERINFO_TBL where USER_ID = UI_USERNAME").toInt());
  EXPECT_FALSE(rows.join(u'\n').contains("ghost"));
  QStringList owners;
  for (const QString& row : rows) {
    const QString owner = row.section(u'|', 0, 0);
    if (owners.isEmpty() || owners.last() != owner) owners << owner;
  }
  EXPECT_EQ(owners, QStringList({"admin", "power", "yamada", "guest"}));
  EXPECT_TRUE(rows.indexOf("guest|先に並ぶタイトル|7") < rows.size() - 1);
}

TEST_P(TitlePickerTest, ListsAUserWithAnApostropheAndGrowsTheGridPastFifteenTitles) {
  demo.execute("INSERT INTO USERINFO_TBL (UI_USERID,UI_USERNAME,UI_SECURITYGROUP) VALUES('0009','o''brien','2')");
  for (int i = 1; i <= 16; ++i) addTitle("o'brien", i, QStringLiteral("タイトル%1").arg(i), i);
  ASSERT_TRUE(picker().FncdspUid());
  choose("o'brien");
  EXPECT_EQ(picker().titleCount(), 16);
  EXPECT_EQ(picker().spdTITLE->MaxRows(), 16);
  EXPECT_EQ(picker().spdTITLE->GetText(3, 16), "タイトル16");
  // A shorter listing gives the grid its fifteen rows back, all empty below the titles.
  choose("power");
  EXPECT_EQ(picker().spdTITLE->MaxRows(), TitlePicker::MinimumRows);
  EXPECT_EQ(picker().spdTITLE->GetText(3, 3), "");
}

TEST_P(TitlePickerTest, ChecksChangeOnTitleRowsOnlyAndTheCursorStaysOnThem) {
  ASSERT_TRUE(picker().FncdspUid());
  Controls::SpreadGrid& grid = *picker().spdTITLE;
  ASSERT_TRUE(grid.setActiveCell(1, 2));
  picker().spdTITLE_DblClick(1, 2);
  EXPECT_EQ(grid.GetText(1, 2), "1");
  picker().spdTITLE_DblClick(1, 0);  // the header row
  EXPECT_EQ(grid.GetText(1, 2), "1");
  ASSERT_TRUE(grid.setActiveCell(3, 2));
  picker().spdTITLE_DblClick(3, 2);  // not the check column
  EXPECT_EQ(grid.GetText(1, 2), "1");
  EXPECT_FALSE(grid.setActiveCell(1, 3));  // below the last title
  EXPECT_EQ(grid.ActiveRow(), 2);
  EXPECT_TRUE(grid.Lock(1, 1));

  ASSERT_EQ(picker().checkedTitles().size(), 1u);
  EXPECT_EQ(picker().checkedTitles()[0].userId, "power");
  EXPECT_EQ(picker().checkedTitles()[0].ptnNo, Vb::Currency::fromRaw(2 * Vb::Currency::Scale));
  EXPECT_EQ(picker().checkedTitles()[0].ptnNm, "高額売上（条件いろいろ）");
  ASSERT_TRUE(grid.setActiveCell(1, 2));
  picker().spdTITLE_DblClick(1, 2);
  EXPECT_FALSE(picker().anyChecked());

  picker().SubChkAll(1);
  EXPECT_EQ(picker().checkedTitles().size(), 2u);
  EXPECT_EQ(grid.GetText(1, 3), "0");  // the empty row below the titles stays unchecked
  picker().SubChkAll(0);
  EXPECT_FALSE(picker().anyChecked());
}

TEST_P(TitlePickerTest, AFailedListingKeepsTheGridAndItsCount) {
  ASSERT_TRUE(picker().FncdspUid());
  demo.values.DBMode = 2;  // a kind the programs cannot read: no result set
  choose("admin");
  EXPECT_EQ(demo.messages.texts(), QStringList({"データベースの接続に失敗しました。"}));
  EXPECT_EQ(picker().titleCount(), 2);
  EXPECT_EQ(picker().spdTITLE->GetText(2, 1), "power");
}

TEST_P(TitlePickerTest, AUserListThatFailsIsReportedUnderTheFormsName) {
  demo.values.DataBase = {};
  EXPECT_FALSE(picker().FncdspUid());
  EXPECT_EQ(picker().cmbUserID->count(), 1);
  ASSERT_FALSE(demo.events.texts().isEmpty());
  EXPECT_TRUE(demo.events.texts().last().contains("frmExp FncdspUid"));
}

class UnknownUserPickerTest : public TitlePickerTest {
 protected:
  UnknownUserPickerTest() : TitlePickerTest(QStringLiteral("nobody")) {}
};

TEST_P(UnknownUserPickerTest, ChoosesNothingAndListsNothing) {
  ASSERT_TRUE(picker().FncdspUid());
  EXPECT_EQ(picker().cmbUserID->currentIndex(), -1);
  EXPECT_EQ(picker().titleCount(), 0);
  EXPECT_EQ(picker().spdTITLE->MaxRows(), TitlePicker::MinimumRows);
  picker().SubChkAll(1);
  EXPECT_FALSE(picker().anyChecked());
  EXPECT_EQ(picker().spdTITLE->GetText(1, 1), "0");
}

INSTANTIATE_TEST_SUITE_P(Dialects, TitlePickerTest, ::testing::Values(Db::Dialect::Oracle, Db::Dialect::SqlServer),
                         transferDialectName);
INSTANTIATE_TEST_SUITE_P(Dialects, UnknownUserPickerTest,
                         ::testing::Values(Db::Dialect::Oracle, Db::Dialect::SqlServer), transferDialectName);

}  // namespace
