#include "TitlePick/CheckColumn.h"

#include "Platform/Controls/SpreadGrid.h"
#include "Platform/Vb/VbConvert.h"
#include "Platform/Vb/VbString.h"

namespace CheckColumn {

void toggle(Controls::SpreadGrid& grid, int checkCol, int numberCol, int clickedRow) {
  if (clickedRow == 0 || grid.ActiveCol() != checkCol) return;
  const int active = grid.ActiveRow();
  if (Vb::trim(grid.GetText(numberCol, active)).isEmpty()) return;
  const bool unchecked = Vb::val(grid.GetText(checkCol, active)) == 0;
  grid.SetText(checkCol, active, unchecked ? QStringLiteral("1") : QStringLiteral("0"));
}

void setAll(Controls::SpreadGrid& grid, int checkCol, int titleCount, qint16 value) {
  for (int row = 1; row <= titleCount; ++row) grid.SetText(checkCol, row, QString::number(value));
}

bool anyChecked(const Controls::SpreadGrid& grid, int checkCol, int titleCount) {
  for (int row = 1; row <= titleCount; ++row) {
    if (Vb::val(grid.GetText(checkCol, row)) == 1) return true;
  }
  return false;
}

}  // namespace CheckColumn
