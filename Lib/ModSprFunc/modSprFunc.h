#pragma once
// Helpers for the grids of the table maintenance and parameter maintenance screens: each selects one cell by
// setting the grid's current row and column, then reads, writes or acts on that cell.
#include <QString>
#include <QVariant>

namespace Controls {
class SpreadGrid;
}

namespace modSprFunc {

// Make column col (0 is the row header column) the grid's current column and hide or show it. A column outside
// the grid throws Vb::VbError 5.
void psSetColHidden(Controls::SpreadGrid& grid, int col);
void psSetColShown(Controls::SpreadGrid& grid, int col);

// The routines below throw Vb::VbError 5 for a cell outside the grid (row 0 is the header row). Where a row or
// column is marked "keeps", a negative number keeps the grid's current one.

// Selects the cell and makes it the active cell.
void psSprActiveCell(Controls::SpreadGrid& grid, int row, int col);
// The index of the chosen entry of a combo cell (-1 for none); -1 for any other cell.
qint16 pfSprGetComboIndex(Controls::SpreadGrid& grid, int row, int col);
// The cell's text as an integer, 0 when empty; a text that is not a number throws Vb::VbError 13. Row and
// column keep.
qint16 pfSprGetInt(Controls::SpreadGrid& grid, int row, int col);
// The cell's text. Row and column keep.
QString pfSprGetText(Controls::SpreadGrid& grid, int row, int col);
// Selects the cell and scrolls it to the upper left of the view.
void psSprGotoCell(Controls::SpreadGrid& grid, int row, int col);
// Chooses the entry of that index in a combo cell; any other cell is left alone.
void psSprSetComboIndex(Controls::SpreadGrid& grid, int row, int col, qint16 index);
// Writes the value as the cell's text (a button cell's caption): Null or Empty as the empty text, any other
// value in VB's text form, converted before the cell is selected. Row and column keep.
void psSprSetText(Controls::SpreadGrid& grid, int row, int col, const QVariant& value);
// Selects the row and inserts an empty row there.
void psSprInsertRow(Controls::SpreadGrid& grid, int row);

}  // namespace modSprFunc
