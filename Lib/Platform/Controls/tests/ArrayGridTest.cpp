/*
 * Drives an ArrayGrid over 30 array rows, with a name column and a column whose codes map to
 * captions. The tests check captions against stored codes, bookmark and row arithmetic while
 * scrolling, an edit held back until Update, and key and double-click signals.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QSignalSpy>
#include <QTest>

#include "Platform/Controls/ArrayGrid.h"
#include "Platform/Controls/VbKeys.h"

namespace ArrayGridTest {

using namespace Controls;

class ArrayGridTest : public testing::Test {
 protected:
  void SetUp() override {
    // Each value item pairs a stored code with the caption shown for it.
    const QList<ValueItem> levels{{"0", "なし"}, {"1", "読み取り"}, {"2", "変更"}};
    grid.setColumns({ArrayColumn{0, "名称", 20, {}, false, Qt::AlignLeft | Qt::AlignVCenter},
                     ArrayColumn{1, "Administrator", 10, levels, true, Qt::AlignLeft | Qt::AlignVCenter}});
    grid.array().ReDim(30, 6);
    for (int r = 1; r <= 30; ++r) {
      grid.array().setValue(r, 0, QStringLiteral("機能%1").arg(r));
      // r % 3 stores "1" in row 1, "2" in row 2 and "0" in row 3, which the tests below read back
      // as captions.
      grid.array().setValue(r, 1, QString::number(r % 3));
    }
    grid.resize(400, 200);
    grid.show();
    // Geometry is real only after exposure, which scrolling and visualRect depend on.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&grid));
    grid.ReBind();
  }
  // Array rows start at 1 and model rows at 0.
  QModelIndex at(int arrayRow, int column) { return grid.model()->index(arrayRow - 1, column); }
  ArrayGrid grid;
};

TEST_F(ArrayGridTest, ValueItemsShowTheirCaptions) {
  EXPECT_EQ(at(1, 1).data().toString(), QStringLiteral("読み取り"));
  EXPECT_EQ(at(3, 1).data().toString(), QStringLiteral("なし"));
  EXPECT_EQ(at(3, 1).data(Qt::EditRole).toString(), QStringLiteral("0"));
  EXPECT_EQ(grid.model()->headerData(1, Qt::Horizontal, Qt::DisplayRole).toString(), QStringLiteral("Administrator"));
}

TEST_F(ArrayGridTest, BookmarkIsTheArrayRowAndRowCountsFromTheFirstShownRow) {
  EXPECT_EQ(grid.Bookmark(), 1);
  EXPECT_EQ(grid.Row(), 0);
  // Row 25 lies below the 200-pixel view, so selecting it scrolls the grid and Row becomes
  // relative to FirstRow.
  ASSERT_TRUE(grid.setBookmark(25));
  EXPECT_EQ(grid.Bookmark(), 25);
  EXPECT_GT(grid.FirstRow(), 1) << "the grid scrolled";
  EXPECT_EQ(grid.Row(), 25 - grid.FirstRow());
  grid.setRow(0);
  EXPECT_EQ(grid.Bookmark(), grid.FirstRow());
  EXPECT_FALSE(grid.setBookmark(31));
  EXPECT_FALSE(grid.array().setValue(31, 0, QStringLiteral("x"))) << "outside the array";
  EXPECT_TRUE(grid.array().Value(0, 0).isNull());
}

TEST_F(ArrayGridTest, AValueItemCellIsEditedByCaptionAndAPendingEditIsWrittenByUpdate) {
  grid.setBookmark(2);
  grid.setCurrentIndex(at(2, 1));
  grid.edit(at(2, 1));
  auto* combo = grid.findChild<QComboBox*>();
  ASSERT_NE(combo, nullptr);
  combo->setCurrentIndex(combo->findText(QStringLiteral("なし")));
  // Picking a caption in the combo leaves the array unchanged until Update writes the pending
  // code.
  EXPECT_EQ(grid.array().Value(2, 1).toString(), QStringLiteral("2")) << "still pending";
  grid.Update();
  EXPECT_EQ(grid.array().Value(2, 1).toString(), QStringLiteral("0"));
}

TEST_F(ArrayGridTest, KeysAndDoubleClicksReachTheScreen) {
  QSignalSpy doubles(&grid, &ArrayGrid::DblClick);
  QObject::connect(&grid, &ArrayGrid::KeyPress, [](int& ascii) {
    // Clearing the code consumes Return, so the bookmark stays on row 3 after the key click.
    if (ascii == VbKeyReturn) ascii = 0;
  });
  QTest::mouseDClick(grid.viewport(), Qt::LeftButton, {}, grid.visualRect(at(3, 0)).center());
  EXPECT_EQ(doubles.size(), 1);
  EXPECT_EQ(grid.Bookmark(), 3);
  QTest::keyClick(&grid, Qt::Key_Return);
  EXPECT_EQ(grid.Bookmark(), 3);
}

}  // namespace ArrayGridTest
