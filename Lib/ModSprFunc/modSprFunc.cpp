#include "ModSprFunc/modSprFunc.h"

#include "Platform/Controls/SpreadGrid.h"
#include "Platform/Vb/VbConvert.h"
#include "Platform/Vb/VbError.h"
#include "Platform/Vb/VbVariant.h"

namespace modSprFunc {

namespace {

void setColHidden(Controls::SpreadGrid& grid, int col, bool hidden) {
  // The grid ignores a column it lacks; the callers expect the error the grid control raised.
  if (col < 0 || col > grid.MaxCols()) throw Vb::VbError(Vb::ErrInvalidCall);
  grid.setCol(col);
  grid.setColHidden(grid.Col(), hidden);
}

// Makes the cell current; a negative number keeps the current row or column where the routine allows it. The
// grid ignores cells it lacks, so the error the grid control raised is raised here.
void select(Controls::SpreadGrid& grid, int row, int col) {
  if (row >= 0) grid.setRow(row);
  if (col >= 0) grid.setCol(col);
  if (grid.Row() < 0 || grid.Row() > grid.MaxRows() || grid.Col() < 0 || grid.Col() > grid.MaxCols()) {
    throw Vb::VbError(Vb::ErrInvalidCall);
  }
}

bool isCombo(const Controls::SpreadGrid& grid) {
  return grid.cellType(grid.Col(), grid.Row()).kind == Controls::SpreadCellType::Kind::ComboBox;
}

}  // namespace

void psSetColHidden(Controls::SpreadGrid& grid, int col) { setColHidden(grid, col, true); }

void psSetColShown(Controls::SpreadGrid& grid, int col) { setColHidden(grid, col, false); }

void psSprActiveCell(Controls::SpreadGrid& grid, int row, int col) {
  select(grid, row, col);
  grid.setActiveCell(grid.Col(), grid.Row());
}

qint16 pfSprGetComboIndex(Controls::SpreadGrid& grid, int row, int col) {
  select(grid, row, col);
  if (!isCombo(grid)) return -1;
  return qint16(grid.Value().toInt());
}

qint16 pfSprGetInt(Controls::SpreadGrid& grid, int row, int col) {
  select(grid, row, col);
  const QString text = grid.Text();
  if (text.isEmpty()) return 0;
  return Vb::cInt(QVariant(text));
}

QString pfSprGetText(Controls::SpreadGrid& grid, int row, int col) {
  select(grid, row, col);
  return grid.Text();
}

void psSprGotoCell(Controls::SpreadGrid& grid, int row, int col) {
  select(grid, row, col);
  grid.showCell(grid.Col(), grid.Row());
}

void psSprSetComboIndex(Controls::SpreadGrid& grid, int row, int col, qint16 index) {
  select(grid, row, col);
  if (isCombo(grid)) grid.setValue(QString::number(index));
}

void psSprSetText(Controls::SpreadGrid& grid, int row, int col, const QVariant& value) {
  const QString text = Vb::isNullOrEmpty(value) ? QString() : Vb::cStr(value);
  select(grid, row, col);
  grid.setText(text);
}

void psSprInsertRow(Controls::SpreadGrid& grid, int row) {
  select(grid, row, -1);
  grid.InsertRows(grid.Row(), 1);
}

}  // namespace modSprFunc
