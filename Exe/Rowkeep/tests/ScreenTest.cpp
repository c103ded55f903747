/*
 * Tests the table list and the data list through RowkeepScreens, which opens them and switches
 * between them, once per dialect. Each test opens the program as a user through the fixture,
 * either at the table list or directly at a table's data list. It then drives the screens through
 * handler calls, grid events and typed keys, checking rows, captions, key states, the effects of
 * security, messages and the database contents.
 */
#include "Hotrow2/uscHotrow2.h"
#include "Platform/Controls/DateInput.h"
#include "Platform/Controls/SpreadGrid.h"
#include "Platform/Controls/TextInput.h"
#include "Platform/Controls/VbKeys.h"
#include "Platform/Vb/VbConvert.h"
#include "Rowkeep/RowkeepMessages.h"
#include "Rowkeep/RowkeepScreens.h"
#include "Rowkeep/frmDatList.h"
#include "Rowkeep/frmTblList.h"
#include "Rowkeep/tests/RowkeepFixture.h"
#include "TestSupport/ResultRows.h"
#include "TestSupport/TypedKeys.h"

#include <gtest/gtest.h>

#include <QDate>
#include <QLabel>

#include <functional>
#include <utility>

namespace {

using Db::Dialect;

// Reads data rows only; row 0 is the header.
QStringList column(Controls::SpreadGrid& grid, int col) {
  QStringList texts;
  for (int row = 1; row <= grid.MaxRows(); ++row) texts.append(grid.GetText(col, row));
  return texts;
}

QString customerTable(Dialect dialect) {
  // On SQL Server the table is named with its database and schema.
  return dialect == Dialect::Oracle ? QStringLiteral("CUSTOMER_MST") : QStringLiteral("ROMODB.dbo.CUSTOMER_MST");
}

class Screens : public testing::TestWithParam<Dialect> {
 protected:
  // Starts at the table list, or with table at its data list.
  void start(const QString& user, const QString& password, const QString& table = {}) {
    // The program must be started before any screen is shown, because the screens read what the
    // start put into values.
    fixture.open(values, GetParam(), user, password, table);
    if (table.isEmpty()) {
      screens.showTableList();
    } else {
      screens.openDataList();
    }
  }

