#pragma once
// Moving a row of the field or condition grid one place up or down, without widgets: the grouped field rows
// stay a block at the top and the last condition keeps no connective.
#include "romo2/title/KensakGrid.h"

#include <QChar>

#include <functional>

namespace Kensak {

// Clears the grouping boxes from row 1 down to the first box that is not ticked; since the ticked rows form a
// block at the top, this clears all grouping.
void Clr_GrpFlg(GridRows& komoku);

// True when moving field row a in direction 'U' or 'D' would split the grouped block: up from the row under
// the block, or down from the block's last row.
bool breaksGrouping(const GridRows& komoku, QChar direction, int a);

// Moves the active row of the area's grid (0 fields, 1 conditions) one place up ('U') or down ('D'); the
// moved row stays the active row. A field move that would split the grouping first asks agree: false leaves
// everything as it was, true clears all grouping and moves. A move at the edge does nothing. True when moved.
bool Move_Row(GridRows& rows, int area, QChar direction, const std::function<bool()>& agree);

}  // namespace Kensak
