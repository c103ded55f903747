// Row upkeep of the search screen's grids without widgets: rows added from the catalogue, grouping, and
// deleting the active row with its guards and its vertical totals.
#include "romo2/title/KensakRows.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace KensakRowsTest {

using namespace Kensak;

// Catalogue entry of table 003 that every addKomoku call in these tests reads from; its physical
// name SALES_TBL is what each new row carries in F_TBL.
const FileRec kSales{u"003"_s, u"売上明細"_s, u"SALES_TBL"_s, {}, u"0122"_s, {}, {}, {}};

// Builds a catalogue field of table 003 from a sequence, name, type and digits; the physical field
// name is the name in upper case, so the Japanese names used here stay as they are.
KFieldRec field(const QString& nosq, const QString& name, const QString& type, const QString& keta) {
  return {u"003"_s, nosq, {}, name, u"SALES_TBL"_s, name.toUpper(), type, keta, u"0122"_s, {}, {}};
}

TEST(KensakRows, NewFieldsContinueTheSequenceAndLimitTheirDecimals) {
  GridRows komoku(Komoku::Columns);
  // seq holds the last number handed out: three rows starting from 12 take 13, 14 and 15 and leave
  // seq at 15.
  qint32 seq = 12;
  addKomoku(komoku, kSales, field(u"007"_s, u"数量"_s, u"00"_s, u"0000707"_s), seq);
  addKomoku(komoku, kSales, field(u"011"_s, u"備考"_s, u"12"_s, u"0010000"_s), seq);
  addKomoku(komoku, kSales, field(u"002"_s, u"売上日"_s, QString(), u"0000005"_s), seq);
  ASSERT_EQ(komoku.MaxRows(), 3);
  EXPECT_EQ(seq, 15);
  for (int row = 1; row <= 3; ++row) {
    EXPECT_EQ(komoku.whole(Komoku::Seq, row), 12 + row);
    EXPECT_EQ(komoku.whole(Komoku::SeqCopy, row), 12 + row);
    EXPECT_EQ(komoku.choice(Komoku::DspFlg, row), 1);
  }
  EXPECT_EQ(komoku.cell(Komoku::TblFldNm, 1), u"売上明細.数量"_s);
  // Type 00 with digits 0000707 is stored in Keta as 0000705, so the last two digits drop from 07
  // to 05, while KKeta keeps the catalogue's 0000707.
  EXPECT_EQ(komoku.cell(Komoku::Keta, 1), u"0000705"_s);
  EXPECT_EQ(komoku.cell(Komoku::KKeta, 1), u"0000707"_s);
  // A field with no type keeps 0000005 unchanged.
  EXPECT_EQ(komoku.cell(Komoku::Keta, 3), u"0000005"_s);
  // Type 00 gives DspPos 0; type 12 and an empty type both give 1.
  EXPECT_EQ((QStringList{komoku.cell(Komoku::DspPos, 1), komoku.cell(Komoku::DspPos, 2), komoku.cell(Komoku::DspPos, 3)}),
            (QStringList{u"0"_s, u"1"_s, u"1"_s}));
  EXPECT_EQ(komoku.cell(Komoku::F_TBL, 2), u"SALES_TBL"_s);
}

