/*
 * Checks SpreadGrid's storage and layout without showing it. Cells are 1-based (col, row); column
 * or row 0 addresses a header, and -1 addresses a whole column or row. The tests cover reads and
 * writes outside the grid and the cell kinds (combo, check box, number, static) with how values
 * and texts convert between them. They also cover row inserts, deletes, swaps, sorts and clears,
 * sizes and locks, header captions breaking between words, and where an underscore is painted. The
 * fixture is a 5x4 grid; column() returns one column's texts from top to bottom.
 */
#include <gtest/gtest.h>

#include <QHeaderView>
#include <QStyle>
#include <QImage>
#include <QTableWidget>

#include <vector>

#include "Platform/Controls/Fonts.h"
#include "Platform/Controls/SpreadGrid.h"
#include "Platform/Controls/SpreadHeader.h"

namespace SpreadGridTest {

using namespace Controls;

class SpreadGridTest : public testing::Test {
 protected:
  void SetUp() override {
    grid.setMaxCols(5);
    grid.setMaxRows(4);
  }
  QStringList column(int col) {
    QStringList texts;
    for (int r = 1; r <= grid.MaxRows(); ++r) texts << grid.GetText(col, r);
    return texts;
  }
  SpreadGrid grid;
};

TEST_F(SpreadGridTest, ReadsOutsideTheGridGiveEmptyAndWritesThereAreIgnored) {
  // Row 5 is past MaxRows and column 6 past MaxCols, so both writes are dropped and the reads give
  // empty. A negative address also reads empty.
  grid.SetText(1, 4, QStringLiteral("last"));
  grid.SetText(1, 5, QStringLiteral("beyond"));
  grid.SetText(6, 1, QStringLiteral("beyond"));
  EXPECT_EQ(grid.GetText(1, 4), QStringLiteral("last"));
  EXPECT_EQ(grid.GetText(1, 5), QString());
  EXPECT_EQ(grid.GetValue(1, 500), QString());
  EXPECT_EQ(grid.GetText(6, 1), QString());
  EXPECT_EQ(grid.GetText(-1, -1), QString());
  // Shrinking and then growing again does not bring back the cut-off row.
  grid.setMaxRows(3);
  grid.setMaxRows(4);
  EXPECT_EQ(grid.GetText(1, 4), QString()) << "rows cut off by a smaller row count are gone";
}

TEST_F(SpreadGridTest, AddressedCellAndHeaders) {
  // setCol and setRow choose the cell that setText and Text address.
  grid.setCol(2);
  grid.setRow(3);
  grid.setText(QStringLiteral("x"));
  EXPECT_EQ(grid.GetText(2, 3), QStringLiteral("x"));
  EXPECT_EQ(grid.Text(), QStringLiteral("x"));
  // A header caption's \r\n is stored as \n; column 0 holds the row headers.
  grid.SetText(2, 0, QStringLiteral("上段\r\n下段"));
  EXPECT_EQ(grid.GetText(2, 0), QStringLiteral("上段\n下段"));
  grid.SetText(0, 1, QStringLiteral("№"));
  EXPECT_EQ(grid.GetText(0, 1), QStringLiteral("№"));
}

TEST_F(SpreadGridTest, ComboNoChoiceIsDistinctFromTheEmptyFirstItem) {
  // The list has three items, the first of them empty. Value -1 means no choice, which is distinct
  // from 0, the empty item. SetText "AND" selects index 1, and an index past the end, such as 7,
  // gives -1.
  grid.setCellType(3, -1, SpreadCellType::comboBox(QStringLiteral("\tAND\tOR ")));
  EXPECT_EQ(grid.GetValue(3, 1), QStringLiteral("-1")) << "a new combo cell has no choice";
  grid.SetValue(3, 1, QStringLiteral("0"));
  EXPECT_EQ(grid.GetValue(3, 1), QStringLiteral("0"));
  EXPECT_EQ(grid.GetText(3, 1), QString());
  grid.SetValue(3, 2, QStringLiteral("2"));
  EXPECT_EQ(grid.GetText(3, 2), QStringLiteral("OR "));
  grid.SetText(3, 3, QStringLiteral("AND"));
  EXPECT_EQ(grid.GetValue(3, 3), QStringLiteral("1"));
  grid.SetValue(3, 3, QStringLiteral("-1"));
  EXPECT_EQ(grid.GetValue(3, 3), QStringLiteral("-1"));
  grid.SetValue(3, 3, QStringLiteral("7"));
  EXPECT_EQ(grid.GetValue(3, 3), QStringLiteral("-1")) << "an index past the list chooses nothing";
}

TEST_F(SpreadGridTest, ColumnTypeReachesRowsAddedLaterAndACellTypeOverridesIt) {
  // The column's type reaches rows 5 and 6 added later. A type set on (2,6) overrides only that
  // cell, so (2,5) stays a check box.
  grid.setCellType(2, -1, SpreadCellType::checkBox());
  grid.setMaxRows(6);
  EXPECT_EQ(grid.GetValue(2, 6), QStringLiteral("0"));
  grid.setCellType(2, 6, SpreadCellType::staticText());
  grid.SetText(2, 6, QStringLiteral("text"));
  EXPECT_EQ(grid.GetText(2, 6), QStringLiteral("text"));
  EXPECT_EQ(grid.cellType(2, 5).kind, SpreadCellType::Kind::CheckBox);
}

TEST_F(SpreadGridTest, ChangingACellsKindKeepsWhatItShowed) {
  // The shown text survives the kind change: "OR " becomes index 2, and 12.345 becomes 12.3 at one
  // decimal.
  grid.SetText(1, 1, QStringLiteral("OR "));
  grid.SetText(1, 2, QStringLiteral("12.345"));
  grid.setCellType(1, 1, SpreadCellType::comboBox(QStringLiteral("\tAND\tOR ")));
  grid.setCellType(1, 2, SpreadCellType::number(0, 100, 1));
  EXPECT_EQ(grid.GetValue(1, 1), QStringLiteral("2"));
  EXPECT_EQ(grid.GetText(1, 2), QStringLiteral("12.3"));
}

TEST_F(SpreadGridTest, NumberCellsKeepPlainValuesAndShowDecimalsAndSeparators) {
  // The true argument adds separators. 1234567.899 rounds to 2 decimals; Text shows the separators
  // and Value stays plain. An integer cell parses "1,234" as 1234 and turns text that is not a
  // number into empty.
  grid.setCellType(1, -1, SpreadCellType::number(-99999999, 99999999, 2, true));
  grid.setCellType(2, -1, SpreadCellType::integer(-99999999, 99999999));
  grid.SetText(1, 1, QStringLiteral("1234567.899"));
  grid.SetText(2, 1, QStringLiteral("1,234"));
  grid.SetText(2, 2, QStringLiteral("not a number"));
  EXPECT_EQ(grid.GetText(1, 1), QStringLiteral("1,234,567.90"));
  EXPECT_EQ(grid.GetValue(1, 1), QStringLiteral("1234567.90"));
  EXPECT_EQ(grid.GetText(2, 1), QStringLiteral("1234"));
  EXPECT_EQ(grid.GetText(2, 2), QString());
}

TEST_F(SpreadGridTest, AGridWithoutRowsHasNoActiveRow) {
  // With no rows there is no active row, while the active column is kept; growing again makes row
  // 1 active.
  EXPECT_EQ(SpreadGrid().ActiveRow(), 0) << "a new grid has no rows";
  ASSERT_TRUE(grid.setActiveCell(2, 3));
  grid.setMaxRows(2);
  EXPECT_EQ(grid.ActiveRow(), 2) << "a cut keeps the active row on the last row";
  grid.setMaxRows(0);
  EXPECT_EQ(grid.ActiveRow(), 0);
  EXPECT_EQ(grid.ActiveCol(), 2);
  grid.setMaxRows(5);
  EXPECT_EQ(grid.ActiveRow(), 1) << "the first row of a filled grid is active";
  EXPECT_EQ(grid.table()->currentRow(), 0);
}

TEST_F(SpreadGridTest, InsertAndDeleteMoveRowsButKeepTheRowCount) {
  for (int r = 1; r <= 4; ++r) grid.SetText(1, r, QString::number(r));
  grid.setBackColor(-1, 2, QColor(0x9A, 0xD8, 0x8D));
  // The inserted blank row pushes the others down and drops "4", since the count stays 4; row 2's
  // colour follows its row to row 3. DeleteRows(1, 2) removes "1" and the blank, and empty rows
  // fill in at the bottom.
  grid.InsertRows(2, 1);
  EXPECT_EQ(column(1), (QStringList{"1", "", "2", "3"}));
  EXPECT_EQ(grid.BackColor(3, 3), QColor(0x9A, 0xD8, 0x8D)) << "the colour moves with its row";
  grid.DeleteRows(1, 2);
  EXPECT_EQ(column(1), (QStringList{"2", "3", "", ""}));
  EXPECT_EQ(grid.MaxRows(), 4);
}

TEST_F(SpreadGridTest, SwapRangeExchangesContentsButNotColours) {
  grid.setCellType(2, -1, SpreadCellType::comboBox(QStringLiteral("\tAND\tOR ")));
  grid.SetText(1, 1, QStringLiteral("a"));
  grid.SetValue(2, 1, QStringLiteral("1"));
  grid.SetText(1, 2, QStringLiteral("b"));
  grid.setBackColor(-1, 1, Qt::green);
  // As the expectations show, the row-1 block of columns 1 to 5 swaps contents with row 2, the
  // list's -1 choice included, while row 1 keeps its green and row 2 its default colour.
  grid.SwapRange(1, 1, 5, 1, 1, 2);
  EXPECT_EQ(grid.GetText(1, 1), QStringLiteral("b"));
  EXPECT_EQ(grid.GetValue(2, 1), QStringLiteral("-1"));
  EXPECT_EQ(grid.GetText(1, 2), QStringLiteral("a"));
  EXPECT_EQ(grid.GetValue(2, 2), QStringLiteral("1"));
  EXPECT_EQ(grid.BackColor(1, 1), QColor(Qt::green));
  EXPECT_EQ(grid.BackColor(1, 2), grid.cellBackColor());
}

TEST_F(SpreadGridTest, SortIsNumericForNumberCellsTextOtherwiseEmptiesLast) {
  grid.setMaxRows(6);
  grid.setCellType(1, -1, SpreadCellType::integer(-999, 999));
  const QStringList numbers{"", "10", "9", "", "100", "-1"};
  for (int r = 1; r <= 6; ++r) {
    grid.SetText(1, r, numbers[r - 1]);
    grid.SetText(2, r, numbers[r - 1]);
    grid.SetText(3, r, QStringLiteral("row%1").arg(r));
  }
  // The integer column sorts numerically, with empties last. The untyped column 2 sorts as text,
  // so descending gives "9" > "100" > "10" > "-1", with empties still last. Column 3 shows that
  // whole rows move and that the two empty rows keep their order (row1, row4).
  grid.SortRows(1, 6, 1, true);
  EXPECT_EQ(column(1), (QStringList{"-1", "9", "10", "100", "", ""}));
  EXPECT_EQ(column(3), (QStringList{"row6", "row3", "row2", "row5", "row1", "row4"})) << "whole rows move";
  grid.SortRows(1, 6, 2, false);
  EXPECT_EQ(column(2), (QStringList{"9", "100", "10", "-1", "", ""})) << "text order, descending";
}

TEST_F(SpreadGridTest, SortOfARowRangeLeavesTheOtherRows) {
  const QStringList names{"新規", "b", "c", "a"};
  for (int r = 1; r <= 4; ++r) grid.SetText(2, r, names[r - 1]);
  // Only rows 2 to 4 are sorted; row 1's "新規" stays first.
  grid.SortRows(2, 4, 2, true);
  EXPECT_EQ(column(2), (QStringList{"新規", "a", "b", "c"}));
}

TEST_F(SpreadGridTest, HiddenColumnsWidthsAndLocks) {
  // A width of 0 counts as hidden, just as setColHidden does. A width of 10 spans more pixels than
  // nine '0' characters, and a hidden column still keeps its value.
  grid.setColHidden(3, true);
  grid.setColWidth(4, 0);
  grid.setColWidth(2, 10);
  EXPECT_TRUE(grid.ColHidden(3));
  EXPECT_TRUE(grid.ColHidden(4));
  EXPECT_FALSE(grid.ColHidden(2));
  EXPECT_DOUBLE_EQ(grid.ColWidth(2), 10);
  EXPECT_GT(grid.table()->columnWidth(1), grid.table()->fontMetrics().horizontalAdvance(QString(9, QLatin1Char('0'))));
  grid.SetText(3, 1, QStringLiteral("hidden value"));
  EXPECT_EQ(grid.GetText(3, 1), QStringLiteral("hidden value"));

  // Locking the whole column and then unlocking (1,2) leaves every other cell in column 1 locked;
  // a cell's own setting overrides its column's.
  grid.setLock(1, -1, true);
  grid.setLock(1, 2, false);
  EXPECT_TRUE(grid.Lock(1, 1));
  EXPECT_FALSE(grid.Lock(1, 2));
  EXPECT_FALSE(grid.Lock(2, 1));
}

TEST_F(SpreadGridTest, RowHeightsInPoints) {
  // -1 sets every row, including rows added later, and 0 sets the header row. Heights are in
  // points, and the 0.5 tolerance allows for rounding to pixels.
  grid.setRowHeight(-1, 10.5);
  grid.setRowHeight(0, 24);
  grid.setMaxRows(6);
  EXPECT_NEAR(grid.RowHeight(6), 10.5, 0.5);
  EXPECT_NEAR(grid.RowHeight(0), 24, 0.5);
}

// A caption on a header two lines high, in a column as wide as some full-width characters: whether its lines keep
// its words whole.
TEST_F(SpreadGridTest, HeaderCaptionsBreakBetweenTheirWords) {
  struct Case {
    const char* caption;
    int fullWidthCharacters;
    bool wordsWhole;
  };
  const Case cases[] = {
      {"担当者コード項目", 5, true},   // 担当者 / コード項目
      {"担当者コード項目", 6, true},   // 担当者コード / 項目
      {"既定値のタイプ", 4, true},     // 既定値の / タイプ
      {"検索条件項目", 3, true},       // one word: it breaks where the line is full
      {"コード担当者項目", 4, false},  // its words need three lines: the two it has break a word
  };
  grid.setFont(Fonts::gothic(9.75));
  // 30.1 points makes the header two lines high.
  grid.setRowHeight(0, 30.1);
  auto* header = dynamic_cast<SpreadHeader*>(grid.findChild<QTableWidget*>()->horizontalHeader());
  ASSERT_NE(header, nullptr);
  // Each width is n full-width advances plus the header margin on both sides, so exactly n
  // full-width characters fit on a line.
  const int margin = header->style()->pixelMetric(QStyle::PM_HeaderMargin, nullptr, header);
  const int fullWidth = header->fontMetrics().horizontalAdvance(QChar(u'項'));
  for (const Case& c : cases) {
    grid.SetText(1, 0, QString::fromUtf8(c.caption));
    header->resizeSection(0, c.fullWidthCharacters * fullWidth + 2 * margin);
    // Every caption must fit in the two lines; only whether its words stay whole differs between
    // cases.
    EXPECT_TRUE(header->captionFits(0)) << c.caption;
    EXPECT_EQ(header->captionWordsWhole(0), c.wordsWhole) << c.caption << " in " << c.fullWidthCharacters;
  }
}

TEST_F(SpreadGridTest, ClearRangeEmptiesCellsButKeepsTheirTypes) {
  grid.setCellType(1, 1, SpreadCellType::checkBox());
  grid.SetText(1, 1, QStringLiteral("1"));
  grid.SetText(2, 1, QStringLiteral("x"));
  grid.ClearRange(1, 1, 2, 1);
  EXPECT_EQ(grid.GetText(1, 1), QStringLiteral("0"));
  EXPECT_EQ(grid.GetText(2, 1), QString());
  EXPECT_EQ(grid.cellType(1, 1).kind, SpreadCellType::Kind::CheckBox);
}

// The rows of a cell where the underscore of PROD_CD inks: where the cell differs from one holding PROD CD.
std::vector<int> underscoreRows(const QImage& picture, const QRect& underscored, const QRect& plain) {
  // The two cells differ only in underscore against space, so a row with any differing pixel is
  // where the underscore inks. The break records each y once.
  std::vector<int> rows;
  for (int y = 0; y < underscored.height(); ++y) {
    for (int x = 0; x < underscored.width(); ++x) {
      if (picture.pixel(underscored.topLeft() + QPoint(x, y)) != picture.pixel(plain.topLeft() + QPoint(x, y))) {
        rows.push_back(y);
        break;
      }
    }
  }
  return rows;
}

// In the fonts and row heights of the screens, an underscore inks inside its cell with the cell's background between
// it and the grid line below, so that PROD_CD does not read "PROD CD".
TEST(SpreadGridText, UnderscoreInksInsideItsCellAboveTheGridLine) {
  struct Case {
    const char* screen;
    double fontPoints;
    double rowPoints;  // 0: the rows follow the font
  };
  const Case cases[] = {
      {"parameter maintenance", 9.75, 11.9},
      {"table maintenance", 9.75, 10.5},
      {"search screen", 11.25, 0},
  };
  for (const Case& c : cases) {
    SpreadGrid grid;
    grid.setFont(Fonts::gothic(c.fontPoints));
    grid.setMaxCols(1);
    grid.setMaxRows(3);
    grid.setColWidth(1, 12);
    // 0 leaves the rows following the font.
    if (c.rowPoints > 0) grid.setRowHeight(-1, c.rowPoints);
    grid.SetText(1, 2, QStringLiteral("PROD_CD"));
    grid.SetText(1, 3, QStringLiteral("PROD CD"));
    grid.resize(300, 200);
    QTableWidget* table = grid.table();
    // grab draws the viewport even though the grid is never shown.
    const QImage picture = table->viewport()->grab().toImage();
    const QRect underscored = table->visualRect(table->model()->index(1, 0));
    const QRect plain = table->visualRect(table->model()->index(2, 0));
    const std::vector<int> rows = underscoreRows(picture, underscored, plain);
    ASSERT_FALSE(rows.empty()) << c.screen << ": the underscore is not drawn";
    // The grid line runs just below the cell's rectangle, whose last row stays the cell's background.
    EXPECT_LE(rows.back(), underscored.height() - 2) << c.screen;
  }
}

}  // namespace SpreadGridTest
