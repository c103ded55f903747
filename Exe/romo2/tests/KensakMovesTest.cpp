// Row moves of the search screen's grids and the results of its totals and display format dialogs written into
// the rows, without widgets.
#include "romo2/title/KensakCodes.h"
#include "romo2/title/KensakExchange.h"
#include "romo2/title/KensakMoves.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace KensakMovesTest {

using namespace Kensak;

// Field rows named A, B, C... with sequences 1, 2, 3..., grouped as the marks say ("1" ticked).
GridRows fields(const QString& grouping, int active) {
  // The row count comes from the length of the marks string: "110" gives rows A, B and C with
  // sequences 1, 2 and 3, where A and B are marked as grouped and C is not.
  GridRows komoku(Komoku::Columns);
  komoku.setMaxRows(static_cast<int>(grouping.size()));
  for (int row = 1; row <= komoku.MaxRows(); ++row) {
    komoku.setCell(Komoku::TblFldNm, row, QString(QChar(u'A' + row - 1)));
    komoku.setCell(Komoku::Seq, row, row);
    komoku.setCell(Komoku::GrpFlg, row, QString(grouping[row - 1]));
  }
  komoku.setActiveRow(active);
  return komoku;
}

// Joins column col of every row into one string, so one-letter names show the row order at a
// glance, as in "ACB".
QString names(const GridRows& rows, int col) {
  QString text;
  for (int row = 1; row <= rows.MaxRows(); ++row) text += rows.cell(col, row);
  return text;
}

QString marks(const GridRows& komoku) {
  QString text;
  // Any mark other than "1", an empty cell included, reads as '0', so cleared marks compare equal
  // to "000".
  for (int row = 1; row <= komoku.MaxRows(); ++row) text += komoku.cell(Komoku::GrpFlg, row) == u"1" ? u'1' : u'0';
  return text;
}

// One Move_Row case: the starting marks, active row and direction ('U' or 'D'), then the expected
// order, marks and active row afterwards, and whether the grouping question was asked at all.
struct FieldMove {
  const char* what;
  const char16_t* grouping;
  int active;
  char16_t direction;
  bool answer;  // the answer to the grouping question, when it is asked
  bool asked;
  const char16_t* order;
  const char16_t* groupingAfter;
  int activeAfter;
};

class FieldMoves : public testing::TestWithParam<FieldMove> {};

TEST_P(FieldMoves, KeepTheGroupedBlockAtTheTop) {
  const FieldMove& c = GetParam();
  GridRows komoku = fields(QString::fromUtf16(c.grouping), c.active);
  bool asked = false;
  // The callback records that Move_Row asked and gives it the case's answer; in the cases where it
  // is not asked, the answer is never read.
  Move_Row(komoku, 0, QChar(c.direction), [&] {
    asked = true;
    return c.answer;
  });
  EXPECT_EQ(asked, c.asked);
  EXPECT_EQ(names(komoku, Komoku::TblFldNm), QString::fromUtf16(c.order));
  EXPECT_EQ(marks(komoku), QString::fromUtf16(c.groupingAfter));
  EXPECT_EQ(komoku.ActiveRow(), c.activeAfter);
  // Every column moves with its row.
  for (int row = 1; row <= komoku.MaxRows(); ++row) {
    // Each row's Seq was set to its letter's position, so after a move it must still match: for
    // "ACB", row 2 holds C with Seq 3.
    EXPECT_EQ(komoku.whole(Komoku::Seq, row), komoku.cell(Komoku::TblFldNm, row)[0].unicode() - u'A' + 1);
  }
}

// For example, with "110" and row C active, moving up with "yes" gives "ACB", clears every mark
// and leaves C active at row 2, while "no" leaves the grid untouched; moves inside the block or at
// the grid's edges never ask. Names use the case index because gtest accepts only letters, digits
// and underscores in them.
INSTANTIATE_TEST_SUITE_P(
    Cases, FieldMoves,
    testing::Values(FieldMove{"row under the block up, yes", u"110", 3, u'U', true, true, u"ACB", u"000", 2},
                    FieldMove{"row under the block up, no", u"110", 3, u'U', false, true, u"ABC", u"110", 3},
                    FieldMove{"last of the block down, yes", u"110", 2, u'D', true, true, u"ACB", u"000", 3},
                    FieldMove{"last of the block down, no", u"110", 2, u'D', false, true, u"ABC", u"110", 2},
                    FieldMove{"inside the block down", u"110", 1, u'D', true, false, u"BAC", u"110", 2},
                    FieldMove{"inside the block up", u"110", 2, u'U', true, false, u"BAC", u"110", 1},
                    FieldMove{"below the block", u"1000", 3, u'D', true, false, u"ABDC", u"1000", 4},
                    FieldMove{"whole grid grouped, last row down", u"111", 3, u'D', true, false, u"ABC", u"111", 3},
                    FieldMove{"first row up", u"000", 1, u'U', true, false, u"ABC", u"000", 1},
                    FieldMove{"last row down", u"000", 3, u'D', true, false, u"ABC", u"000", 3}),
    [](const testing::TestParamInfo<FieldMove>& info) { return "Case" + std::to_string(info.index); });

