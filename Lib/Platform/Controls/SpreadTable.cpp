/*
 * The table translates Qt's 0-based rows and columns into the grid's 1-based cells and hands
 * cursor moves, clicks, keys, focus loss and tool tips to the grid. Moves by key or mouse first
 * ask requestMove and stay put when it refuses. currentChanged copies Qt's current cell into the
 * grid's active cell, except while placeCurrent runs (m_placing) or while the grid's m_keepActive
 * is on.
 */
#include "Platform/Controls/SpreadTable.h"

#include <QApplication>
#include <QHelpEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QTimer>
#include <QToolTip>

#include "Platform/Controls/SpreadGrid.h"

namespace Controls {

SpreadTable::SpreadTable(SpreadGrid* grid) : QTableWidget(grid), m_grid(grid) {}

// A position outside the table is ignored, so an empty table gets no current cell; m_placing is on
// only for the setCurrentCell call.
void SpreadTable::placeCurrent(int row0, int col0) {
  if (row0 < 0 || row0 >= rowCount() || col0 < 0 || col0 >= columnCount()) return;
  m_placing = true;
  QItemSelectionModel::SelectionFlags command = QItemSelectionModel::ClearAndSelect;
  // In row selection the whole row is selected with the cell, keeping the highlight of the row
  // modes.
  if (selectionBehavior() == QAbstractItemView::SelectRows) command |= QItemSelectionModel::Rows;
  setCurrentCell(row0, col0, command);
  m_placing = false;
}

QModelIndex SpreadTable::moveCursor(CursorAction action, Qt::KeyboardModifiers modifiers) {
  const QModelIndex next = QTableWidget::moveCursor(action, modifiers);
  // An invalid index or no move needs no asking; on a refusal the current index is returned, so Qt
  // does not move.
  if (!next.isValid() || next == currentIndex()) return next;
  if (!m_grid->requestMove(next.column() + 1, next.row() + 1)) return currentIndex();
  return next;
}

void SpreadTable::mousePressEvent(QMouseEvent* event) {
  const QModelIndex index = indexAt(event->position().toPoint());
  // A refused move still raises Click but skips Qt's press handling, so neither the current cell
  // nor the selection changes.
  if (index.isValid() && index != currentIndex() && !m_grid->requestMove(index.column() + 1, index.row() + 1)) {
    emit m_grid->Click(index.column() + 1, index.row() + 1);
    return;
  }
  QTableWidget::mousePressEvent(event);
  if (index.isValid()) emit m_grid->Click(index.column() + 1, index.row() + 1);
}

void SpreadTable::mouseDoubleClickEvent(QMouseEvent* event) {
  const QModelIndex index = indexAt(event->position().toPoint());
  if (!index.isValid()) {
    QTableWidget::mouseDoubleClickEvent(event);
    return;
  }
  const int col = index.column() + 1;
  const int row = index.row() + 1;
  emit m_grid->DblClick(col, row);
  // A list opens on a double click anywhere in its cell, whatever its first click did; not on a cell the
  // screen refused to move to.
  if (m_grid->typeOf(col, row).kind == SpreadCellType::Kind::ComboBox) {
    // The active cell is elsewhere when the first click's move was refused. The editor is opened
    // from the event loop, after this handler has returned. For a combo cell, Qt's own
    // double-click handling is skipped either way.
    if (col == m_grid->ActiveCol() && row == m_grid->ActiveRow())
      QTimer::singleShot(0, m_grid, [grid = m_grid, col, row] { grid->editCell(col, row); });
    return;
  }
  QTableWidget::mouseDoubleClickEvent(event);
}

void SpreadTable::keyPressEvent(QKeyEvent* event) {
  // A key that the cell's editor did not take comes on here; the grid raised its key events from the editor.
  const QWidget* focus = QApplication::focusWidget();
  // A focus widget inside the table other than the table itself is an open cell editor; true from
  // either branch stops Qt's own key handling.
  const bool fromEditor = focus != nullptr && focus != this && isAncestorOf(focus);
  if (fromEditor ? SpreadGrid::handsOn(*event) : m_grid->handleKey(event, this)) return;
  QTableWidget::keyPressEvent(event);
}

void SpreadTable::currentChanged(const QModelIndex& current, const QModelIndex& previous) {
  QTableWidget::currentChanged(current, previous);
  if (!m_placing && !m_grid->m_keepActive && current.isValid()) {
    m_grid->m_activeCol = current.column() + 1;
    m_grid->m_activeRow = current.row() + 1;
  }
}

void SpreadTable::focusOutEvent(QFocusEvent* event) {
  QTableWidget::focusOutEvent(event);
  const QWidget* now = QApplication::focusWidget();
  // Focus moving to a widget inside the table, such as a cell editor, is not a loss; only leaving
  // the table raises LostFocus.
  if (now == nullptr || !isAncestorOf(now)) emit m_grid->LostFocus();
}

bool SpreadTable::viewportEvent(QEvent* event) {
  // Other events, or tips turned off, get Qt's handling.
  if (event->type() != QEvent::ToolTip || !m_grid->m_textTip) return QTableWidget::viewportEvent(event);
  auto* help = static_cast<QHelpEvent*>(event);
  const QModelIndex index = indexAt(help->pos());
  if (!index.isValid()) {
    QToolTip::hideText();
    return true;
  }
  const int col = index.column() + 1;
  const int row = index.row() + 1;
  QString tip = m_grid->GetText(col, row);
  // By default the tip shows only when the text plus 6 pixels is wider than the column;
  // TextTipFetch handlers may change both the tip and whether it shows.
  bool show = !tip.isEmpty() && fontMetrics().horizontalAdvance(tip) + 6 > columnWidth(index.column());
  emit m_grid->TextTipFetch(col, row, tip, show);
  if (show)
    QToolTip::showText(help->globalPos(), tip, viewport(), visualRect(index));
  else
    QToolTip::hideText();
  return true;
}

}  // namespace Controls
