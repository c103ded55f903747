#pragma once
// The list grid bound to an array: whole-row highlight, no rows added or removed, value items edited by
// choosing a caption; Bookmark is the array row, Row the current row counted from the first shown row.
#include <QTableView>

#include "Platform/Controls/ArrayModel.h"

namespace Controls {

class ArrayGrid : public QTableView {
  Q_OBJECT

 public:
  explicit ArrayGrid(QWidget* parent = nullptr);

  ArrayModel& array() { return *m_model; }
  const ArrayModel& array() const { return *m_model; }
  // Binds the shown columns and sizes them (widths in characters of the grid's font).
  void setColumns(const QList<ArrayColumn>& columns);
  // Shows the array again after it was refilled; the first row becomes current.
  void ReBind();
  // Repaints the rows from the array as it is now, keeping the current row.
  void Refresh();

  // The array row of the current row, 0 when there is none.
  int Bookmark() const;
  bool setBookmark(int arrayRow);
  // The current row counted from the first shown row (0 for the top row in view), -1 when there is none.
  int Row() const;
  void setRow(int row);
  // The array row of the first shown row, 0 when there is none.
  int FirstRow() const;
  // The current shown column (0 for the first), -1 when there is none.
  int Col() const;
  // Writes a cell edit that is still open into the array.
  void Update();

 signals:
  void DblClick();
  // Setting keyAscii to 0 swallows the key.
  void KeyPress(int& keyAscii);
  void MouseDown(int button, int shift, int x, int y);

 protected:
  void changeEvent(QEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseDoubleClickEvent(QMouseEvent* event) override;

 private:
  ArrayModel* m_model;
};

}  // namespace Controls
