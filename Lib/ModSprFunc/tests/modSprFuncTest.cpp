/*
 * Tests for the modSprFunc helpers against a real SpreadGrid. Each fixture sizes a grid, and
 * CellKinds also sets column cell types. The tests then call the helpers by row and column and
 * check the grid's current cell, its texts, its hidden columns and the VbError raised for a cell
 * outside the grid. GetText takes the column first, then the row.
 */
#include "ModSprFunc/modSprFunc.h"

#include "Platform/Controls/SpreadGrid.h"
#include "Platform/Vb/VbError.h"

#include <gtest/gtest.h>

namespace {

// Three columns plus the header column 0, so valid columns run 0 to 3.
struct ThreeColumns : ::testing::Test {
  ThreeColumns() {
    grid.setMaxCols(3);
    grid.setMaxRows(2);
  }
  Controls::SpreadGrid grid;
};

TEST_F(ThreeColumns, HideAndShowAColumnAndMakeItCurrent) {
  // Both the last column and the header column are tried. The current column is moved to 1 between
  // the two calls, so the second check proves that psSetColShown makes the column current again.
  for (int col : {3, 0}) {
    modSprFunc::psSetColHidden(grid, col);
    EXPECT_TRUE(grid.ColHidden(col)) << col;
    EXPECT_EQ(grid.Col(), col);
    grid.setCol(1);
    modSprFunc::psSetColShown(grid, col);
    EXPECT_FALSE(grid.ColHidden(col)) << col;
    EXPECT_EQ(grid.Col(), col);
  }
  // Hiding and showing columns 3 and 0 leaves the other columns visible.
  EXPECT_FALSE(grid.ColHidden(1));
  EXPECT_FALSE(grid.ColHidden(2));
}

// -1 and 4 lie just outside 0 to 3. The current column is set to 2 first so the test can show that
// a failed call leaves it alone.
TEST_F(ThreeColumns, AColumnOutsideTheGridIsAnError) {
  for (int col : {-1, 4}) {
    grid.setCol(2);
    try {
      modSprFunc::psSetColHidden(grid, col);
      ADD_FAILURE() << col;
    } catch (const Vb::VbError& e) {
      EXPECT_EQ(e.number(), Vb::ErrInvalidCall);
    }
    EXPECT_THROW(modSprFunc::psSetColShown(grid, col), Vb::VbError);
    EXPECT_EQ(grid.Col(), 2);
  }
}

// A text, a check box, a combo and a button column.
struct CellKinds : ::testing::Test {
  // Column 1 keeps the default text type. The combo entries are separated by tabs, giving three
  // entries with indexes 0 to 2.
  CellKinds() {
    grid.setMaxCols(4);
    grid.setMaxRows(3);
    grid.setCellType(2, -1, Controls::SpreadCellType::checkBox());
    grid.setCellType(3, -1, Controls::SpreadCellType::comboBox(QStringLiteral("なし\tコンボ\t検索画面")));
    grid.setCellType(4, -1, Controls::SpreadCellType::button(QStringLiteral("…")));
  }
  Controls::SpreadGrid grid;
};

// In a text cell the combo index reads -1, and setting an index is ignored, so the text "2" stays.
TEST_F(CellKinds, ComboIndexOnlyOnComboCells) {
  modSprFunc::psSprSetText(grid, 1, 1, QStringLiteral("2"));
  EXPECT_EQ(modSprFunc::pfSprGetComboIndex(grid, 1, 1), -1);
  modSprFunc::psSprSetComboIndex(grid, 1, 1, 1);
  EXPECT_EQ(grid.GetText(1, 1), QStringLiteral("2"));

  // A fresh combo cell reports -1. Index 2 chooses the third entry, and the cell at row 2, column
  // 3 stays current afterwards.
  EXPECT_EQ(modSprFunc::pfSprGetComboIndex(grid, 2, 3), -1);
  modSprFunc::psSprSetComboIndex(grid, 2, 3, 2);
  EXPECT_EQ(modSprFunc::pfSprGetComboIndex(grid, 2, 3), 2);
  EXPECT_EQ(grid.GetText(3, 2), QStringLiteral("検索画面"));
  EXPECT_EQ(grid.Row(), 2);
  EXPECT_EQ(grid.Col(), 3);
}

// An empty check box reads 0, and after writing 1 it reads 1. Empty writes the empty text, which
// also reads 0. "abc" raises a type mismatch.
TEST_F(CellKinds, IntegersOfCheckBoxesAndTexts) {
  EXPECT_EQ(modSprFunc::pfSprGetInt(grid, 1, 2), 0);
  modSprFunc::psSprSetText(grid, 1, 2, 1);
  EXPECT_EQ(modSprFunc::pfSprGetInt(grid, 1, 2), 1);
  modSprFunc::psSprSetText(grid, 1, 1, QVariant());
  EXPECT_EQ(modSprFunc::pfSprGetInt(grid, 1, 1), 0);
  modSprFunc::psSprSetText(grid, 1, 1, QStringLiteral("abc"));
  try {
    modSprFunc::pfSprGetInt(grid, 1, 1);
    ADD_FAILURE();
  } catch (const Vb::VbError& e) {
    EXPECT_EQ(e.number(), Vb::ErrTypeMismatch);
  }
}

// A row or column of -1 keeps the current one, so the reads and writes here land on row 2. A null
// QString variant empties the cell. The header cell's CRLF comes back as a bare LF.
TEST_F(CellKinds, TextsKeepTheCurrentCellForMinusOneAndNullEmptiesTheCell) {
  modSprFunc::psSprSetText(grid, 2, 1, 12.5);
  EXPECT_EQ(modSprFunc::pfSprGetText(grid, -1, -1), QStringLiteral("12.5"));
  modSprFunc::psSprSetText(grid, -1, 1, QVariant(QMetaType(QMetaType::QString)));
  EXPECT_EQ(grid.GetText(1, 2), QString());
  modSprFunc::psSprSetText(grid, 3, 4, QStringLiteral("選択"));
  EXPECT_EQ(modSprFunc::pfSprGetText(grid, 3, 4), QStringLiteral("選択"));
  modSprFunc::psSprSetText(grid, 0, 3, QStringLiteral("マスタ\r\n参照区分"));
  EXPECT_EQ(modSprFunc::pfSprGetText(grid, 0, 3), QStringLiteral("マスタ\n参照区分"));
}

// Inserting at row 1 pushes "a" and "b" down to rows 2 and 3 and leaves row 1 empty. Row 4 is
// beyond MaxRows 3 and column 5 beyond MaxCols 4, so both throw.
TEST_F(CellKinds, ActiveCellInsertedRowAndCellsOutsideTheGrid) {
  modSprFunc::psSprSetText(grid, 1, 1, QStringLiteral("a"));
  modSprFunc::psSprSetText(grid, 2, 1, QStringLiteral("b"));
  modSprFunc::psSprInsertRow(grid, 1);
  EXPECT_EQ(grid.GetText(1, 1), QString());
  EXPECT_EQ(grid.GetText(1, 2), QStringLiteral("a"));
  EXPECT_EQ(grid.GetText(1, 3), QStringLiteral("b"));
  modSprFunc::psSprGotoCell(grid, 3, 3);
  modSprFunc::psSprActiveCell(grid, 3, 3);
  EXPECT_EQ(grid.ActiveRow(), 3);
  EXPECT_EQ(grid.ActiveCol(), 3);
  EXPECT_THROW(modSprFunc::pfSprGetText(grid, 4, 1), Vb::VbError);
  EXPECT_THROW(modSprFunc::psSprActiveCell(grid, 1, 5), Vb::VbError);
}

}  // namespace
