#pragma once
// Helpers for the grids of the table maintenance screens.
namespace Controls {
class SpreadGrid;
}

namespace modSprFunc {

// Make column col (0 is the row header column) the grid's current column and hide or show it. A column outside
// the grid throws Vb::VbError 5.
void psSetColHidden(Controls::SpreadGrid& grid, int col);
void psSetColShown(Controls::SpreadGrid& grid, int col);

}  // namespace modSprFunc
