#pragma once
// The shared procedures of the main program that work on grids.
namespace Controls {
class SpreadGrid;
}
struct ProgramValues;

namespace ModSub {

// Deletes grid row `row` (the rows below move up); while the grid holds more than dataRows rows it loses one.
// The cursor goes to column 1 of the active row when that row is still there and not empty, else to column 1 of
// the row above. A run-time error (from the grid's cell handlers) is logged and shown, not passed on.
void Line_Del(ProgramValues& values, Controls::SpreadGrid& grid, int row, int dataRows);

}  // namespace ModSub