TEST(ConditionMoves, KeepTheLastRowWithoutConnectiveAndTheLinkToItsItem) {
  // Three conditions A AND B AND C; B tests the calculated item with sequence 7.
  GridRows jyoken(Jyoken::Columns);
  jyoken.setMaxRows(3);
  for (int row = 1; row <= 3; ++row) {
    jyoken.setCell(Jyoken::TblFldNm, row, QString(QChar(u'A' + row - 1)));
    // Every row but the last carries a connective (1); the last row has none (0).
    jyoken.setCell(Jyoken::StmChg, row, row < 3 ? 1 : 0);
  }
  jyoken.setCell(Jyoken::FldType, 2, 1);
  jyoken.setCell(Jyoken::SelFldNo, 2, 7);
  // Fails the test if Move_Row asks about grouping on this grid.
  const auto never = [] {
    ADD_FAILURE() << "conditions have no grouping";
    return false;
  };
  jyoken.setActiveRow(2);
  // B moves down below C, but the connectives stay where they were ("110"), so the new last row,
  // B, has none, and the link to item 7 follows B to row 3.
  ASSERT_TRUE(Move_Row(jyoken, 1, u'D', never));
  EXPECT_EQ(names(jyoken, Jyoken::TblFldNm), u"ACB"_s);
  EXPECT_EQ(names(jyoken, Jyoken::StmChg), u"110"_s);
  EXPECT_EQ(Find_YokoJyoken(jyoken, 7), 3);
  ASSERT_TRUE(Move_Row(jyoken, 1, u'U', never));
  EXPECT_EQ(names(jyoken, Jyoken::TblFldNm), u"ABC"_s);
  EXPECT_EQ(names(jyoken, Jyoken::StmChg), u"110"_s);
  // The active row follows the moved row back up to row 2.
  EXPECT_EQ(jyoken.ActiveRow(), 2);
  // Up from the last row: the row that came down is the new last one.
  jyoken.setActiveRow(3);
  ASSERT_TRUE(Move_Row(jyoken, 1, u'U', never));
  EXPECT_EQ(names(jyoken, Jyoken::TblFldNm), u"ACB"_s);
  EXPECT_EQ(names(jyoken, Jyoken::StmChg), u"110"_s);
}

// A calculated item set in the totals dialog.
HWSetValues item(const QString& name, const QString& condition) {
  HWSetValues values;
  values.HWSetTab = 1;
  values.HWSetBtn = 1;
  values.YokoDspNm = name;
  values.YokoFldType = u"1"_s;
  values.YokoCndFlg = condition;
  values.YokoDspPos = u"0"_s;
  // These give 5 integer digits padded from "123" and 2 decimal digits padded from "2", checked as
  // "0012302" in the grid below.
  values.YokoKetaI = u"123"_s;
  values.YokoKetaD = u"2"_s;
  values.YokoTrcFlg = u"3"_s;
  values.YokoEditPtn = u"2"_s;
  values.YokoCalStr = u"(V1+V2)*1.08"_s;
  return values;
}

