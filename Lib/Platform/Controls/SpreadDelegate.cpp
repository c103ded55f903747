#include "Platform/Controls/SpreadDelegate.h"

#include <QApplication>
#include <QComboBox>
#include <QFocusEvent>
#include <QFontMetrics>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QPointer>
#include <QRegularExpressionValidator>
#include <QTableWidget>
#include <QTimer>

#include <cmath>
#include <functional>

#include "Platform/Controls/NumberRules.h"
#include "Platform/Controls/SpreadGrid.h"
#include "Platform/Controls/TextRules.h"
#include "Platform/Controls/TypingFocus.h"

namespace Controls {

namespace {

// A list editor that reports when its list opens and closes, as the grid's combo events need.
class ComboEditor : public QComboBox {
 public:
  using QComboBox::QComboBox;
  std::function<void()> onShow;
  std::function<void()> onHide;
  int shownIndex = -1;
  bool open = false;

  void showPopup() override {
    shownIndex = currentIndex();
    open = true;
    if (onShow) onShow();
    QComboBox::showPopup();
  }
  void hidePopup() override {
    QComboBox::hidePopup();
    if (!open) return;
    open = false;
    if (onHide) onHide();
  }
};

int integerDigits(double value) {
  const double a = std::floor(std::fabs(value));
  return a < 1 ? 1 : static_cast<int>(std::floor(std::log10(a))) + 1;
}

QRegularExpression numberShape(const SpreadCellType& type) {
  const int digits = std::max(integerDigits(type.minimum), integerDigits(type.maximum));
  QString shape = type.minimum < 0 ? QStringLiteral("-?") : QString();
  shape += QStringLiteral("\\d{0,%1}").arg(digits);
  if (type.kind == SpreadCellType::Kind::Float && type.decimals > 0)
    shape += QStringLiteral("(\\.\\d{0,%1})?").arg(type.decimals);
  return QRegularExpression(shape);
}

// The drop-down button of a list cell: a square at its right end, as high as the row.
QRect arrowArea(const QRect& cell) {
  return QRect(cell.right() - cell.height() + 1, cell.top(), cell.height(), cell.height());
}

// Where a line of text stands in a cell, as high as the font's line. The rows the font inks, from the top of a
// full-width character to the bottom of an underscore, are centred in the cell with at least one row of the cell's
// background left below them, so that an underscore never meets the grid line. Centring the font's whole line
// instead, whose lowest row holds no ink, puts the underscore on the grid line in a row as low as the line. In a row
// too low for the ink and the gap, the gap is kept and the top of the tallest characters is cut: an underscore on
// the grid line reads as a blank.
QRect textLine(const QRect& cell, const QFontMetrics& metrics) {
  const QRect ink = metrics.tightBoundingRect(QStringLiteral(u"|_商"));
  const int inkTop = cell.top() + std::min((cell.height() - ink.height()) / 2, cell.height() - ink.height() - 1);
  const int baseline = inkTop - ink.top();
  return QRect(cell.left(), baseline - metrics.ascent(), cell.width(), metrics.height());
}

// A line editor whose text stands where the cell drew it: a frameless line edit keeps one pixel less at its ends
// than the cell's text.
QLineEdit* lineEditor(QWidget* parent) {
  auto* edit = new QLineEdit(parent);
  edit->setFrame(false);
  edit->setTextMargins(1, 0, 1, 0);
  return edit;
}

QRect centred(const QRect& cell, const QSize& size) {
  return QRect(cell.center() - QPoint(size.width() / 2, size.height() / 2), size);
}

}  // namespace

SpreadDelegate::SpreadDelegate(SpreadGrid* grid) : QStyledItemDelegate(grid), m_grid(grid) {
  connect(qApp, &QApplication::focusChanged, this, [this](QWidget*, QWidget* now) { focusMoved(now); });
}

void SpreadDelegate::focusMoved(QWidget* now) {
  // The focus that goes nowhere (the grid going away takes it from its editor while its table is deleted) leaves
  // no cell.
  if (now == nullptr) return;
  QTableWidget* table = m_grid->table();
  if (table == nullptr) return;
  QWidget* editor = table->indexWidget(table->currentIndex());
  if (editor == nullptr || !focusMoveLeavesTyping(*editor, now)) return;
  emit commitData(editor);
  emit closeEditor(editor, QAbstractItemDelegate::NoHint);
}

void SpreadDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const {
  const int col = index.column() + 1;
  const int row = index.row() + 1;
  const SpreadCellType& type = m_grid->typeOf(col, row);
  const QString stored = index.data(Qt::DisplayRole).toString();
  const QWidget* widget = option.widget;
  QStyle* style = widget ? widget->style() : QApplication::style();
  const bool selected = option.state & QStyle::State_Selected;

  painter->save();
  const QVariant back = index.data(Qt::BackgroundRole);
  painter->fillRect(option.rect, selected                ? option.palette.brush(QPalette::Highlight)
                                 : back.canConvert<QBrush>() ? back.value<QBrush>()
                                                             : QBrush(m_grid->m_cellBack));
  const QVariant fore = index.data(Qt::ForegroundRole);
  const QColor pen = selected                     ? option.palette.color(QPalette::HighlightedText)
                     : fore.canConvert<QBrush>() ? fore.value<QBrush>().color()
                                                 : option.palette.color(QPalette::Text);
  painter->setPen(pen);
  painter->setFont(option.font);
  const QRect textRect = textLine(option.rect, QFontMetrics(option.font)).adjusted(3, 0, -3, 0);
  const int textFlags = static_cast<int>(type.alignment & Qt::AlignHorizontal_Mask) | Qt::AlignTop;

  switch (type.kind) {
    case SpreadCellType::Kind::CheckBox: {
      QStyleOptionButton box;
      const int side = std::min(option.rect.height() - 2, style->pixelMetric(QStyle::PM_IndicatorHeight));
      box.rect = centred(option.rect, QSize(side, side));
      box.state = QStyle::State_Enabled | (stored == QLatin1String("1") ? QStyle::State_On : QStyle::State_Off);
      style->drawPrimitive(QStyle::PE_IndicatorCheckBox, &box, painter, widget);
      break;
    }
    case SpreadCellType::Kind::Button: {
      QStyleOptionButton button;
      button.rect = option.rect.adjusted(1, 1, -1, -1);
      button.text = stored.isEmpty() ? type.caption : stored;
      button.state = QStyle::State_Enabled | QStyle::State_Raised;
      button.fontMetrics = option.fontMetrics;
      style->drawControl(QStyle::CE_PushButton, &button, painter, widget);
      break;
    }
    case SpreadCellType::Kind::ComboBox: {
      const int side = option.rect.height();
      QStyleOption arrow;
      arrow.rect = arrowArea(option.rect).adjusted(3, 3, -3, -3);
      arrow.palette = option.palette;
      arrow.palette.setColor(QPalette::ButtonText, pen);
      arrow.state = QStyle::State_Enabled;
      style->drawPrimitive(QStyle::PE_IndicatorArrowDown, &arrow, painter, widget);
      painter->setClipRect(option.rect);
      painter->drawText(textRect.adjusted(0, 0, -side, 0), textFlags, textOf(type, stored));
      break;
    }
    case SpreadCellType::Kind::Edit:
    case SpreadCellType::Kind::Integer:
    case SpreadCellType::Kind::Float:
    case SpreadCellType::Kind::StaticText:
      painter->setClipRect(option.rect);
      painter->drawText(textRect, textFlags, textOf(type, stored));
      break;
  }
  painter->restore();
}

QWidget* SpreadDelegate::createEditor(QWidget* parent, const QStyleOptionViewItem& option,
                                      const QModelIndex& index) const {
  Q_UNUSED(option);
  const int col = index.column() + 1;
  const int row = index.row() + 1;
  if (!m_grid->editable(col, row)) return nullptr;
  const SpreadCellType& type = m_grid->typeOf(col, row);
  switch (type.kind) {
    case SpreadCellType::Kind::Edit: {
      auto* edit = lineEditor(parent);
      // Of a paste longer than the cell holds, what fits is taken, as in a text box; an older value longer than
      // the cell holds may be shortened.
      auto* validator = new TextRulesValidator(type.text, edit);
      validator->follow(edit);
      edit->setValidator(validator);
      return edit;
    }
    case SpreadCellType::Kind::Integer:
    case SpreadCellType::Kind::Float: {
      auto* edit = lineEditor(parent);
      edit->setAlignment(type.alignment);
      edit->setValidator(new QRegularExpressionValidator(numberShape(type), edit));
      return edit;
    }
    case SpreadCellType::Kind::ComboBox: {
      auto* combo = new ComboEditor(parent);
      combo->addItems(type.items);
      auto* self = const_cast<SpreadDelegate*>(this);
      combo->onShow = [grid = m_grid, col, row] { emit grid->ComboDropDown(col, row); };
      // The list sets its new item only after it has closed, so the close is handled once that is done.
      // A handler of the change may show a box, in whose event loop the list editor may be closed and deleted.
      combo->onHide = [self, combo, grid = m_grid, col, row] {
        QTimer::singleShot(0, combo, [self, editor = QPointer<ComboEditor>(combo), grid, col, row] {
          const bool changed = editor->currentIndex() != editor->shownIndex;
          if (changed) emit self->commitData(editor);
          emit grid->ComboCloseUp(col, row, changed ? 1 : 0);
          if (editor && editor->isVisible()) emit self->closeEditor(editor);
        });
      };
      QTimer::singleShot(0, combo, [combo] { combo->showPopup(); });
      return combo;
    }
    case SpreadCellType::Kind::CheckBox:
    case SpreadCellType::Kind::Button:
    case SpreadCellType::Kind::StaticText:
      break;
  }
  return nullptr;
}

void SpreadDelegate::setEditorData(QWidget* editor, const QModelIndex& index) const {
  const SpreadCellType& type = m_grid->typeOf(index.column() + 1, index.row() + 1);
  const QString stored = index.data(Qt::DisplayRole).toString();
  if (auto* combo = qobject_cast<QComboBox*>(editor)) {
    combo->setCurrentIndex(comboIndexOf(type, stored));
  } else if (auto* edit = qobject_cast<QLineEdit*>(editor)) {
    if (auto* rules = edit->findChild<TextRulesValidator*>()) rules->settingText(stored);
    edit->setText(stored);
  }
}

void SpreadDelegate::setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const {
  Q_UNUSED(model);
  const int col = index.column() + 1;
  const int row = index.row() + 1;
  const SpreadCellType& type = m_grid->typeOf(col, row);
  QString stored;
  if (auto* combo = qobject_cast<QComboBox*>(editor)) {
    stored = combo->currentIndex() >= 0 ? QString::number(combo->currentIndex()) : QString();
  } else if (auto* edit = qobject_cast<QLineEdit*>(editor)) {
    stored = edit->text();
    if (type.isNumber() && !stored.isEmpty()) {
      // A number outside the cell's range is not taken: the cell keeps what it held.
      const auto n = parseNumber(stored);
      if (!n || *n < type.minimum || *n > type.maximum) return;
      stored = plainNumber(*n, type.shownDecimals());
    }
  }
  m_grid->commitEdit(col, row, stored);
}

bool SpreadDelegate::editorEvent(QEvent* event, QAbstractItemModel* model, const QStyleOptionViewItem& option,
                                 const QModelIndex& index) {
  if (event->type() != QEvent::MouseButtonRelease) return QStyledItemDelegate::editorEvent(event, model, option, index);
  const auto* mouse = static_cast<QMouseEvent*>(event);
  if (mouse->button() != Qt::LeftButton || !option.rect.contains(mouse->position().toPoint())) return false;
  const int col = index.column() + 1;
  const int row = index.row() + 1;
  // A click whose move to this cell was cancelled does not act on the cell.
  if (col != m_grid->ActiveCol() || row != m_grid->ActiveRow()) return false;
  switch (m_grid->typeOf(col, row).kind) {
    case SpreadCellType::Kind::CheckBox:
      m_grid->toggleCheck(col, row);
      return true;
    case SpreadCellType::Kind::Button:
      m_grid->pressButton(col, row);
      return true;
    case SpreadCellType::Kind::ComboBox:
      // One click drops the list only on its arrow; a double click anywhere in the cell opens it (SpreadTable).
      if (!m_grid->editable(col, row) || !arrowArea(option.rect).contains(mouse->position().toPoint())) return false;
      QTimer::singleShot(0, m_grid, [grid = m_grid, col, row] { grid->editCell(col, row); });
      return true;
    case SpreadCellType::Kind::Edit:
    case SpreadCellType::Kind::Integer:
    case SpreadCellType::Kind::Float:
    case SpreadCellType::Kind::StaticText:
      break;
  }
  return false;
}

bool SpreadDelegate::eventFilter(QObject* object, QEvent* event) {
  auto* widget = qobject_cast<QWidget*>(object);
  // Qt's delegate would take the text into the cell and close the editor on any focus-out, so that Escape could no
  // longer cancel it.
  if (widget != nullptr && event->type() == QEvent::FocusOut &&
      !focusOutLeavesTyping(static_cast<QFocusEvent*>(event)->reason())) {
    return false;
  }
  if (widget == nullptr || event->type() != QEvent::KeyPress) return QStyledItemDelegate::eventFilter(object, event);
  auto* key = static_cast<QKeyEvent*>(event);
  const bool enter = key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter;
  // A handler of Enter checks the cell's text: what was typed is that text before the handler runs, and the
  // editing ends with the key even when a handler swallows it.
  if (enter) emit commitData(widget);
  // A handler may close the editor (a move to another cell, rows removed), also in the event loop of a box it
  // shows. The key then has nothing left to reach.
  const QPointer<QWidget> editor(widget);
  if (m_grid->handleKey(key, widget)) {
    if (enter && editor && editor->isVisible()) emit closeEditor(editor, QAbstractItemDelegate::NoHint);
    return true;
  }
  if (!editor) return true;
  if (enter && qobject_cast<QLineEdit*>(editor)) {
    emit closeEditor(editor, QAbstractItemDelegate::NoHint);
    m_grid->applyEnter();
    return true;
  }
  return QStyledItemDelegate::eventFilter(object, event);
}

}  // namespace Controls
