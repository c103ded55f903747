#pragma once
// The check column of a title grid, as the transfer screens handle it: rows 1 to the title count are title
// rows, a title row is one whose number column is not blank, and the checks change by the double-click and
// the screen's keys only.
#include <QtGlobal>

namespace Controls {
class SpreadGrid;
}

namespace CheckColumn {

// A double-click on a data row with the active cell in the check column toggles the active title row's check.
void toggle(Controls::SpreadGrid& grid, int checkCol, int numberCol, int clickedRow);
// Writes value into the check column of rows 1 to titleCount.
void setAll(Controls::SpreadGrid& grid, int checkCol, int titleCount, qint16 value);
// Some row of 1 to titleCount holds the check value 1.
bool anyChecked(const Controls::SpreadGrid& grid, int checkCol, int titleCount);

}  // namespace CheckColumn