TEST(KensakRows, RowsJoinTheGroupedBlockAboveAndTickingSpreadsUpwards) {
  GridRows komoku(Komoku::Columns);
  qint32 seq = 0;
  for (int i = 0; i < 4; ++i) addKomoku(komoku, kSales, field(u"001"_s, u"売上番号"_s, u"00"_s, u"0000800"_s), seq);
  PrnRec prn;
  prn.lngOutFmt = 1;
  prn.intHeadTy = 1;
  komoku.setCell(Komoku::SrtDesc, 2, 2);
  komoku.setCell(Komoku::GrpFlg, 3, u"1"_s);
  // Ticking row 3 also ticks rows 1 and 2 above it; row 1, which had no sort order, gets ascending
  // 1, while row 2 keeps its descending 2.
  Set_GrpFlgOn(komoku, 3, prn);
  // Reads the grouping column as a string of 1s and 0s, one per row from the top.
  auto grouped = [&] {
    QString marks;
    for (int row = 1; row <= komoku.MaxRows(); ++row) marks += komoku.cell(Komoku::GrpFlg, row) == u"1" ? u'1' : u'0';
    return marks;
  };
  EXPECT_EQ(grouped(), u"1110"_s);
  EXPECT_EQ(komoku.choice(Komoku::SrtDesc, 1), 1);  // unsorted rows are sorted ascending
  EXPECT_EQ(komoku.choice(Komoku::SrtDesc, 2), 2);

  // A row opened above a grouped row joins the block; one opened below it does not.
  komoku.setActiveRow(1);
  // With row 1 active the new row becomes part of the block, so 1110 turns into 11110.
  addKomoku(komoku, kSales, field(u"001"_s, u"売上番号"_s, u"00"_s, u"0000800"_s), seq);
  EXPECT_EQ(grouped(), u"11110"_s);
  komoku.setActiveRow(4);
  // With row 4 active the result 111100 puts the new ungrouped row between row 4 and the old last
  // row.
  addKomoku(komoku, kSales, field(u"001"_s, u"売上番号"_s, u"00"_s, u"0000800"_s), seq);
  EXPECT_EQ(grouped(), u"111100"_s);

  komoku.setCell(Komoku::GrpFlg, 2, u"0"_s);
  // Unticking row 2 clears it and every row below, leaving only row 1 grouped; lngOutFmt stays 1
  // while row 1 is still grouped.
  Set_GrpFlgOn(komoku, 2, prn);
  EXPECT_EQ(grouped(), u"100000"_s);
  EXPECT_EQ(prn.lngOutFmt, 1);
  komoku.setCell(Komoku::GrpFlg, 1, u"0"_s);
  // Once no row is grouped, both lngOutFmt and intHeadTy fall back to 0.
  Set_GrpFlgOn(komoku, 1, prn);
  EXPECT_EQ(prn.lngOutFmt, 0);
  EXPECT_EQ(prn.intHeadTy, 0);
}

// Fields 1, 2 and 12 of table 003 and the calculated item 13; field 2 has three vertical totals.
struct DeleteFixture {
  Grids grids;
  PtnData ptn;

  DeleteFixture() {
    GridRows& k = grids.komoku;
    k.setMaxRows(4);
    // Row 4, with sequence 13, has no table number and FldType 1.
    const qint32 seqs[] = {1, 2, 12, 13};
    for (int row = 1; row <= 4; ++row) {
      k.setCell(Komoku::Seq, row, seqs[row - 1]);
      k.setCell(Komoku::F_NO, row, row == 4 ? QString() : u"003"_s);
      k.setCell(Komoku::FldType, row, row == 4 ? 1 : 0);
    }
    // Totals 1 to 3 get levels 1 to 3 and sit in the three vsum columns of row 2, the field with
    // sequence 2.
    for (qint16 no = 1; no <= 3; ++no) {
      VSumRec total;
      total.intVsumNo = no;
      total.intVsumLvl = no;
      total.intCtsyu = 1;
      ptn.VSumTbl.append(total);
      k.setCell(Komoku::FirstVsumNo + no - 1, 2, no);
    }
  }
};

