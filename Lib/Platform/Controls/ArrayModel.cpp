#include "Platform/Controls/ArrayModel.h"

namespace Controls {

ArrayModel::ArrayModel(QObject* parent) : QAbstractTableModel(parent) {}

void ArrayModel::ReDim(int rows, int columns) {
  beginResetModel();
  m_rows = std::max(0, rows);
  m_columns = std::max(0, columns);
  m_cells.assign(static_cast<size_t>(m_rows) * static_cast<size_t>(m_columns), QVariant());
  endResetModel();
}

QVariant ArrayModel::Value(int row, int column) const {
  if (!inArray(row, column)) return {};
  return m_cells[static_cast<size_t>(row - 1) * static_cast<size_t>(m_columns) + static_cast<size_t>(column)];
}

bool ArrayModel::setValue(int row, int column, const QVariant& value) {
  if (!inArray(row, column)) return false;
  m_cells[static_cast<size_t>(row - 1) * static_cast<size_t>(m_columns) + static_cast<size_t>(column)] = value;
  for (int c = 0; c < m_shown.size(); ++c)
    if (m_shown[c].arrayColumn == column) emit dataChanged(index(row - 1, c), index(row - 1, c));
  return true;
}

void ArrayModel::setColumns(const QList<ArrayColumn>& columns) {
  beginResetModel();
  m_shown = columns;
  endResetModel();
}

void ArrayModel::ReBind() {
  beginResetModel();
  endResetModel();
}

int ArrayModel::rowCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : m_rows; }

int ArrayModel::columnCount(const QModelIndex& parent) const {
  return parent.isValid() ? 0 : static_cast<int>(m_shown.size());
}

QVariant ArrayModel::data(const QModelIndex& index, int role) const {
  if (!index.isValid() || index.column() >= m_shown.size()) return {};
  const ArrayColumn& column = m_shown[index.column()];
  const QVariant value = Value(index.row() + 1, column.arrayColumn);
  switch (role) {
    case Qt::DisplayRole: {
      const QString text = value.toString();
      for (const ValueItem& item : column.valueItems)
        if (item.value == text) return item.caption;
      return text;
    }
    case Qt::EditRole:
      return value;
    case Qt::TextAlignmentRole:
      return static_cast<int>(column.alignment);
    default:
      return {};
  }
}

bool ArrayModel::setData(const QModelIndex& index, const QVariant& value, int role) {
  if (role != Qt::EditRole || !index.isValid() || index.column() >= m_shown.size()) return false;
  return setValue(index.row() + 1, m_shown[index.column()].arrayColumn, value);
}

Qt::ItemFlags ArrayModel::flags(const QModelIndex& index) const {
  if (!index.isValid() || index.column() >= m_shown.size()) return Qt::NoItemFlags;
  Qt::ItemFlags f = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
  if (m_shown[index.column()].editable) f |= Qt::ItemIsEditable;
  return f;
}

QVariant ArrayModel::headerData(int section, Qt::Orientation orientation, int role) const {
  if (orientation == Qt::Horizontal && role == Qt::DisplayRole && section >= 0 && section < m_shown.size())
    return m_shown[section].caption;
  return QAbstractTableModel::headerData(section, orientation, role);
}

}  // namespace Controls
