/*
 * Keeps the field grid's ticked grouping boxes a block from row 1 down, and deletes the active row
 * of the field, condition or join grid. Field and join deletions first pass the IN_CHK guard. A
 * field must then pass its own reference checks, and its deletion also drops the row's vertical
 * totals from VSumTbl. Deleting a condition unlinks the calculated item it tested.
 */
#include "romo2/title/KensakRows.h"

#include "romo2/title/KensakChecks.h"
#include "romo2/title/KensakCodes.h"

namespace Kensak {

void Set_GrpFlgOn(GridRows& komoku, int row, PrnRec& prnSet) {
  if (komoku.cell(Komoku::GrpFlg, row) == u"1") {
    // Set_GrpFlgCell also gives each ticked row a sort choice when it has none.
    for (int r = row; r >= 1; --r) Set_GrpFlgCell(komoku, r, QStringLiteral("1"));
    return;
  }
  for (int r = row; r <= komoku.MaxRows(); ++r) Set_GrpFlgCell(komoku, r, QStringLiteral("0"));
  if (row == 1) {
    prnSet.lngOutFmt = 0;
    prnSet.intHeadTy = 0;
  }
}

void Set_GrpFlgOff(GridRows& komoku, int row) {
  // Any value but "0", the empty cell included, clears downward.
  if (komoku.cell(Komoku::GrpFlg, row) != u"0") {
    for (int r = row; r <= komoku.MaxRows(); ++r) Set_GrpFlgCell(komoku, r, QStringLiteral("0"));
  } else {
    for (int r = row; r >= 1; --r) Set_GrpFlgCell(komoku, r, QStringLiteral("1"));
  }
}

QList<KomokuRow> komokuRows(const GridRows& komoku) {
  QList<KomokuRow> rows;
  for (int row = 1; row <= komoku.MaxRows(); ++row) {
    KomokuRow item;
    item.dspNm = komoku.cell(Komoku::TblFldNm, row);
    item.seq = komoku.cell(Komoku::Seq, row);
    item.kType2 = komoku.cell(Komoku::K_TYPE2, row);
    item.fldType = static_cast<qint16>(komoku.whole(Komoku::FldType, row));
    item.kType = komoku.cell(Komoku::KType, row);
    // Total numbers come from the hidden columns 47..56, one for each total column.
    for (int n = 1; n <= 10; ++n) item.vsumNo(n) = komoku.cell(Komoku::FirstVsumNo + n - 1, row);
    rows << item;
  }
  return rows;
}

namespace {

QString deleteField(Grids& grids, PtnData& ptn) {
  const CheckResult guard = IN_CHK(QStringLiteral("YOKODEL"), CheckContext{grids, ptn.PrnSet});
  if (!guard.passed) return guard.message;
  GridRows& komoku = grids.komoku;
  const int r = komoku.ActiveRow();
  // An empty grid or no active row returns the empty text with nothing deleted.
  if (komoku.MaxRows() == 0 || r < 1) return {};
  if (Chk_YokoRef(komoku, r)) {
    return QStringLiteral("横計で使用されている為、削除できません。\r\n削除を行うには、一度横計を削除して下さい。");
  }
  if (ModFnc::IsKomokuInCalExp(ptn.VSumTbl, komokuRows(komoku), r)) {
    return QStringLiteral("縦計で使用されている為、削除できません。\r\n削除を行うには、一度縦計を削除して下さい。");
  }
  // The row's vertical totals go with it.
  for (int col = Komoku::FirstVsumNo; col <= Komoku::LastVsumNo; ++col) {
    if (komoku.cell(col, r).isEmpty()) continue;
    // The index is looked up from the number on each pass, after any earlier DelVsumRec of this
    // loop.
    const qint16 index = ModFnc::GetVsumIndex(ptn.VSumTbl, komoku.whole(col, r));
    if (index > 0) ModFnc::DelVsumRec(ptn.VSumTbl, index);
  }
  komoku.deleteRow(r);
  return {};
}

QString deleteCondition(Grids& grids) {
  GridRows& jyoken = grids.jyoken;
  const int r = jyoken.ActiveRow();
  if (jyoken.MaxRows() == 0 || r < 1) return {};
  // A calculated item no longer has a condition row.
  const qint32 tested = jyoken.whole(Jyoken::SelFldNo, r);
  if (tested != 0) {
    for (int row = 1; row <= grids.komoku.MaxRows(); ++row) {
      // Only calculated field rows (FldType 1) whose CndSeq names the tested sequence are
      // unlinked, leaving them out of the conditions.
      if (grids.komoku.whole(Komoku::FldType, row) == 1 && grids.komoku.whole(Komoku::CndSeq, row) == tested) {
        grids.komoku.setCell(Komoku::CndSeq, row, QString());
      }
    }
  }
  jyoken.deleteRow(r);
  // Runs on the active row left after deletion, which deleteRow keeps unless it fell past the end.
  if (jyoken.MaxRows() > 0) Set_AndOrLast(jyoken, u'U', jyoken.ActiveRow());
  return {};
}

QString deleteJoin(Grids& grids, const PtnData& ptn) {
  const CheckResult guard = IN_CHK(QStringLiteral("JOINDEL"), CheckContext{grids, ptn.PrnSet});
  if (!guard.passed) return guard.message;
  if (grids.join.MaxRows() > 0 && grids.join.ActiveRow() >= 1) grids.join.deleteRow(grids.join.ActiveRow());
  return {};
}

}  // namespace

// Areas other than 0, 1 and 2 return the empty text.
QString deleteActiveRow(int area, Grids& grids, PtnData& ptn) {
  if (area == 0) return deleteField(grids, ptn);
  if (area == 1) return deleteCondition(grids);
  if (area == 2) return deleteJoin(grids, ptn);
  return {};
}

}  // namespace Kensak
