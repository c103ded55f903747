#pragma once
// The spreadsheet grid of the screens: 1-based cells addressed by column and row, row 0 the column headers
// and column 0 the row headers, typed cells, and the grid's events as signals with its arguments.
#include <QColor>
#include <QFont>
#include <QList>
#include <QWidget>

#include <functional>
#include <vector>

#include "Platform/Controls/SpreadCellType.h"

class QTableWidget;
class QTableWidgetItem;
class QKeyEvent;

namespace Controls {

class SpreadDelegate;
class SpreadTable;

// A rectangle of cells, corners included, 1-based.
struct SpreadBlock {
  int col = 0;
  int row = 0;
  int col2 = 0;
  int row2 = 0;
  bool operator==(const SpreadBlock&) const = default;
};

class SpreadGrid : public QWidget {
  Q_OBJECT

 public:
  enum class OperationMode {
    Normal,       // cells are edited where their type and lock allow
    ReadOnly,     // cells are selected one by one, nothing is edited
    RowMode,      // the active row is highlighted, cells are edited
    SingleSelect  // one whole row is highlighted, nothing is edited
  };
  // Where Enter moves the active cell when no handler swallowed it.
  enum class EnterAction { None, Down, Next };

  explicit SpreadGrid(QWidget* parent = nullptr);
  ~SpreadGrid() override;

  int MaxRows() const;
  void setMaxRows(int rows);
  int MaxCols() const;
  void setMaxCols(int cols);

  // The addressed cell, used by Text, Value, setCellType and the like without a position.
  int Col() const { return m_col; }
  void setCol(int col) { m_col = col; }
  int Row() const { return m_row; }
  void setRow(int row) { m_row = row; }
  QString Text() const { return GetText(m_col, m_row); }
  void setText(const QString& text) { SetText(m_col, m_row, text); }
  QString Value() const { return GetValue(m_col, m_row); }
  void setValue(const QString& value) { SetValue(m_col, m_row, value); }

  // The text as shown: numbers with their decimals (and separators when the cell has them), the item of a
  // combo cell, "1"/"0" for a check box. Row 0 and column 0 are the headers. A cell outside the grid reads "".
  QString GetText(int col, int row) const;
  // Writes by code: a number cell parses the text, a combo cell chooses the item with that text.
  void SetText(int col, int row, const QString& text);
  // The value: the plain number, the combo index ("-1" when nothing is chosen), "1"/"0" for a check box.
  QString GetValue(int col, int row) const;
  // A combo cell takes an index (anything else means no choice); other cells take the value as a text.
  void SetValue(int col, int row, const QString& value);
  // Empties the cells of the block (the headers included when the block covers row or column 0).
  void ClearRange(int col, int row, int col2, int row2);

  // -1 as column or row means every column or row; a type given for a whole column is also the type of the
  // rows added later.
  void setCellType(int col, int row, const SpreadCellType& type);
  SpreadCellType cellType(int col, int row) const;
  bool Lock(int col, int row) const;
  void setLock(int col, int row, bool locked);

  bool ColHidden(int col) const;
  void setColHidden(int col, bool hidden);
  // Width in characters of the grid's font (a full-width character counts two); 0 hides the column.
  double ColWidth(int col) const;
  void setColWidth(int col, double characters);
  // Height in points; row 0 is the header row, -1 every data row (and the rows added later). Until a height
  // is given for every data row, data rows are as high as the grid's text plus a few pixels, following its font.
  double RowHeight(int row) const;
  void setRowHeight(int row, double points);

  // Colours of cells (-1 for every column or row); an invalid colour returns the cell to the grid's own.
  QColor BackColor(int col, int row) const;
  void setBackColor(int col, int row, const QColor& color);
  void setForeColor(int col, int row, const QColor& color);
  QColor cellBackColor() const { return m_cellBack; }
  void setCellBackColor(const QColor& color);
  void setHeaderBackColor(const QColor& color);
  void setHeaderForeColor(const QColor& color);
  void setSelBackColor(const QColor& color);
  // The area beyond the last row and column.
  void setGrayAreaBackColor(const QColor& color);

  // The active cell. Moving it by code raises LeaveCell (and LeaveRow for another row) like a move by the
  // user; returns false when a handler cancelled the move. The active row is 0 while the grid has no rows.
  int ActiveCol() const { return m_activeCol; }
  int ActiveRow() const { return m_activeRow; }
  bool setActiveCell(int col, int row);
  // The blocks of cells the user has selected (the active cell alone is a block of one cell).
  QList<SpreadBlock> selectedBlocks() const;
  // Scrolls so that the cell is in view, with the cell at the top left.
  void showCell(int col, int row);