  RowkeepFixture fixture;
  RowkeepValues values;
  // Declared after values, so it is constructed over an already-built values object.
  RowkeepScreens screens{values};
};

TEST_P(Screens, TableListShowsTheMaintainedTablesAndFollowsTheRow) {
  start(QStringLiteral("admin"), QStringLiteral("admin123"));
  frmTblList& list = *screens.tableList();
  ASSERT_TRUE(list.isVisible());
  EXPECT_EQ(list.windowTitle(), QStringLiteral("テーブル一覧"));
  EXPECT_EQ(column(*list.vaSpread, 2),
            (QStringList{QStringLiteral("顧客マスタ"), QStringLiteral("商品マスタ"), QStringLiteral("売上明細"),
                         QStringLiteral("担当者マスタ")}));
  // The first row is selected on opening, which sets the current table to number 001.
  EXPECT_EQ(values.CurTblInfo.F_NO, QStringLiteral("001"));
  EXPECT_EQ(list.uscHotrow->keyCaption(1), QStringLiteral("F1:確定"));
  EXPECT_EQ(list.uscHotrow->keyCaption(8), QStringLiteral("F8:CSV"));
  EXPECT_TRUE(list.uscHotrow->keyEnabled(10));
  keepPicture(&list, QStringLiteral("rowkeep_table_list.png"));

  // The persons' table allows neither CSV nor print.
  list.vaSpread_Click(2, 4);
  EXPECT_EQ(values.CurTblInfo.F_NMME, QStringLiteral("担当者マスタ"));
  for (int key : {8, 9, 10}) {
    EXPECT_FALSE(list.uscHotrow->keyEnabled(key));
    EXPECT_TRUE(list.uscHotrow->keyCaption(key).isEmpty());
  }
  // F3 is consumed (zeroed) without raising a message.
  int f3 = Controls::VbKeyF1 + 2;
  list.Form_KeyDown(f3, 0);
  EXPECT_EQ(f3, 0);
  EXPECT_TRUE(fixture.messages.texts().isEmpty());

  // Header double-clicks sort ascending, descending, ascending.
  list.vaSpread_DblClick(2, 0);
  list.vaSpread_DblClick(2, 0);
  EXPECT_EQ(list.mintSortOrder, 2);
  EXPECT_EQ(list.vaSpread->GetText(2, 1), QStringLiteral("顧客マスタ"));
}

TEST_P(Screens, TableListLimitsItsRowsToMaxLine) {
  // Opening without start lets MaxLine be lowered before the table list is built.
  fixture.open(values, GetParam());
  values.MaxLine = 3;
  screens.showTableList();
  EXPECT_EQ(screens.tableList()->vaSpread->MaxRows(), 3);
  EXPECT_EQ(fixture.messages.texts(), QStringList{text(RowkeepMessages::TooManyRows)});
}

TEST_P(Screens, DataListShowsFormattedRowsAndReturnsToTheTableList) {
  start(QStringLiteral("admin"), QStringLiteral("admin123"));
  // F1 opens the first row, the customers, and hides the table list.
  screens.tableList()->lsKeyF1();
  frmDatList* list = screens.dataList();
  ASSERT_NE(list, nullptr);
  ASSERT_TRUE(list->isVisible());
  EXPECT_FALSE(screens.tableList()->isVisible());
  EXPECT_EQ(list->windowTitle(), QStringLiteral("顧客マスタ"));
  ASSERT_EQ(list->vaSpread->MaxRows(), 8);
  EXPECT_EQ(list->vaSpread->GetText(2, 0), QStringLiteral("顧客コード"));
  EXPECT_EQ(list->vaSpread->GetText(2, 2), QStringLiteral("C00002"));
  EXPECT_EQ(list->vaSpread->GetText(3, 2), QStringLiteral("Tom's ベーカリー"));
  // Dates show with their time; row 8 leaves this column blank.
  EXPECT_EQ(list->vaSpread->GetText(9, 1), QStringLiteral("2019/04/01 00:00:00"));
  EXPECT_EQ(list->vaSpread->GetText(9, 8), QString());
  EXPECT_EQ(list->uscHotrow->keyCaption(12), QStringLiteral("F12:戻る"));
  EXPECT_EQ(list->vaSpread->ActiveRow(), 1);
  keepPicture(list, QStringLiteral("rowkeep_data_list.png"));

  // F12 hides the data list and shows the table list again.
  list->lsKeyF12();
  EXPECT_TRUE(screens.tableList()->isVisible());
}

TEST_P(Screens, FieldAndTableSecurityDecideWhatAUserSees) {
  // suzuki has pattern 0: reading the customers ("1222"), not their credit limit ("0122").
  start(QStringLiteral("suzuki"), QStringLiteral("suzuki01"), customerTable(GetParam()));
  frmDatList* list = screens.dataList();
  ASSERT_NE(list, nullptr);
  ASSERT_TRUE(list->isVisible());
  // The credit column is hidden and also left empty, so its values are not merely out of sight.
  EXPECT_TRUE(list->vaSpread->ColHidden(8));
  EXPECT_TRUE(column(*list->vaSpread, 8).join(QString()).isEmpty());
  EXPECT_FALSE(list->uscHotrow->keyEnabled(7));
  // Opened directly with a table, F12 reads 終了, whereas the same key read 戻る when the list was
  // reached from the table list.
  EXPECT_EQ(list->uscHotrow->keyCaption(12), QStringLiteral("F12:終了"));
  // A refused command stays refused in its handler, whatever the key says.
  list->uscHotrow->setKeyEnabled(7, true);
  list->lsKeyF7();
  // Not even asked.
  EXPECT_TRUE(fixture.messages.texts().isEmpty());
  // No row was removed.
  EXPECT_EQ(list->vaSpread->MaxRows(), 8);
}

TEST_P(Screens, TableWithoutReadRightDoesNotOpen) {
  fixture.open(values, GetParam(), QStringLiteral("suzuki"), QStringLiteral("suzuki01"));
  screens.showTableList();
  screens.tableList()->vaSpread_Click(2, 3);
  EXPECT_EQ(values.CurTblInfo.F_NMME, QStringLiteral("売上明細"));
  // Without read rights F1 only warns, and the table list stays open.
  screens.tableList()->lsKeyF1();
  EXPECT_EQ(fixture.messages.texts(), QStringList{text(RowkeepMessages::NoReadRight)});
  EXPECT_TRUE(screens.tableList()->isVisible());
}

TEST_P(Screens, SearchFieldNarrowsTheListAndDeleteRemovesTheActiveRow) {
  start(QStringLiteral("admin"), QStringLiteral("admin123"));
  screens.tableList()->vaSpread_Click(2, 3);
  screens.tableList()->lsKeyF1();
  frmDatList* list = screens.dataList();
  ASSERT_NE(list, nullptr);
  ASSERT_TRUE(list->isVisible());
  EXPECT_EQ(list->lblSch->text(), QStringLiteral("売上日"));
  EXPECT_TRUE(list->imDateFrom->isVisible());
  EXPECT_TRUE(list->lblChilda->isVisible());
  EXPECT_FALSE(list->imTxtFrom->isVisible());
  // The tilde label sits directly right of the From date.
  EXPECT_EQ(list->lblChilda->x(), list->imDateFrom->x() + list->imDateFrom->width());

  list->imDateFrom->setValue(QDate(2024, 6, 1));
  list->imDateTo->setValue(QDate(2024, 6, 10));
  list->lsKeyF2();
  // The expected numbers are read straight from the database file, comparing the first ten
  // characters of the date.
  const QList<QVariantList> expected = sqliteRows(
      fixture.databasePath(GetParam()),
      QStringLiteral("select SALES_NO from SALES_TBL where substr(SALES_DATE, 1, 10) between '2024-06-01' and "
                     "'2024-06-10' order by SALES_NO"));
  ASSERT_FALSE(expected.isEmpty());
  ASSERT_EQ(list->vaSpread->MaxRows(), expected.size());
  EXPECT_EQ(list->vaSpread->GetText(2, 1), Vb::cStr(expected.first().first()));
  keepPicture(list, QStringLiteral("rowkeep_search_field.png"));

  const QString first = list->vaSpread->GetText(2, 1);
  // The answer is queued before F7 so that the delete confirmation gets Yes; the row leaves both
  // the grid and the table.
  fixture.messages.queueAnswer(Ui::Yes);
  list->lsKeyF7();
  EXPECT_EQ(fixture.messages.texts(), QStringList{text(RowkeepMessages::AskDelete)});
  EXPECT_EQ(fixture.messages.lastMessage().defaultButton, Ui::DefaultButton::Second);
  EXPECT_EQ(list->vaSpread->MaxRows(), expected.size() - 1);
  EXPECT_TRUE(sqliteRows(fixture.databasePath(GetParam()),
                         QStringLiteral("select 1 from SALES_TBL where SALES_NO = ") + first)
                  .isEmpty());

  // F11 of the bar clears the search input that was left last.
  list->searchInput_LostFocus(frmDatList::DateTo);
  list->uscHotrow_KeyClick(11);
  EXPECT_TRUE(list->imDateTo->Value().isNull());
  EXPECT_FALSE(list->imDateFrom->Value().isNull());
}

TEST_P(Screens, PartialMatchSearchFieldIsOneTextBox) {
  start(QStringLiteral("admin"), QStringLiteral("admin123"), customerTable(GetParam()));
  frmDatList* list = screens.dataList();
  ASSERT_NE(list, nullptr);
  EXPECT_EQ(list->lblSch->text(), QStringLiteral("顧客名"));
  EXPECT_TRUE(list->imTxtFrom->isVisible());
  EXPECT_FALSE(list->imTxtTo->isVisible());
  EXPECT_FALSE(list->lblChilda->isVisible());
  // A partial-match field is one text box of up to forty characters.
  EXPECT_EQ(list->imTxtFrom->MaxLength(), 40);
  list->imTxtFrom->setText(QStringLiteral("ゼロ件"));
  list->lsKeyF2();
  EXPECT_EQ(fixture.messages.texts(), QStringList{text(RowkeepMessages::NoData)});
  EXPECT_EQ(list->vaSpread->MaxRows(), 0);
  int enter = Controls::VbKeyReturn;
  // Enter in the search input is consumed and zeroed.
  list->searchInput_KeyPress(frmDatList::TxtFrom, enter);
  EXPECT_EQ(enter, 0);
}

TEST_P(Screens, EscapeLeavesTheListsOpen) {
  start(QStringLiteral("admin"), QStringLiteral("admin123"));
  frmTblList& tables = *screens.tableList();
  TypedKeys::focusInto(*tables.vaSpread);
  // Escape closes neither list, and text typed into the search input survives it.
  TypedKeys::pressKey(Qt::Key_Escape);
  EXPECT_TRUE(tables.isVisible());

  tables.vaSpread_Click(2, 1);
  tables.lsKeyF1();
  frmDatList* list = screens.dataList();
  ASSERT_NE(list, nullptr);
  ASSERT_EQ(list->lblSch->text(), QStringLiteral("顧客名"));
  TypedKeys::focusInto(*list->imTxtFrom->editor());
  TypedKeys::typeKeys(QStringLiteral("abc"));
  TypedKeys::pressKey(Qt::Key_Escape);
  EXPECT_TRUE(list->isVisible());
  EXPECT_EQ(screens.dataList(), list);
  EXPECT_EQ(list->imTxtFrom->Text(), QStringLiteral("abc"));
  EXPECT_FALSE(tables.isVisible());
  EXPECT_TRUE(fixture.messages.texts().isEmpty());
}

TEST_P(Screens, RowCommandsOnAnEmptyListDoNothing) {
  start(QStringLiteral("admin"), QStringLiteral("admin123"), customerTable(GetParam()));
  frmDatList* list = screens.dataList();
  ASSERT_NE(list, nullptr);
  list->imTxtFrom->setText(QStringLiteral("ゼロ件"));
  list->lsKeyF2();
  ASSERT_EQ(list->vaSpread->MaxRows(), 0);
  fixture.messages.clear();
  // Each command runs against the same empty list and must raise no message, open no row form and
  // leave the list visible.
  const std::pair<const char*, std::function<void()>> commands[] = {
      {"F4 view", [list] { list->uscHotrow_KeyClick(4); }},
      {"F6 change", [list] { list->uscHotrow_KeyClick(6); }},
      {"F7 delete", [list] { list->uscHotrow_KeyClick(7); }},
      {"Enter in the list",
       [list] {
         int enter = Controls::VbKeyReturn;
         list->vaSpread_KeyPress(enter);
       }},
  };
  for (const auto& [name, command] : commands) {
    command();
    EXPECT_TRUE(fixture.messages.texts().isEmpty()) << name;
    EXPECT_EQ(list->rowForm(), nullptr) << name;
    EXPECT_TRUE(list->isVisible()) << name;
  }
}

// The suffixes come from dialectName.
INSTANTIATE_TEST_SUITE_P(BothDialects, Screens, testing::Values(Dialect::Oracle, Dialect::SqlServer), dialectName);

}  // namespace
