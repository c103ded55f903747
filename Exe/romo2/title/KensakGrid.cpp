/*
 * Stores each grid as a vector of rows, each holding m_columns strings, addressed 1-based by
 * column and row; every accessor checks both bounds.
 */
#include "romo2/title/KensakGrid.h"

#include "Platform/Vb/VbConvert.h"
#include "Platform/Vb/VbString.h"

namespace Kensak {

void GridRows::setMaxRows(int rows) {
  // Existing rows keep their cells; the clamp keeps the active row inside the grid, 0 when it
  // becomes empty.
  m_rows.resize(static_cast<std::size_t>(std::max(rows, 0)), std::vector<QString>(static_cast<std::size_t>(m_columns)));
  if (m_activeRow > MaxRows()) m_activeRow = MaxRows();
}

QString GridRows::cell(int col, int row) const {
  if (row < 1 || row > MaxRows() || col < 1 || col > m_columns) return {};
  return m_rows[static_cast<std::size_t>(row - 1)][static_cast<std::size_t>(col - 1)];
}

void GridRows::setCell(int col, int row, const QString& value) {
  if (row < 1 || row > MaxRows() || col < 1 || col > m_columns) return;
  m_rows[static_cast<std::size_t>(row - 1)][static_cast<std::size_t>(col - 1)] = value;
}

double GridRows::number(int col, int row) const { return Vb::val(cell(col, row)); }

int GridRows::choice(int col, int row) const {
  const QString value = cell(col, row);
  // Val truncates, so "-1" reads as -1 and "2" as 2.
  return value.isEmpty() ? -1 : static_cast<int>(Vb::val(value));
}

bool GridRows::blank(int col, int row) const { return Vb::trim(cell(col, row)).isEmpty(); }

int GridRows::insertRow() {
  // With 3 rows and row 2 active, the new row becomes row 3 and the old row 3 moves to 4; an
  // active row of 0 on a filled grid inserts at the top.
  const int row = MaxRows() == 0 ? 1 : std::min(m_activeRow + 1, MaxRows() + 1);
  m_rows.insert(m_rows.begin() + (row - 1), std::vector<QString>(static_cast<std::size_t>(m_columns)));
  m_activeRow = row;
  return row;
}

void GridRows::deleteRow(int row) {
  if (row < 1 || row > MaxRows()) return;
  m_rows.erase(m_rows.begin() + (row - 1));
  // Only an active row past the end moves; after deleting a row above it, the same index names the
  // next row down.
  if (m_activeRow > MaxRows()) m_activeRow = MaxRows();
}

void GridRows::swapRows(int row1, int row2) {
  if (row1 < 1 || row1 > MaxRows() || row2 < 1 || row2 > MaxRows()) return;
  std::swap(m_rows[static_cast<std::size_t>(row1 - 1)], m_rows[static_cast<std::size_t>(row2 - 1)]);
}

}  // namespace Kensak