  // Rows move down (or up); the row count stays, rows pushed past the last row are dropped and rows
  // opened at the end are empty.
  void InsertRows(int row, int count);
  void DeleteRows(int row, int count);
  // Exchanges the contents (texts, cell types, locks) of the block with the block of the same size at the
  // destination; colours stay where they are.
  void SwapRange(int col, int row, int col2, int row2, int destCol, int destRow);
  // Sorts whole rows firstRow..lastRow by one column: numerically for number cells, as text otherwise;
  // empty cells go last in either order; rows with equal keys keep their order.
  void SortRows(int firstRow, int lastRow, int keyCol, bool ascending);

  // Off while filling: nothing is painted until it is on again.
  bool ReDraw() const { return m_redraw; }
  void setReDraw(bool on);
  OperationMode operationMode() const { return m_mode; }
  void setOperationMode(OperationMode mode);
  EnterAction enterAction() const { return m_enterAction; }
  void setEnterAction(EnterAction action) { m_enterAction = action; }
  // Shows a cell's full text as a tip when it does not fit its column.
  bool textTip() const { return m_textTip; }
  void setTextTip(bool on) { m_textTip = on; }

  // Starts editing the cell as a double click would (nothing for locked or non-editable cells).
  void editCell(int col, int row);
  // Hands what was typed into the open cell editor to its cell, as leaving the cell would, the editing going on: a
  // command that reads the grid while the user is still typing in a cell (a function key) reads what the cell shows.
  void settle();
  // The table inside, for tests and screenshots.
  QTableWidget* table() const;
  // The height of a data row that follows its font: the text's height and a few pixels. The list grid uses it too.
  static int textRowPixels(const QFont& font);

 signals:
  void Click(int col, int row);
  void DblClick(int col, int row);
  // The user changed a cell's contents.
  void Change(int col, int row);
  void LeaveCell(int col, int row, int newCol, int newRow, bool& cancel);
  void LeaveRow(int row, int newRow, bool& cancel);
  void ComboDropDown(int col, int row);
  void ComboCloseUp(int col, int row, int selChange);
  void ComboSelChange(int col, int row);
  // A button was pressed, or a check box changed (by the user or by code); state is the box's new value.
  void ButtonClicked(int col, int row, int state);
  // Setting keyCode or keyAscii to 0 swallows the key; another keyAscii types that character instead.
  void KeyDown(int& keyCode, int shift);
  void KeyPress(int& keyAscii);
  void TextTipFetch(int col, int row, QString& tip, bool& show);
  void LostFocus();

 protected:
  void changeEvent(QEvent* event) override;

 private:
  friend class SpreadDelegate;
  friend class SpreadTable;

  bool inGrid(int col, int row) const;
  QTableWidgetItem* itemAt(int col, int row) const;
  QTableWidgetItem* ensureItem(int col, int row);
  int typeId(const SpreadCellType& type);
  const SpreadCellType& typeOf(int col, int row) const;
  QString storedAt(int col, int row) const;
  void store(int col, int row, const QString& stored);
  void forEachCell(int col, int row, const std::function<void(int, int)>& action);
  bool editable(int col, int row) const;
  int pixelsOfPoints(double points) const;
  double charWidth() const;
  // Sets the pixel width of a column from its width in characters, with room for the arrow of a combo column.
  void applyColWidth(int col);
  void placeCurrent();
  QString headerText(int col, int row) const;

  // Hooks of the table, the delegate and its editors.
  bool requestMove(int newCol, int newRow);
  // target is the table, or the editor of the cell being edited.
  bool handleKey(QKeyEvent* event, QWidget* target);
  // Shows the key to the KeyDown handlers with what is being typed in target (a cell's line editor) in its cell;
  // true when a handler took the key.
  bool keyDownTaken(const QKeyEvent& event, QWidget* target);
  // Leaves a key that is the screen's to the screen: true when it is one.
  static bool handsOn(QKeyEvent& event);
  void applyEnter();
  void commitEdit(int col, int row, const QString& stored);
  void pressButton(int col, int row);
  void toggleCheck(int col, int row);

  SpreadTable* m_table = nullptr;
  SpreadDelegate* m_delegate = nullptr;
  std::vector<SpreadCellType> m_types;  // id 0 is the default edit cell
  std::vector<int> m_colType;           // type id of each column, index col - 1
  std::vector<bool> m_colLock;
  std::vector<double> m_colWidth;
  // Columns where a cell or the whole column has been a list: their width keeps room for its arrow.
  std::vector<bool> m_colList;
  bool m_dataRowHeightSet = false;  // false: data rows follow the font
  int m_col = 1;
  int m_row = 1;
  int m_activeCol = 1;
  int m_activeRow = 0;
  bool m_redraw = true;
  bool m_textTip = true;
  bool m_replaying = false;
  // The typing is in the cell for a KeyDown handler only: the cell has not changed yet.
  bool m_typingShown = false;
  // While rows move, the active cell keeps its numbers whatever Qt does with its current cell.
  bool m_keepActive = false;
  OperationMode m_mode = OperationMode::Normal;
  EnterAction m_enterAction = EnterAction::None;
  QColor m_cellBack = Qt::white;
};

}  // namespace Controls
