#include "ModSprFunc/modSprFunc.h"

#include "Platform/Controls/SpreadGrid.h"
#include "Platform/Vb/VbError.h"

namespace modSprFunc {

namespace {

void setColHidden(Controls::SpreadGrid& grid, int col, bool hidden) {
  // The grid ignores a column it lacks; the callers expect the error the grid control raised.
  if (col < 0 || col > grid.MaxCols()) throw Vb::VbError(Vb::ErrInvalidCall);
  grid.setCol(col);
  grid.setColHidden(grid.Col(), hidden);
}

}  // namespace

void psSetColHidden(Controls::SpreadGrid& grid, int col) { setColHidden(grid, col, true); }

void psSetColShown(Controls::SpreadGrid& grid, int col) { setColHidden(grid, col, false); }

}  // namespace modSprFunc
