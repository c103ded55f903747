#pragma once
// A two-dimensional array of values (rows from 1, columns from 0) shown as a table: each shown column is
// bound to one array column, and a column's value items show a caption in place of a stored value.
#include <QAbstractTableModel>
#include <QList>
#include <QVariant>

#include <vector>

namespace Controls {

struct ValueItem {
  QString value;
  QString caption;
};

struct ArrayColumn {
  int arrayColumn = 0;
  QString caption;
  double widthCharacters = 10;
  QList<ValueItem> valueItems;
  bool editable = false;
  Qt::Alignment alignment = Qt::AlignLeft | Qt::AlignVCenter;
};

class ArrayModel : public QAbstractTableModel {
  Q_OBJECT

 public:
  explicit ArrayModel(QObject* parent = nullptr);

  // Sizes the array to rows 1..rows and columns 0..columns-1, every cell empty.
  void ReDim(int rows, int columns);
  int arrayRows() const { return m_rows; }
  int arrayColumns() const { return m_columns; }
  // Out of bounds reads give a null value; out of bounds writes are refused (false), as VB's error 9 would.
  QVariant Value(int row, int column) const;
  bool setValue(int row, int column, const QVariant& value);

  void setColumns(const QList<ArrayColumn>& columns);
  const QList<ArrayColumn>& columns() const { return m_shown; }
  // Tells the views that the array was refilled or resized.
  void ReBind();

  int rowCount(const QModelIndex& parent = {}) const override;
  int columnCount(const QModelIndex& parent = {}) const override;
  QVariant data(const QModelIndex& index, int role) const override;
  bool setData(const QModelIndex& index, const QVariant& value, int role) override;
  Qt::ItemFlags flags(const QModelIndex& index) const override;
  QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

 private:
  bool inArray(int row, int column) const { return row >= 1 && row <= m_rows && column >= 0 && column < m_columns; }

  int m_rows = 0;
  int m_columns = 0;
  std::vector<QVariant> m_cells;
  QList<ArrayColumn> m_shown;
};

}  // namespace Controls
