#include "ModSprFunc/modSprFunc.h"

#include "Platform/Controls/SpreadGrid.h"
#include "Platform/Vb/VbError.h"

#include <gtest/gtest.h>

namespace {

struct ThreeColumns : ::testing::Test {
  ThreeColumns() {
    grid.setMaxCols(3);
    grid.setMaxRows(2);
  }
  Controls::SpreadGrid grid;
};

}  // namespace

TEST_F(ThreeColumns, HideAndShowAColumnAndMakeItCurrent) {
  for (int col : {3, 0}) {
    modSprFunc::psSetColHidden(grid, col);
    EXPECT_TRUE(grid.ColHidden(col)) << col;
    EXPECT_EQ(grid.Col(), col);
    grid.setCol(1);
    modSprFunc::psSetColShown(grid, col);
    EXPECT_FALSE(grid.ColHidden(col)) << col;
    EXPECT_EQ(grid.Col(), col);
  }
  EXPECT_FALSE(grid.ColHidden(1));
  EXPECT_FALSE(grid.ColHidden(2));
}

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
