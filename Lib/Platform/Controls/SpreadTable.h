#pragma once
// The table inside SpreadGrid: asks the grid before the active cell moves and hands keys and clicks to it.
#include <QTableWidget>

namespace Controls {

class SpreadGrid;

class SpreadTable : public QTableWidget {
 public:
  explicit SpreadTable(SpreadGrid* grid);
  // Moves Qt's current cell without asking the grid (the grid has already decided).
  void placeCurrent(int row0, int col0);

 protected:
  QModelIndex moveCursor(CursorAction action, Qt::KeyboardModifiers modifiers) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseDoubleClickEvent(QMouseEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void currentChanged(const QModelIndex& current, const QModelIndex& previous) override;
  void focusOutEvent(QFocusEvent* event) override;
  bool viewportEvent(QEvent* event) override;

 private:
  SpreadGrid* m_grid;
  bool m_placing = false;
};

}  // namespace Controls
