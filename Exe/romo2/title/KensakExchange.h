#pragma once
// What the search screen hands its totals dialog and display format dialog, and how their results go into the
// grids, without widgets: a calculated item and its condition row, a vertical total's cell and number, and a
// field row's display format.
#include "romo2/title/EditPtnValues.h"
#include "romo2/title/HWSetValues.h"
#include "romo2/title/KensakTransfer.h"

namespace Kensak {

// True when the active field row is a calculated item.
bool Chk_YokoRow(const GridRows& komoku);
// The active field row's calculated item into the dialog's values.
void Get_YokoRow(const GridRows& komoku, HWSetValues& values);
// The calculated item the dialog set into the field grid: a new one (HWSetEdit 0) in a new row below the active
// one, with the next sequence of seqCounter; a changed one in the active row. When the item is to be among the
// conditions its condition row is written, or added when it has none. The item's row stays the active row.
void Set_YokoRow(Grids& grids, const HWSetValues& values, qint32& seqCounter);
// The first condition row that tests the calculated item with sequence seq; 0 when none.
int Find_YokoJyoken(const GridRows& jyoken, qint32 seq);

// The dialog's values for the vertical total of total cell col (8..17) of field row `row`: the total whose
// number the row holds, or a new one at VSumCnt + 1.
HWSetValues tateValues(const GridRows& komoku, int row, int col, const PtnData& ptn);
// Total cell (row, col) shows caption, and its number cell holds number (emptied for 0).
void Set_TateCell(GridRows& komoku, int row, int col, const QString& caption, qint32 number);
// After the dialog closed on that total: a set one shows its kind, a new one first takes the next number of
// tateNoCounter; a deleted one empties both cells; a cancel changes nothing.
void setTateResult(GridRows& komoku, int row, int col, PtnData& ptn, const HWSetValues& values,
                   qint16& tateNoCounter);

// Field row -> the display format dialog's values, and back.
EditPtnValues Get_EditPtn(const GridRows& komoku, int row);
void Set_EditPtn(GridRows& komoku, int row, const EditPtnValues& values);

}  // namespace Kensak
