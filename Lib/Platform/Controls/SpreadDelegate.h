#pragma once
// Paints and edits the cells of SpreadGrid by their cell type, so that no cell needs a widget of its own.
#include <QStyledItemDelegate>

namespace Controls {

class SpreadGrid;

class SpreadDelegate : public QStyledItemDelegate {
 public:
  explicit SpreadDelegate(SpreadGrid* grid);

  void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
  QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option,
                        const QModelIndex& index) const override;
  void setEditorData(QWidget* editor, const QModelIndex& index) const override;
  void setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const override;

 protected:
  bool editorEvent(QEvent* event, QAbstractItemModel* model, const QStyleOptionViewItem& option,
                   const QModelIndex& index) override;
  bool eventFilter(QObject* object, QEvent* event) override;

 private:
  void focusMoved(QWidget* now);

  SpreadGrid* m_grid;
};

}  // namespace Controls
