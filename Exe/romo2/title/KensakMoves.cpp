/*
 * Moves swap the active row with its neighbour; for the field grid, breaksGrouping decides whether
 * the swap would tear the ticked grouping block, and Clr_GrpFlg removes the block when the user
 * agrees.
 */
#include "romo2/title/KensakMoves.h"

#include "romo2/title/KensakCodes.h"

namespace Kensak {

namespace {

// A check box is ticked by "1" only; a box never set reads as not ticked.
bool grouped(const GridRows& komoku, int row) { return komoku.cell(Komoku::GrpFlg, row) == u"1"; }

}  // namespace

void Clr_GrpFlg(GridRows& komoku) {
  // Stops at the first unticked row, so any ticks below a gap are left.
  for (int row = 1; row <= komoku.MaxRows() && grouped(komoku, row); ++row) {
    komoku.setCell(Komoku::GrpFlg, row, QStringLiteral("0"));
  }
}

bool breaksGrouping(const GridRows& komoku, QChar direction, int a) {
  if (direction == u'U') return !grouped(komoku, a) && grouped(komoku, a - 1);
  return grouped(komoku, a) && a < komoku.MaxRows() && !grouped(komoku, a + 1);
}

bool Move_Row(GridRows& rows, int area, QChar direction, const std::function<bool()>& agree) {
  const int a = rows.ActiveRow();
  const bool up = direction == u'U';
  // Up needs a row above; down needs a row below and rules out an active row of 0.
  if (!(up ? a > 1 : a >= 1 && a < rows.MaxRows())) return false;
  // agree is called only for field moves that split the block.
  if (area == 0 && breaksGrouping(rows, direction, a)) {
    if (!agree()) return false;
    Clr_GrpFlg(rows);
  }
  const int to = up ? a - 1 : a + 1;
  rows.swapRows(a, to);
  if (area == 1) Set_AndOrLast(rows, direction, a);
  rows.setActiveRow(to);
  return true;
}

}  // namespace Kensak
