/*
 * Moves values between the field and condition grids and the totals and display format dialogs. A
 * calculated item goes out through Get_YokoRow and comes back through Set_YokoRow. Set_YokoRow may
 * also rewrite or add the condition row that tests the item; the two are tied by the sequence
 * number held in the condition row's SelFldNo and the field row's CndSeq, and Find_YokoJyoken
 * looks the row up by it. A vertical total goes out through tateValues and back through
 * setTateResult, which writes the caption and number cells via Set_TateCell. Get_EditPtn and
 * Set_EditPtn do the same for a field row's display format.
 */
#include "romo2/title/KensakExchange.h"

#include "romo2/title/KensakCodes.h"
#include "romo2/base/ModFnc.h"
#include "Platform/Vb/VbConvert.h"
#include "Platform/Vb/VbFormat.h"

namespace Kensak {

namespace {

// The item into the addressed condition row, which tests the item with sequence seq.
void Set_YokoJyoken(GridRows& jyoken, const HWSetValues& values, qint32 seq) {
  const int row = jyoken.ActiveRow();
  jyoken.setCell(Jyoken::TblFldNm, row, values.YokoDspNm);
  jyoken.setCell(Jyoken::FldType, row, values.YokoFldType);
  jyoken.setCell(Jyoken::SelFldNo, row, seq);
  Set_AndOr(jyoken);
}

// insertRow makes the new row the active one, so Set_YokoJyoken, which writes the active row,
// fills this new row.
void Add_YokoJyoken(GridRows& jyoken, const HWSetValues& values, qint32 seq) {
  const int row = jyoken.insertRow();
  jyoken.setCell(Jyoken::Stm, row, 0);
  Set_JyokenLock(jyoken, row, 0);
  Set_YokoJyoken(jyoken, values, seq);
}

}  // namespace

bool Chk_YokoRow(const GridRows& komoku) { return komoku.whole(Komoku::FldType, komoku.ActiveRow()) != 0; }

void Get_YokoRow(const GridRows& komoku, HWSetValues& values) {
  using namespace Komoku;
  const int row = komoku.ActiveRow();
  values.YokoDspNm = komoku.cell(TblFldNm, row);
  values.YokoSeq = komoku.cell(Seq, row);
  values.YokoFldType = komoku.cell(FldType, row);
  values.YokoCndFlg = komoku.cell(CndSeq, row);
  values.YokoDspPos = komoku.cell(DspPos, row);
  // Keta holds seven digits, five whole and two decimal: a cell of 1202 formats to "0001202",
  // giving YokoKetaI "00012" and YokoKetaD "02".
  const QString keta = Vb::format(komoku.number(Keta, row), QStringLiteral("0000000"));
  values.YokoKetaI = keta.left(5);
  values.YokoKetaD = keta.right(2);
  values.YokoTrcFlg = komoku.cell(TrcFlg, row);
  values.YokoEditPtn = komoku.cell(EditPtn, row);
  values.YokoCalStr = komoku.cell(CalStr, row);
}

void Set_YokoRow(Grids& grids, const HWSetValues& values, qint32& seqCounter) {
  using namespace Komoku;
  GridRows& komoku = grids.komoku;
  const bool changed = values.HWSetEdit != 0;
  // A new item gets a row of its own below the active row, shown by default; since insertRow makes
  // it active, the ActiveRow read next is the new row for a new item and the edited row otherwise.
  if (!changed) {
    const int row = komoku.insertRow();
    komoku.setCell(DspFlg, row, 1);
  }
  const int row = komoku.ActiveRow();
  // A changed item keeps the sequence it was given; only a new one advances seqCounter, e.g. from
  // 12 to 13.
  const qint32 seq = changed ? Vb::cLng(Vb::val(values.YokoSeq)) : ++seqCounter;
  komoku.setCell(TblFldNm, row, values.YokoDspNm);
  komoku.setCell(DspNm, row, values.YokoDspNm);
  komoku.setCell(Seq, row, seq);
  komoku.setCell(FldType, row, values.YokoFldType);
  // CndSeq is emptied first so an item taken out of the conditions no longer claims one; it is set
  // back to seq only when YokoCndFlg is non-zero.
  komoku.setCell(CndSeq, row, QString());
  if (Vb::val(values.YokoCndFlg) != 0) {
    komoku.setCell(CndSeq, row, seq);
    // A new item cannot have a condition row yet, so the search runs only for a changed one; with
    // none found, a condition row is inserted below the condition grid's active row.
    const int tested = changed ? Find_YokoJyoken(grids.jyoken, seq) : 0;
    if (tested > 0) {
      grids.jyoken.setActiveRow(tested);
      Set_YokoJyoken(grids.jyoken, values, seq);
    } else {
      Add_YokoJyoken(grids.jyoken, values, seq);
    }
  }
  komoku.setCell(SeqCopy, row, seq);
  komoku.setCell(DspPos, row, values.YokoDspPos);
  // Recombines the halves split by Get_YokoRow: "12" and "2" give "00012" + "02" = "0001202".
  komoku.setCell(Keta, row,
                 Vb::format(Vb::val(values.YokoKetaI), QStringLiteral("00000")) +
                     Vb::format(Vb::val(values.YokoKetaD), QStringLiteral("00")));
  komoku.setCell(TrcFlg, row, values.YokoTrcFlg);
  komoku.setCell(EditPtn, row, values.YokoEditPtn);
  komoku.setCell(CalStr, row, values.YokoCalStr);
  // Ticks the grouping box when the row below is grouped, so an item inserted inside the grouped
  // block stays in it.
  Set_GrpFlgNew(komoku, row);
}

int Find_YokoJyoken(const GridRows& jyoken, qint32 seq) {
  for (int row = 1; row <= jyoken.MaxRows(); ++row) {
    // A row with FldType 0 tests a catalogue field, so only calculated-item rows can match.
    if (jyoken.number(Jyoken::FldType, row) != 0 && jyoken.whole(Jyoken::SelFldNo, row) == seq) return row;
  }
  return 0;
}

HWSetValues tateValues(const GridRows& komoku, int row, int col, const PtnData& ptn) {
  HWSetValues values;
  values.HWSetTab = 0;
  // Total cells 8..17 keep their numbers 39 columns further on, in 47..56: col 8 reads column 47.
  const int numberCol = col + Komoku::VsumNoOffset;
  values.HWSetEdit = komoku.blank(numberCol, row) ? 0 : 1;
  // A blank number cell reads as 0, which Find_TateNo turns into VSumCnt + 1, the slot for a new
  // total.
  values.VSumIdx = static_cast<qint16>(Find_TateNo(ptn, komoku.whole(numberCol, row)));
  return values;
}

void Set_TateCell(GridRows& komoku, int row, int col, const QString& caption, qint32 number) {
  komoku.setCell(col, row, caption);
  komoku.setCell(col + Komoku::VsumNoOffset, row, number != 0 ? QString::number(number) : QString());
}

void setTateResult(GridRows& komoku, int row, int col, PtnData& ptn, const HWSetValues& values,
                   qint16& tateNoCounter) {
  if (values.HWSetBtn == 2) {
    Set_TateCell(komoku, row, col, QString(), 0);
    return;
  }
  // Only OK with an index inside VSumTbl goes on; a new total's VSumCnt + 1 passes only when
  // VSumCnt has grown to reach it.
  if (values.HWSetBtn != 1 || values.VSumIdx < 1 || values.VSumIdx > ptn.VSumCnt()) return;
  VSumRec& total = ptn.VSumTbl(values.VSumIdx);
  qint32 number = komoku.whole(col + Komoku::VsumNoOffset, row);
  // A new total takes the next number: with tateNoCounter at 5 it becomes 6 in both the record and
  // the number cell; an edited one keeps the number already in the cell.
  if (values.HWSetEdit == 0) {
    total.intVsumNo = ++tateNoCounter;
    number = total.intVsumNo;
  }
  Set_TateCell(komoku, row, col, ModFnc::GetSumKindName(total.intCtsyu), number);
}

EditPtnValues Get_EditPtn(const GridRows& komoku, int row) {
  using namespace Komoku;
  EditPtnValues values;
  values.EditPtnKNmme = komoku.cell(K_NMME, row);
  values.EditPtnDspNm = komoku.cell(DspNm, row);
  values.EditPtnDspPos = komoku.cell(DspPos, row);
  values.EditPtnKType = komoku.cell(K_TYPE2, row);
  values.EditPtnKetaI = komoku.cell(Keta, row).left(5);
  values.EditPtnKetaD = komoku.cell(Keta, row).right(2);
  values.EditPtnKKetaI = komoku.cell(KKeta, row).left(5);
  values.EditPtnKKetaD = komoku.cell(KKeta, row).right(2);
  // Read through whole, so an empty TrcFlg cell goes to the dialog as "0".
  values.EditPtnTrcFlg = QString::number(komoku.whole(TrcFlg, row));
  values.EditPtnNo = komoku.cell(EditPtn, row);
  return values;
}

// Only the editable values go back; K_NMME, K_TYPE2 and KKeta, read by Get_EditPtn, are not
// written.
void Set_EditPtn(GridRows& komoku, int row, const EditPtnValues& values) {
  using namespace Komoku;
  komoku.setCell(DspNm, row, values.EditPtnDspNm);
  komoku.setCell(DspPos, row, values.EditPtnDspPos);
  komoku.setCell(Keta, row, values.EditPtnKetaI + values.EditPtnKetaD);
  komoku.setCell(TrcFlg, row, values.EditPtnTrcFlg);
  komoku.setCell(EditPtn, row, values.EditPtnNo);
}

}  // namespace Kensak