TEST(KensakRows, DeletingAFieldTakesItsTotalsAndRespectsItsUsers) {
  DeleteFixture f;
  // Row 4's calculation names V12, the field with sequence 12.
  f.grids.komoku.setCell(Komoku::CalStr, 4, u"V12*1.1"_s);
  // Field 1 is not used by "V12".
  f.grids.komoku.setActiveRow(1);
  // The first argument 0 picks the item grid; 1 picks the condition grid.
  EXPECT_EQ(deleteActiveRow(0, f.grids, f.ptn), QString());
  EXPECT_EQ(f.grids.komoku.MaxRows(), 3);
  // Field 12 is.
  f.grids.komoku.setActiveRow(2);
  // After the first deletion the rows hold sequences 2, 12 and 13, so row 2 is field 12; the
  // refusal leaves the row count at 3.
  EXPECT_EQ(deleteActiveRow(0, f.grids, f.ptn),
            u"横計で使用されている為、削除できません。\r\n削除を行うには、一度横計を削除して下さい。"_s);
  EXPECT_EQ(f.grids.komoku.MaxRows(), 3);
  // Field 2 goes with its three totals.
  f.grids.komoku.setActiveRow(1);
  EXPECT_EQ(deleteActiveRow(0, f.grids, f.ptn), QString());
  // Deleting field 2 also removes its three VSumTbl entries, and field 12 moves up to row 1.
  EXPECT_EQ(f.ptn.VSumCnt(), 0);
  EXPECT_EQ(f.grids.komoku.whole(Komoku::Seq, 1), 12);
}

TEST(KensakRows, FieldInACalculatedTotalOfAnotherRowStays) {
  DeleteFixture f;
  VSumRec calc;
  calc.intVsumNo = 9;
  calc.intVsumLvl = 1;
  calc.intCtsyu = SumKindCalc;
  // The calculated total 9, shown on row 4, divides V1 by V12.
  calc.strCalStr = u"V1/V12"_s;
  f.ptn.VSumTbl.append(calc);
  f.grids.komoku.setCell(Komoku::FirstVsumNo, 4, 9);
  f.grids.komoku.setActiveRow(1);
  // Field 1 is refused with the vertical-total message; field 2, named in no total, is deleted.
  EXPECT_EQ(deleteActiveRow(0, f.grids, f.ptn),
            u"縦計で使用されている為、削除できません。\r\n削除を行うには、一度縦計を削除して下さい。"_s);
  f.grids.komoku.setActiveRow(2);
  EXPECT_EQ(deleteActiveRow(0, f.grids, f.ptn), QString());
}

TEST(KensakRows, DeletingTheConditionOfACalculatedItemUnlinksIt) {
  DeleteFixture f;
  // Row 4 records 13, its own sequence, in CndSeq.
  f.grids.komoku.setCell(Komoku::CndSeq, 4, 13);
  GridRows& j = f.grids.jyoken;
  j.setMaxRows(3);
  for (int row = 1; row <= 3; ++row) {
    j.setCell(Jyoken::TblFldNm, row, u"T.F"_s);
    j.setCell(Jyoken::StmChg, row, row < 3 ? 1 : 0);
  }
  // Only condition row 3 selects the calculated item 13.
  j.setCell(Jyoken::SelFldNo, 3, 13);
  // The calculated item cannot go while a condition tests it.
  f.grids.komoku.setActiveRow(4);
  EXPECT_EQ(deleteActiveRow(0, f.grids, f.ptn),
            u"検索条件で設定されている為、削除できません。\r\n削除を行うには、検索条件を削除して下さい。"_s);
  j.setActiveRow(1);
  EXPECT_EQ(deleteActiveRow(1, f.grids, f.ptn), QString());
  // CndSeq stays set because the condition on item 13 is still there, now as row 2.
  EXPECT_EQ(f.grids.komoku.cell(Komoku::CndSeq, 4), u"13"_s);
  j.setActiveRow(2);
  EXPECT_EQ(deleteActiveRow(1, f.grids, f.ptn), QString());
  // Deleting that condition clears row 4's CndSeq.
  EXPECT_EQ(f.grids.komoku.cell(Komoku::CndSeq, 4), QString());
  // The one row left carries no connective.
  ASSERT_EQ(j.MaxRows(), 1);
  // The old row 2 had connective 1, but it is now the last row, so its StmChg reads 0.
  EXPECT_EQ(j.choice(Jyoken::StmChg, 1), 0);
}

}  // namespace KensakRowsTest