TEST(CalculatedItems, NewItemTakesARowBelowTheActiveOneAndItsConditionRow) {
  Grids grids;
  grids.komoku = fields(u"110"_s, 2);
  // seq is the last sequence used; Set_YokoRow gives the new item seq + 1 = 4 and writes that
  // value back.
  qint32 seq = 3;
  // The active row is 2, so the item is inserted as row 3, pushing C down to row 4.
  Set_YokoRow(grids, item(u"税込"_s, u"1"_s), seq);
  const GridRows& k = grids.komoku;
  ASSERT_EQ(k.MaxRows(), 4);
  EXPECT_EQ(seq, 4);
  EXPECT_EQ(k.ActiveRow(), 3);
  EXPECT_EQ(names(k, Komoku::TblFldNm), u"AB税込C"_s);
  EXPECT_EQ(rowColorName(k, 3), u"GRN"_s);
  for (const int col : {Komoku::Seq, Komoku::SeqCopy, Komoku::CndSeq}) EXPECT_EQ(k.whole(col, 3), 4) << col;
  EXPECT_EQ(k.cell(Komoku::DspNm, 3), u"税込"_s);
  // "123" padded to "00123" followed by "2" padded to "02" gives "0012302".
  EXPECT_EQ(k.cell(Komoku::Keta, 3), u"0012302"_s);
  EXPECT_EQ(k.cell(Komoku::CalStr, 3), u"(V1+V2)*1.08"_s);
  EXPECT_EQ(k.choice(Komoku::DspFlg, 3), 1);
  // Opened under a grouped row but above an ungrouped one: not grouped.
  EXPECT_EQ(marks(k), u"1100"_s);
  // The condition flag "1" adds one condition row, named after the item, that points to the item's
  // sequence 4.
  ASSERT_EQ(grids.jyoken.MaxRows(), 1);
  EXPECT_EQ(grids.jyoken.cell(Jyoken::TblFldNm, 1), u"税込"_s);
  EXPECT_EQ(grids.jyoken.whole(Jyoken::SelFldNo, 1), 4);
  EXPECT_EQ(grids.jyoken.choice(Jyoken::Stm, 1), 0);

  // Read back for the dialog, the item is what was set.
  HWSetValues back;
  // Reads the active row, which is the new item at row 3.
  Get_YokoRow(k, back);
  EXPECT_EQ(back.YokoSeq, u"4"_s);
  // The flag reads back as the item's condition sequence, 4, not the "1" that was set.
  EXPECT_EQ(back.YokoCndFlg, u"4"_s);
  EXPECT_EQ(back.YokoKetaI, u"00123"_s);
  EXPECT_EQ(back.YokoKetaD, u"02"_s);
  EXPECT_EQ(back.YokoCalStr, u"(V1+V2)*1.08"_s);
  EXPECT_TRUE(Chk_YokoRow(k));
}

TEST(CalculatedItems, ChangedItemRewritesItsConditionRowOrAddsOneWhenItWasDeleted) {
  Grids grids;
  grids.komoku = fields(u"00"_s, 1);
  qint32 seq = 2;
  Set_YokoRow(grids, item(u"税込"_s, u"1"_s), seq);
  HWSetValues changed = item(u"税込額"_s, u"1"_s);
  Get_YokoRow(grids.komoku, changed);
  changed.YokoDspNm = u"税込額"_s;
  // With HWSetEdit set to 1 the active item row is rewritten in place, so neither a row nor a
  // sequence is added.
  changed.HWSetEdit = 1;
  Set_YokoRow(grids, changed, seq);
  EXPECT_EQ(seq, 3);
  EXPECT_EQ(grids.komoku.MaxRows(), 3);
  ASSERT_EQ(grids.jyoken.MaxRows(), 1);
  EXPECT_EQ(grids.jyoken.cell(Jyoken::TblFldNm, 1), u"税込額"_s);

  // Its condition row deleted, then changed again with the flag set: a new condition row.
  grids.jyoken.setMaxRows(0);
  // Emptying the condition grid and the item's CndSeq makes it look as if its condition row had
  // been deleted.
  grids.komoku.setCell(Komoku::CndSeq, grids.komoku.ActiveRow(), QString());
  Set_YokoRow(grids, changed, seq);
  ASSERT_EQ(grids.jyoken.MaxRows(), 1);
  // The new condition row points to the item's sequence, which is still 3.
  EXPECT_EQ(grids.jyoken.whole(Jyoken::SelFldNo, 1), 3);
  // Cleared flag: only the item's mark goes, the condition row stays.
  changed.YokoCndFlg = u"0"_s;
  Set_YokoRow(grids, changed, seq);
  EXPECT_EQ(grids.komoku.cell(Komoku::CndSeq, grids.komoku.ActiveRow()), QString());
  EXPECT_EQ(grids.jyoken.MaxRows(), 1);
}

