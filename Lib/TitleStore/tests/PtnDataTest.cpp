/*
 * Checks the title model on its own: a fresh model holds no rows and marks each of its ten break
 * levels unused with -1, a copy shares nothing with its source, clearing a table hides the rows
 * appended before, and tables and indexes throw Vb::VbError outside their bounds.
 */
#include "TitleStore/PtnData.h"

#include <gtest/gtest.h>

namespace {

// The order and from-table number both carry n, so rows stay distinguishable after copying and
// clearing.
JoinRec numberedJoin(int n) {
  JoinRec rec;
  rec.lngOdr = n;
  rec.strFTblNo = QString::number(n);
  return rec;
}

TEST(PtnData, StartsEmptyWithBreakLevelsUnused) {
  const PtnData ptn;
  EXPECT_EQ(ptn.JoinCnt() + ptn.SelFldCnt() + ptn.VSumCnt() + ptn.CndCnt(), 0);
  for (int k = 1; k <= 10; ++k) {
    EXPECT_EQ(ptn.BrkFldNo(k), -1);
    EXPECT_EQ(ptn.BrkSpcLine(k), 0);
  }
  EXPECT_EQ(ptn.PtnHdr.lngPtnNo, 0);
  EXPECT_TRUE(ptn.PrnSet.strTitleNm.isEmpty());
}

TEST(PtnData, ACopyIsIndependent) {
  PtnData first;
  first.JoinTbl.append(numberedJoin(1));
  first.PrnSet.strHeadC = QStringLiteral("見出し");
  PtnData second = first;
  second.JoinTbl(1).strFTblNo = QStringLiteral("changed");
  second.PrnSet.strHeadC.clear();
  second.BrkFldNo(3) = 7;
  EXPECT_EQ(first.JoinTbl(1).strFTblNo, "1");
  EXPECT_EQ(first.PrnSet.strHeadC, "見出し");
  EXPECT_EQ(first.BrkFldNo(3), -1);
  EXPECT_NE(first, second);
}

TEST(PtnData, ANewTitleHidesTheRowsOfTheLast) {
  PtnData ptn;
  for (int i = 1; i <= 40; ++i) ptn.JoinTbl.append(numberedJoin(i));
  // Forty rows, a clear, then three: the count is 3 and row 4 throws, though a row 4 was stored
  // before.
  ptn.JoinTbl.clear();
  for (int i = 1; i <= 3; ++i) ptn.JoinTbl.append(numberedJoin(i));
  EXPECT_EQ(ptn.JoinCnt(), 3);
  EXPECT_THROW(ptn.JoinTbl(4), Vb::VbError);
}

TEST(PtnData, TablesHoldAtMost500Rows) {
  RecTable<CndRec> table;
  for (int i = 0; i < 500; ++i) table.append(CndRec());
  try {
    // The 501st append must throw; reaching FAIL means it did not, and the count stays 500.
    table.append(CndRec());
    FAIL();
  } catch (const Vb::VbError& e) {
    EXPECT_EQ(e.number(), Vb::ErrSubscript);
  }
  EXPECT_EQ(table.count(), 500);
}

TEST(PtnData, IndexesOutsideTheBoundsAreErrors) {
  PtnData ptn;
  EXPECT_THROW(ptn.BrkFldNo(0), Vb::VbError);
  EXPECT_THROW(ptn.BrkSpcLine(11), Vb::VbError);
  EXPECT_THROW(ptn.SelFldTbl(1), Vb::VbError);
  SelFldRec field;
  EXPECT_THROW(field.intVsumNo(11), Vb::VbError);
}

}  // namespace
