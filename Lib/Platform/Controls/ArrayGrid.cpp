#include "Platform/Controls/ArrayGrid.h"

#include <QApplication>
#include <QComboBox>
#include <QHeaderView>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QStyledItemDelegate>

#include "Platform/Controls/SpreadGrid.h"
#include "Platform/Controls/VbKeys.h"

namespace Controls {

namespace {

// Edits a value-item column by a list of its captions; other editable columns take a plain text.
class ValueItemDelegate : public QStyledItemDelegate {
 public:
  using QStyledItemDelegate::QStyledItemDelegate;

  QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option, const QModelIndex& index) const override {
    const auto* model = qobject_cast<const ArrayModel*>(index.model());
    const QList<ValueItem>& items = model->columns()[index.column()].valueItems;
    if (items.isEmpty()) return QStyledItemDelegate::createEditor(parent, option, index);
    auto* combo = new QComboBox(parent);
    for (const ValueItem& item : items) combo->addItem(item.caption, item.value);
    return combo;
  }

  void setEditorData(QWidget* editor, const QModelIndex& index) const override {
    if (auto* combo = qobject_cast<QComboBox*>(editor)) {
      combo->setCurrentIndex(combo->findData(index.data(Qt::EditRole).toString()));
      return;
    }
    QStyledItemDelegate::setEditorData(editor, index);
  }

  void setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const override {
    if (auto* combo = qobject_cast<QComboBox*>(editor)) {
      if (combo->currentIndex() >= 0) model->setData(index, combo->currentData(), Qt::EditRole);
      return;
    }
    QStyledItemDelegate::setModelData(editor, model, index);
  }
};

}  // namespace

ArrayGrid::ArrayGrid(QWidget* parent) : QTableView(parent), m_model(new ArrayModel(this)) {
  setModel(m_model);
  setItemDelegate(new ValueItemDelegate(this));
  setSelectionBehavior(QAbstractItemView::SelectRows);
  setSelectionMode(QAbstractItemView::SingleSelection);
  setEditTriggers(QAbstractItemView::SelectedClicked | QAbstractItemView::EditKeyPressed |
                  QAbstractItemView::AnyKeyPressed);
  setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  setTabKeyNavigation(false);
  verticalHeader()->setVisible(false);
  horizontalHeader()->setSectionsMovable(false);
  horizontalHeader()->setHighlightSections(false);
  setCornerButtonEnabled(false);
  verticalHeader()->setDefaultSectionSize(SpreadGrid::textRowPixels(font()));
}

void ArrayGrid::changeEvent(QEvent* event) {
  QTableView::changeEvent(event);
  if (event->type() == QEvent::FontChange) verticalHeader()->setDefaultSectionSize(SpreadGrid::textRowPixels(font()));
}

void ArrayGrid::setColumns(const QList<ArrayColumn>& columns) {
  m_model->setColumns(columns);
  const int unit = fontMetrics().horizontalAdvance(QLatin1Char('0'));
  for (int c = 0; c < columns.size(); ++c) setColumnWidth(c, qRound(columns[c].widthCharacters * unit) + 6);
}

void ArrayGrid::ReBind() {
  m_model->ReBind();
  if (m_model->rowCount() > 0) setCurrentIndex(m_model->index(0, 0));
}

void ArrayGrid::Refresh() {
  if (m_model->rowCount() > 0 && m_model->columnCount() > 0)
    emit m_model->dataChanged(m_model->index(0, 0), m_model->index(m_model->rowCount() - 1, m_model->columnCount() - 1));
  viewport()->update();
}

int ArrayGrid::Bookmark() const { return currentIndex().isValid() ? currentIndex().row() + 1 : 0; }

bool ArrayGrid::setBookmark(int arrayRow) {
  if (arrayRow < 1 || arrayRow > m_model->rowCount()) return false;
  const int column = currentIndex().isValid() ? currentIndex().column() : 0;
  setCurrentIndex(m_model->index(arrayRow - 1, column));
  scrollTo(currentIndex());
  return true;
}

int ArrayGrid::FirstRow() const {
  const int top = rowAt(0);
  return top >= 0 ? top + 1 : (m_model->rowCount() > 0 ? 1 : 0);
}

int ArrayGrid::Row() const {
  if (!currentIndex().isValid()) return -1;
  return currentIndex().row() - (FirstRow() - 1);
}

void ArrayGrid::setRow(int row) { setBookmark(FirstRow() + row); }

int ArrayGrid::Col() const { return currentIndex().isValid() ? currentIndex().column() : -1; }

void ArrayGrid::Update() {
  if (state() != QAbstractItemView::EditingState) return;
  QWidget* editor = QApplication::focusWidget();
  if (editor == nullptr || !isAncestorOf(editor)) return;
  commitData(editor);
  closeEditor(editor, QAbstractItemDelegate::NoHint);
}

void ArrayGrid::keyPressEvent(QKeyEvent* event) {
  int keyAscii = vbKeyAscii(*event);
  if (keyAscii != 0) {
    emit KeyPress(keyAscii);
    if (keyAscii == 0) return;
  }
  QTableView::keyPressEvent(event);
}

void ArrayGrid::mousePressEvent(QMouseEvent* event) {
  const int button = event->button() == Qt::LeftButton ? 1 : event->button() == Qt::RightButton ? 2 : 4;
  QTableView::mousePressEvent(event);
  const QPoint p = event->position().toPoint();
  emit MouseDown(button, vbShift(event->modifiers()), p.x(), p.y());
}

void ArrayGrid::mouseDoubleClickEvent(QMouseEvent* event) {
  QTableView::mouseDoubleClickEvent(event);
  emit DblClick();
}

}  // namespace Controls