TEST(VerticalTotalCells, NewTotalTakesTheNextNumberAndDeletedOneEmptiesTheCells) {
  GridRows komoku = fields(u"00"_s, 2);
  PtnData ptn;
  VSumRec first;
  first.intVsumNo = 4;
  first.intVsumLvl = 1;
  first.intCtsyu = SumKindCount;
  ptn.VSumTbl.append(first);
  // The last vertical total number handed out; a new total takes the next one.
  qint16 counter = 4;
  const int col = Komoku::FirstVsum + 1;  // level 2

  // The cell is empty, so the dialog opens for a new total (edit 0) at index 2, right after the
  // one record already in the table.
  HWSetValues fresh = tateValues(komoku, 2, col, ptn);
  EXPECT_EQ(fresh.HWSetEdit, 0);
  EXPECT_EQ(fresh.VSumIdx, 2);
  // A cancel changes nothing.
  setTateResult(komoku, 2, col, ptn, fresh, counter);
  EXPECT_EQ(komoku.cell(col, 2), QString());
  // The dialog appended the total with number 0.
  VSumRec added;
  added.intVsumLvl = 2;
  added.intCtsyu = SumKindAverage;
  ptn.VSumTbl.append(added);
  fresh.HWSetBtn = 1;
  // The set button with the appended record numbered 0: the counter goes from 4 to 5, the record
  // takes 5, the cell shows its kind and the number cell holds 5.
  setTateResult(komoku, 2, col, ptn, fresh, counter);
  EXPECT_EQ(counter, 5);
  EXPECT_EQ(ptn.VSumTbl(2).intVsumNo, 5);
  EXPECT_EQ(komoku.cell(col, 2), u"平均"_s);
  EXPECT_EQ(komoku.whole(col + Komoku::VsumNoOffset, 2), 5);

  // The cell now holds a total, so the dialog opens it for editing at index 2, found through the
  // stored number 5.
  HWSetValues existing = tateValues(komoku, 2, col, ptn);
  EXPECT_EQ(existing.HWSetEdit, 1);
  EXPECT_EQ(existing.VSumIdx, 2);
  ptn.VSumTbl(2).intCtsyu = 1;
  existing.HWSetBtn = 1;
  // A changed kind keeps its number, so the counter stays at 5.
  setTateResult(komoku, 2, col, ptn, existing, counter);
  EXPECT_EQ(counter, 5);
  EXPECT_EQ(komoku.cell(col, 2), u"合計"_s);
  EXPECT_EQ(komoku.whole(col + Komoku::VsumNoOffset, 2), 5);
  // Button 2 empties both the kind cell and the number cell.
  existing.HWSetBtn = 2;
  setTateResult(komoku, 2, col, ptn, existing, counter);
  EXPECT_EQ(komoku.cell(col, 2), QString());
  EXPECT_EQ(komoku.cell(col + Komoku::VsumNoOffset, 2), QString());
}

TEST(DisplayFormats, RowToDialogValuesAndBack) {
  GridRows komoku = fields(u"0"_s, 1);
  komoku.setCell(Komoku::K_NMME, 1, u"金額"_s);
  komoku.setCell(Komoku::K_TYPE2, 1, u"00"_s);
  // The first five characters are the integer digits and the last two the decimals: "00009" and
  // "02".
  komoku.setCell(Komoku::Keta, 1, u"0000902"_s);
  komoku.setCell(Komoku::KKeta, 1, u"0000902"_s);
  komoku.setCell(Komoku::DspPos, 1, u"0"_s);
  komoku.setCell(Komoku::EditPtn, 1, u"0"_s);
  EditPtnValues values = Get_EditPtn(komoku, 1);
  EXPECT_EQ(values.EditPtnKNmme, u"金額"_s);
  EXPECT_EQ(values.EditPtnKetaI, u"00009"_s);
  EXPECT_EQ(values.EditPtnKetaD, u"02"_s);
  EXPECT_EQ(values.EditPtnTrcFlg, u"0"_s);  // an empty rounding cell reads 0
  const GridRows before = komoku;
  Set_EditPtn(komoku, 1, values);
  // The rounding cell was empty before; clearing it again leaves only the other cells to compare.
  komoku.setCell(Komoku::TrcFlg, 1, QString());
  EXPECT_EQ(komoku, before);  // a cancelled dialog leaves the row as it was
  values.EditPtnDspNm = u"売上金額"_s;
  values.EditPtnKetaI = u"00007"_s;
  values.EditPtnKetaD = u"00"_s;
  values.EditPtnTrcFlg = u"3"_s;
  values.EditPtnNo = u"2"_s;
  Set_EditPtn(komoku, 1, values);
  EXPECT_EQ(komoku.cell(Komoku::DspNm, 1), u"売上金額"_s);
  // "00007" followed by "00" gives "0000700".
  EXPECT_EQ(komoku.cell(Komoku::Keta, 1), u"0000700"_s);
  EXPECT_EQ(komoku.cell(Komoku::TrcFlg, 1), u"3"_s);
  EXPECT_EQ(komoku.cell(Komoku::EditPtn, 1), u"2"_s);
}

}  // namespace KensakMovesTest
