/*
 * Wraps a QTableWidget in a grid addressed by 1-based column and row, where row 0 or column 0
 * names a header and -1 names every column or row. Each cell's content is a string in
 * Qt::DisplayRole, and it is converted through its cell type when read or written as text or
 * value. Types are kept once each in m_types. A cell points at one by id in TypeRole, or else
 * follows its column's id in m_colType; locks are layered the same way with LockRole over
 * m_colLock. The active cell lives in m_activeCol and m_activeRow, and it moves only through
 * requestMove, whose LeaveCell and LeaveRow handlers may cancel the move, before placeCurrent
 * hands it to the table. Keys pass through handleKey, which raises KeyDown, then KeyPress, and
 * only then applies the grid's own keys.
 */
#include "Platform/Controls/SpreadGrid.h"

#include <QCoreApplication>
#include <QFontMetricsF>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPointer>
#include <QSignalBlocker>
#include <QVBoxLayout>

#include <algorithm>
#include <optional>

#include "Platform/Controls/NumberRules.h"
#include "Platform/Controls/SpreadDelegate.h"
#include "Platform/Controls/SpreadHeader.h"
#include "Platform/Controls/SpreadTable.h"
#include "Platform/Controls/VbKeys.h"

namespace Controls {

namespace {

// Raises a flag for the lifetime of a scope. It puts back the value the flag had before rather
// than false, so a guarded call made inside another guarded call leaves the flag raised until the
// outer scope ends.
class KeepActive {
 public:
  explicit KeepActive(bool& flag) : m_flag(flag), m_was(flag) { m_flag = true; }
  ~KeepActive() { m_flag = m_was; }
  KeepActive(const KeepActive&) = delete;
  KeepActive& operator=(const KeepActive&) = delete;

 private:
  bool& m_flag;
  bool m_was;
};

// Per-cell overrides of the column's type id and lock. When the data in these roles is not valid,
// the column's setting applies.
constexpr int TypeRole = Qt::UserRole + 1;
constexpr int LockRole = Qt::UserRole + 2;
// Pixels added to a column's or row header's text width. ColWidth subtracts it again, so a width
// set in characters reads back the same.
constexpr int CellPadding = 6;
// A data row is its text's height and this much more, as the grids the screens were laid out for.
constexpr int RowPadding = 4;

// Sets the colour for both the Active and Inactive groups, so it stays when the window loses
// focus. The Disabled group is left as it was.
void setPaletteColor(QWidget* widget, QPalette::ColorRole role, const QColor& color) {
  QPalette palette = widget->palette();
  palette.setColor(QPalette::Active, role, color);
  palette.setColor(QPalette::Inactive, role, color);
  widget->setPalette(palette);
}

}  // namespace

// m_types starts with one default type at id 0. The 0 that setMaxCols fills into m_colType, and
// typeOf's front() fallback, both refer to it.
SpreadGrid::SpreadGrid(QWidget* parent) : QWidget(parent), m_types{SpreadCellType{}} {
  m_table = new SpreadTable(this);
  m_table->setHorizontalHeader(new SpreadHeader(m_table));
  m_delegate = new SpreadDelegate(this);
  m_table->setItemDelegate(m_delegate);
  m_table->setTabKeyNavigation(false);
  m_table->setCornerButtonEnabled(false);
  m_table->setWordWrap(false);
  m_table->verticalHeader()->setMinimumSectionSize(1);
  m_table->verticalHeader()->setDefaultSectionSize(textRowPixels(m_table->font()));
  m_table->horizontalHeader()->setMinimumSectionSize(1);
  m_table->horizontalHeader()->setHighlightSections(false);
  m_table->verticalHeader()->setHighlightSections(false);
  m_table->horizontalHeader()->setDefaultAlignment(Qt::AlignCenter);
  // Detaches the header signals from the table's own slots. The header signals are connected again
  // below, to Click and DblClick only.
  for (QHeaderView* header : {m_table->horizontalHeader(), m_table->verticalHeader()}) {
    // A header click is an event for the screen, not a selection of the whole column or row.
    QObject::disconnect(header, SIGNAL(sectionPressed(int)), m_table, nullptr);
    QObject::disconnect(header, SIGNAL(sectionEntered(int)), m_table, nullptr);
  }
  // A column header reports (column, 0) and a row header reports (0, row), both 1-based, as
  // GetText reads headers.
  connect(m_table->horizontalHeader(), &QHeaderView::sectionPressed, this,
          [this](int section) { emit Click(section + 1, 0); });
  connect(m_table->horizontalHeader(), &QHeaderView::sectionDoubleClicked, this,
          [this](int section) { emit DblClick(section + 1, 0); });
  connect(m_table->verticalHeader(), &QHeaderView::sectionPressed, this,
          [this](int section) { emit Click(0, section + 1); });
  connect(m_table->verticalHeader(), &QHeaderView::sectionDoubleClicked, this,
          [this](int section) { emit DblClick(0, section + 1); });

  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(m_table);
  setFocusProxy(m_table);
  // Sets the selection behaviour and edit triggers for Normal. Until this runs the table keeps
  // Qt's defaults.
  setOperationMode(OperationMode::Normal);
}

// The table is deleted here, before QWidget's destructor deletes the children, so that members are
// still alive for any commit. Setting m_table to null makes changeEvent return early from then on.
SpreadGrid::~SpreadGrid() {
  // An open editor commits while the table goes; the grid must still be whole then, and tell no one.
  blockSignals(true);
  delete m_table;
  m_table = nullptr;
}

QTableWidget* SpreadGrid::table() const { return m_table; }

int SpreadGrid::MaxRows() const { return m_table->rowCount(); }

// Example: with the active row at 7, cutting to 5 rows makes it 5, and cutting to 0 rows makes it
// 0. Growing from 0 rows to 3 makes the active row 1.
void SpreadGrid::setMaxRows(int rows) {
  const KeepActive keep(m_keepActive);
  m_table->setRowCount(std::max(0, rows));
  // A grid without rows has no active row, so that commands on the active row find none.
  m_activeRow = MaxRows() == 0 ? 0 : std::clamp(m_activeRow, 1, MaxRows());
  placeCurrent();
}

int SpreadGrid::MaxCols() const { return m_table->columnCount(); }

// New columns get type id 0, no lock, width -1 (not set) and no list arrow. These four vectors
// must always be as long as the column count, because they are indexed by col-1 without a check.
void SpreadGrid::setMaxCols(int cols) {
  const KeepActive keep(m_keepActive);
  cols = std::max(0, cols);
  m_table->setColumnCount(cols);
  m_colType.resize(static_cast<size_t>(cols), 0);
  m_colLock.resize(static_cast<size_t>(cols), false);
  m_colWidth.resize(static_cast<size_t>(cols), -1);
  m_colList.resize(static_cast<size_t>(cols), false);
  // The active column stays at least 1 even when there are no columns.
  m_activeCol = std::clamp(m_activeCol, 1, std::max(1, cols));
  placeCurrent();
}

bool SpreadGrid::inGrid(int col, int row) const {
  return col >= 1 && col <= MaxCols() && row >= 1 && row <= MaxRows();
}

QTableWidgetItem* SpreadGrid::itemAt(int col, int row) const {
  return inGrid(col, row) ? m_table->item(row - 1, col - 1) : nullptr;
}

// No bounds check: callers pass cells already known to be inside the grid.
QTableWidgetItem* SpreadGrid::ensureItem(int col, int row) {
  QTableWidgetItem* item = m_table->item(row - 1, col - 1);
  if (item == nullptr) {
    item = new QTableWidgetItem;
    m_table->setItem(row - 1, col - 1, item);
  }
  return item;
}

// Interns a type: an equal type already present returns its id. Nothing is ever removed, so every
// id handed out stays valid for stored TypeRole data.
int SpreadGrid::typeId(const SpreadCellType& type) {
  const auto found = std::find(m_types.begin(), m_types.end(), type);
  if (found != m_types.end()) return static_cast<int>(found - m_types.begin());
  m_types.push_back(type);
  return static_cast<int>(m_types.size()) - 1;
}

// A column outside the grid gets the default type. A row outside the grid finds no item and falls
// through to the column's type.
const SpreadCellType& SpreadGrid::typeOf(int col, int row) const {
  if (col < 1 || col > MaxCols()) return m_types.front();
  if (const QTableWidgetItem* item = itemAt(col, row)) {
    const QVariant id = item->data(TypeRole);
    if (id.isValid()) return m_types[id.toUInt()];
  }
  return m_types[static_cast<size_t>(m_colType[static_cast<size_t>(col - 1)])];
}

QString SpreadGrid::storedAt(int col, int row) const {
  const QTableWidgetItem* item = itemAt(col, row);
  return item ? item->data(Qt::DisplayRole).toString() : QString();
}

// Does not create an item just to hold an empty string, so clearing or storing nothing in an
// untouched cell allocates nothing.
void SpreadGrid::store(int col, int row, const QString& stored) {
  QTableWidgetItem* item = m_table->item(row - 1, col - 1);
  if (item == nullptr && stored.isEmpty()) return;
  (item ? item : ensureItem(col, row))->setData(Qt::DisplayRole, stored);
}

// -1 for col or row means every column or row. Bounds are clipped to the grid, so col=-1, row=3
// visits each column of row 3, and an out-of-range row visits nothing.
void SpreadGrid::forEachCell(int col, int row, const std::function<void(int, int)>& action) {
  const int c1 = col == -1 ? 1 : col;
  const int c2 = col == -1 ? MaxCols() : col;
  const int r1 = row == -1 ? 1 : row;
  const int r2 = row == -1 ? MaxRows() : row;
  for (int r = std::max(1, r1); r <= std::min(r2, MaxRows()); ++r)
    for (int c = std::max(1, c1); c <= std::min(c2, MaxCols()); ++c) action(c, r);
}

// Row 0 reads column col's header and any other row reads row row's header. An index outside the
// grid gives an empty string.
QString SpreadGrid::headerText(int col, int row) const {
  const QTableWidgetItem* item = row == 0 ? (col >= 1 && col <= MaxCols() ? m_table->horizontalHeaderItem(col - 1) : nullptr)
                                          : (row >= 1 && row <= MaxRows() ? m_table->verticalHeaderItem(row - 1) : nullptr);
  return item ? item->text() : QString();
}

QString SpreadGrid::GetText(int col, int row) const {
  if (row == 0 || col == 0) return headerText(col, row);
  if (!inGrid(col, row)) return {};
  return textOf(typeOf(col, row), storedAt(col, row));
}

QString SpreadGrid::GetValue(int col, int row) const {
  if (row == 0 || col == 0) return headerText(col, row);
  if (!inGrid(col, row)) return {};
  return valueOf(typeOf(col, row), storedAt(col, row));
}

// The header caption is copied first because QString::replace changes the string in place. Line
// breaks in it become plain \n.
void SpreadGrid::SetText(int col, int row, const QString& text) {
  if (row == 0 && col >= 1 && col <= MaxCols()) {
    QString caption = text;
    m_table->setHorizontalHeaderItem(col - 1, new QTableWidgetItem(caption.replace(QLatin1String("\r\n"), QLatin1String("\n"))));
    return;
  }
  if (col == 0 && row >= 1 && row <= MaxRows()) {
    m_table->setVerticalHeaderItem(row - 1, new QTableWidgetItem(text));
    return;
  }
  if (!inGrid(col, row)) return;
  const SpreadCellType& type = typeOf(col, row);
  const QString before = storedAt(col, row);
  // The text is converted to the stored form for the cell's type before storing. For a check box,
  // ButtonClicked then fires only when the shown text actually changes, carrying the new shown
  // text as an int.
  const QString after = storedFromText(type, text);
  store(col, row, after);
  if (type.kind == SpreadCellType::Kind::CheckBox && textOf(type, before) != textOf(type, after))
    emit ButtonClicked(col, row, textOf(type, after).toInt());
}

// Only a ComboBox cell tells a value apart from its text. Every other case, headers included, goes
// through SetText.
void SpreadGrid::SetValue(int col, int row, const QString& value) {
  if (!inGrid(col, row)) {
    SetText(col, row, value);
    return;
  }
  const SpreadCellType& type = typeOf(col, row);
  if (type.kind != SpreadCellType::Kind::ComboBox) {
    SetText(col, row, value);
    return;
  }
  store(col, row, storedFromValue(type, value));
}

// Corners may be given in any order. Header cells are cleared through SetText only when they hold
// text, so empty headers get no new items. Plain cells keep their type, lock and colours; only
// their content is emptied.
void SpreadGrid::ClearRange(int col, int row, int col2, int row2) {
  for (int r = std::min(row, row2); r <= std::max(row, row2); ++r)
    for (int c = std::min(col, col2); c <= std::max(col, col2); ++c) {
      if (r == 0 || c == 0) {
        if (!headerText(c, r).isEmpty()) SetText(c, r, QString());
      } else if (inGrid(c, r)) {
        store(c, r, QString());
      }
    }
}

// Setting a ComboBox type marks each affected column once as a list column, which widens it by the
// arrow in applyColWidth. This happens even when only one cell of the column gets the type.
void SpreadGrid::setCellType(int col, int row, const SpreadCellType& type) {
  const int id = typeId(type);
  if (type.kind == SpreadCellType::Kind::ComboBox) {
    for (int c = (col == -1 ? 1 : col); c <= (col == -1 ? MaxCols() : std::min(col, MaxCols())); ++c) {
      if (c < 1 || m_colList[static_cast<size_t>(c - 1)]) continue;
      m_colList[static_cast<size_t>(c - 1)] = true;
      applyColWidth(c);
    }
  }
  // A cell that changes kind keeps what it showed, as far as the new kind can hold it.
  auto retype = [this, &type](int c, int r, const SpreadCellType& old) {
    const QString stored = storedAt(c, r);
    if (!stored.isEmpty() && !(old == type)) store(c, r, storedFromText(type, textOf(old, stored)));
  };
  // Every row's old type is read before m_colType changes, because typeOf falls back to the column
  // type. Clearing TypeRole afterwards makes every existing cell follow the column.
  if (row == -1) {
    for (int c = (col == -1 ? 1 : col); c <= (col == -1 ? MaxCols() : std::min(col, MaxCols())); ++c) {
      if (c < 1) continue;
      std::vector<SpreadCellType> olds;
      for (int r = 1; r <= MaxRows(); ++r) olds.push_back(typeOf(c, r));
      m_colType[static_cast<size_t>(c - 1)] = id;
      for (int r = 1; r <= MaxRows(); ++r) {
        QTableWidgetItem* item = itemAt(c, r);
        if (item == nullptr) continue;
        item->setData(TypeRole, QVariant());
        retype(c, r, olds[static_cast<size_t>(r - 1)]);
      }
    }
    return;
  }
  // Each cell gets its own TypeRole, so it overrides its column from then on, even for cells
  // created just for this.
  forEachCell(col, row, [&](int c, int r) {
    const SpreadCellType old = typeOf(c, r);
    ensureItem(c, r)->setData(TypeRole, id);
    retype(c, r, old);
  });
}

// With row -1 this reports the column's own type and ignores any cell overrides.
SpreadCellType SpreadGrid::cellType(int col, int row) const {
  if (row == -1 && col >= 1 && col <= MaxCols()) return m_types[static_cast<size_t>(m_colType[static_cast<size_t>(col - 1)])];
  return typeOf(col, row);
}

bool SpreadGrid::Lock(int col, int row) const {
  if (col < 1 || col > MaxCols()) return false;
  if (const QTableWidgetItem* item = itemAt(col, row)) {
    const QVariant locked = item->data(LockRole);
    if (locked.isValid()) return locked.toBool();
  }
  return m_colLock[static_cast<size_t>(col - 1)];
}

// The same layering as types: row -1 sets the column and clears every cell override in it, while a
// cell range writes LockRole per cell.
void SpreadGrid::setLock(int col, int row, bool locked) {
  if (row == -1) {
    for (int c = (col == -1 ? 1 : col); c <= (col == -1 ? MaxCols() : std::min(col, MaxCols())); ++c) {
      if (c < 1) continue;
      m_colLock[static_cast<size_t>(c - 1)] = locked;
      for (int r = 1; r <= MaxRows(); ++r)
        if (QTableWidgetItem* item = itemAt(c, r)) item->setData(LockRole, QVariant());
    }
    return;
  }
  forEachCell(col, row, [&](int c, int r) { ensureItem(c, r)->setData(LockRole, locked); });
}

// ReadOnly and SingleSelect forbid all editing. Otherwise a cell is editable when it is in the
// grid, not locked, and not StaticText.
bool SpreadGrid::editable(int col, int row) const {
  if (m_mode == OperationMode::ReadOnly || m_mode == OperationMode::SingleSelect) return false;
  return inGrid(col, row) && !Lock(col, row) && typeOf(col, row).kind != SpreadCellType::Kind::StaticText;
}

// Column 0 is the row header.
bool SpreadGrid::ColHidden(int col) const {
  if (col == 0) return m_table->verticalHeader()->isHidden();
  return col >= 1 && col <= MaxCols() && m_table->isColumnHidden(col - 1);
}

void SpreadGrid::setColHidden(int col, bool hidden) {
  if (col == 0) {
    m_table->verticalHeader()->setVisible(!hidden);
  } else if (col >= 1 && col <= MaxCols()) {
    m_table->setColumnHidden(col - 1, hidden);
  }
}

// A width in characters is that many advances of the font's digit, as exact as the font gives it: rounding the
// advance to whole pixels first would add up to half a pixel a character, columns wider than their widths say.
double SpreadGrid::charWidth() const {
  return QFontMetricsF(m_table->font()).horizontalAdvance(QLatin1Char('0'));
}

// Static, so the constructor and changeEvent can measure a font before or apart from any set
// height.
int SpreadGrid::textRowPixels(const QFont& font) { return QFontMetrics(font).height() + RowPadding; }

// m_table is null only from the destructor on.
void SpreadGrid::changeEvent(QEvent* event) {
  QWidget::changeEvent(event);
  if (event->type() != QEvent::FontChange || m_table == nullptr) return;
  // Widths in characters and the default row height are measured in the font.
  if (!m_dataRowHeightSet) {
    m_table->verticalHeader()->setDefaultSectionSize(textRowPixels(m_table->font()));
    for (int r = 0; r < MaxRows(); ++r) m_table->setRowHeight(r, textRowPixels(m_table->font()));
  }
  for (int c = 1; c <= MaxCols(); ++c) applyColWidth(c);
}

double SpreadGrid::ColWidth(int col) const {
  if (col == 0) return (m_table->verticalHeader()->width() - CellPadding) / charWidth();
  if (col < 1 || col > MaxCols()) return 0;
  const double set = m_colWidth[static_cast<size_t>(col - 1)];
  return set >= 0 ? set : (m_table->columnWidth(col - 1) - CellPadding) / charWidth();
}

// Column 0 fixes the row header's width. Otherwise col -1 covers every column.
void SpreadGrid::setColWidth(int col, double characters) {
  if (col == 0) {
    m_table->verticalHeader()->setFixedWidth(qRound(characters * charWidth()) + CellPadding);
    return;
  }
  for (int c = (col == -1 ? 1 : col); c <= (col == -1 ? MaxCols() : std::min(col, MaxCols())); ++c) {
    if (c < 1) continue;
    m_colWidth[static_cast<size_t>(c - 1)] = characters;
    // A width of zero or less hides the column and is stored as given, so applyColWidth skips it
    // later.
    if (characters <= 0) {
      m_table->setColumnHidden(c - 1, true);
    } else {
      applyColWidth(c);
    }
  }
}

// Example: 10 characters at a 7.2-pixel digit give qRound(72)+6 = 78 pixels. In a list column with
// a 20-pixel default row height, that becomes 98.
void SpreadGrid::applyColWidth(int col) {
  const double characters = m_colWidth[static_cast<size_t>(col - 1)];
  if (characters <= 0) return;
  int pixels = qRound(characters * charWidth()) + CellPadding;
  // The width is what the text gets; a list's arrow (as wide as a row is high) comes on top of it.
  if (m_colList[static_cast<size_t>(col - 1)]) pixels += m_table->verticalHeader()->defaultSectionSize();
  m_table->setColumnWidth(col - 1, pixels);
}

// 72 points to the inch: at 96 logical dpi, 12 points is 16 pixels.
int SpreadGrid::pixelsOfPoints(double points) const { return qRound(points * logicalDpiY() / 72.0); }

// Row 0 is the column header's height and -1 the default data row height. A row outside the grid
// gives 0. The result is in points.
double SpreadGrid::RowHeight(int row) const {
  int pixels = 0;
  if (row == 0) {
    pixels = m_table->horizontalHeader()->height();
  } else if (row == -1) {
    pixels = m_table->verticalHeader()->defaultSectionSize();
  } else if (row >= 1 && row <= MaxRows()) {
    pixels = m_table->rowHeight(row - 1);
  }
  return pixels * 72.0 / logicalDpiY();
}

void SpreadGrid::setRowHeight(int row, double points) {
  const int pixels = pixelsOfPoints(points);
  if (row == 0) {
    m_table->horizontalHeader()->setFixedHeight(pixels);
  } else if (row == -1) {
    // From here on a font change keeps this height. Widths are applied again because a list
    // column's arrow is as wide as the default row height.
    m_dataRowHeightSet = true;
    m_table->verticalHeader()->setDefaultSectionSize(pixels);
    for (int r = 0; r < MaxRows(); ++r) m_table->setRowHeight(r, pixels);
    for (int c = 1; c <= MaxCols(); ++c) applyColWidth(c);
  } else if (row >= 1 && row <= MaxRows()) {
    m_table->setRowHeight(row - 1, pixels);
  }
}

// A cell without its own brush reports the grid-wide cell colour.
QColor SpreadGrid::BackColor(int col, int row) const {
  if (const QTableWidgetItem* item = itemAt(col, row)) {
    const QVariant back = item->data(Qt::BackgroundRole);
    if (back.canConvert<QBrush>()) return back.value<QBrush>().color();
  }
  return m_cellBack;
}

// An invalid colour removes the cell's own brush, so the cell shows the grid-wide colour again.
void SpreadGrid::setBackColor(int col, int row, const QColor& color) {
  forEachCell(col, row, [&](int c, int r) {
    ensureItem(c, r)->setData(Qt::BackgroundRole, color.isValid() ? QVariant(QBrush(color)) : QVariant());
  });
}

void SpreadGrid::setForeColor(int col, int row, const QColor& color) {
  forEachCell(col, row, [&](int c, int r) {
    ensureItem(c, r)->setData(Qt::ForegroundRole, color.isValid() ? QVariant(QBrush(color)) : QVariant());
  });
}

// Only stored and repainted here; the viewport update shows the new colour at once.
void SpreadGrid::setCellBackColor(const QColor& color) {
  m_cellBack = color;
  m_table->viewport()->update();
}

// Both Button and Window are set, so the colour shows whichever role the style paints header
// sections with.
void SpreadGrid::setHeaderBackColor(const QColor& color) {
  for (QWidget* header : {static_cast<QWidget*>(m_table->horizontalHeader()),
                          static_cast<QWidget*>(m_table->verticalHeader())}) {
    setPaletteColor(header, QPalette::Button, color);
    setPaletteColor(header, QPalette::Window, color);
  }
}

void SpreadGrid::setHeaderForeColor(const QColor& color) {
  setPaletteColor(m_table->horizontalHeader(), QPalette::ButtonText, color);
  setPaletteColor(m_table->verticalHeader(), QPalette::ButtonText, color);
}

void SpreadGrid::setSelBackColor(const QColor& color) { setPaletteColor(m_table, QPalette::Highlight, color); }

// Base is the table's background, seen where no cells cover it.
void SpreadGrid::setGrayAreaBackColor(const QColor& color) { setPaletteColor(m_table, QPalette::Base, color); }

// Moving to the active cell itself succeeds without signals. LeaveCell is asked first, and
// LeaveRow only when the row changes; a handler cancels by setting the bool it is given. The
// active cell changes only after both pass, and the table is not told here.
bool SpreadGrid::requestMove(int newCol, int newRow) {
  if (newCol == m_activeCol && newRow == m_activeRow) return true;
  bool cancel = false;
  emit LeaveCell(m_activeCol, m_activeRow, newCol, newRow, cancel);
  if (cancel) return false;
  if (newRow != m_activeRow) {
    emit LeaveRow(m_activeRow, newRow, cancel);
    if (cancel) return false;
  }
  m_activeCol = newCol;
  m_activeRow = newRow;
  return true;
}

bool SpreadGrid::setActiveCell(int col, int row) {
  if (!inGrid(col, row)) return false;
  if (!requestMove(col, row)) return false;
  placeCurrent();
  return true;
}

// Converts to the table's 0-based indices. An active row of 0 (no rows) becomes -1.
void SpreadGrid::placeCurrent() { m_table->placeCurrent(m_activeRow - 1, m_activeCol - 1); }

// The table's 0-based inclusive ranges become 1-based, as left column, top row, right column,
// bottom row.
QList<SpreadBlock> SpreadGrid::selectedBlocks() const {
  QList<SpreadBlock> blocks;
  const auto ranges = m_table->selectedRanges();
  for (const QTableWidgetSelectionRange& range : ranges)
    blocks.append({range.leftColumn() + 1, range.topRow() + 1, range.rightColumn() + 1, range.bottomRow() + 1});
  return blocks;
}

void SpreadGrid::showCell(int col, int row) {
  if (!inGrid(col, row)) return;
  m_table->scrollTo(m_table->model()->index(row - 1, col - 1), QAbstractItemView::PositionAtTop);
}

// MaxRows stays the same: the rows are inserted, then the bottom is cut back. Example: with 10
// rows, inserting 2 at row 4 gives blank rows 4 and 5 and drops the old rows 9 and 10.
void SpreadGrid::InsertRows(int row, int count) {
  const int rows = MaxRows();
  if (row < 1 || row > rows || count < 1) return;
  const KeepActive keep(m_keepActive);
  for (int i = 0; i < count; ++i) m_table->insertRow(row - 1);
  m_table->setRowCount(rows);
  placeCurrent();
}

// Blank rows are added at the bottom to keep the count. The guard stops removing once the rows run
// out: with 10 rows, deleting 3 at row 9 removes only 2.
void SpreadGrid::DeleteRows(int row, int count) {
  const int rows = MaxRows();
  if (row < 1 || row > rows || count < 1) return;
  const KeepActive keep(m_keepActive);
  for (int i = 0; i < count && row <= MaxRows(); ++i) m_table->removeRow(row - 1);
  m_table->setRowCount(rows);
  placeCurrent();
}

// Swaps content, type and lock cell by cell between the block and the same-sized block at destCol,
// destRow; colours stay in place. A pair with either cell outside the grid is skipped alone. Items
// are created for both cells even when they are empty.
void SpreadGrid::SwapRange(int col, int row, int col2, int row2, int destCol, int destRow) {
  const int c1 = std::min(col, col2);
  const int r1 = std::min(row, row2);
  for (int dr = 0; dr <= std::abs(row2 - row); ++dr)
    for (int dc = 0; dc <= std::abs(col2 - col); ++dc) {
      const int ac = c1 + dc, ar = r1 + dr, bc = destCol + dc, br = destRow + dr;
      if (!inGrid(ac, ar) || !inGrid(bc, br)) continue;
      QTableWidgetItem* a = ensureItem(ac, ar);
      QTableWidgetItem* b = ensureItem(bc, br);
      for (int role : {static_cast<int>(Qt::DisplayRole), TypeRole, LockRole}) {
        const QVariant va = a->data(role);
        a->setData(role, b->data(role));
        b->setData(role, va);
      }
    }
}

// Only rows inside the grid are sorted, and fewer than two rows, or a key column outside the grid,
// does nothing.
void SpreadGrid::SortRows(int firstRow, int lastRow, int keyCol, bool ascending) {
  firstRow = std::max(1, firstRow);
  lastRow = std::min(MaxRows(), lastRow);
  if (firstRow >= lastRow || keyCol < 1 || keyCol > MaxCols()) return;
  const KeepActive keep(m_keepActive);
  struct Key {
    bool empty = true;
    std::optional<double> number;
    QString text;
  };
  const int count = lastRow - firstRow + 1;
  std::vector<Key> keys(static_cast<size_t>(count));
  for (int i = 0; i < count; ++i) {
    const int r = firstRow + i;
    const SpreadCellType& type = typeOf(keyCol, r);
    Key& key = keys[static_cast<size_t>(i)];
    key.text = GetText(keyCol, r);
    key.empty = storedAt(keyCol, r).isEmpty();
    // A number is kept only for numeric types, and only when the stored string parses.
    if (type.isNumber()) key.number = parseNumber(storedAt(keyCol, r));
  }
  std::vector<int> order(static_cast<size_t>(count));
  for (int i = 0; i < count; ++i) order[static_cast<size_t>(i)] = i;
  // Empty keys go last in either direction. Two numbers compare as numbers, and anything else
  // compares by shown text, case-sensitive. Example, ascending: "10", "9", "" sort as 9, 10, empty
  // when numeric, but as "10", "9" by text. stable_sort keeps equal rows in their old order.
  std::stable_sort(order.begin(), order.end(), [&](int a, int b) {
    const Key& ka = keys[static_cast<size_t>(a)];
    const Key& kb = keys[static_cast<size_t>(b)];
    if (ka.empty != kb.empty) return kb.empty;
    if (ka.empty) return false;
    int cmp = 0;
    if (ka.number && kb.number) {
      cmp = *ka.number < *kb.number ? -1 : (*ka.number > *kb.number ? 1 : 0);
    } else {
      cmp = QString::compare(ka.text, kb.text, Qt::CaseSensitive);
    }
    return ascending ? cmp < 0 : cmp > 0;
  });
  // Whole rows are taken out across all columns, so colours, types and locks go with their row.
  // Row headers and row heights stay where they were.
  std::vector<std::vector<QTableWidgetItem*>> taken(static_cast<size_t>(count));
  for (int i = 0; i < count; ++i)
    for (int c = 0; c < MaxCols(); ++c) taken[static_cast<size_t>(i)].push_back(m_table->takeItem(firstRow - 1 + i, c));
  for (int i = 0; i < count; ++i) {
    const auto& rowItems = taken[static_cast<size_t>(order[static_cast<size_t>(i)])];
    for (int c = 0; c < MaxCols(); ++c)
      if (rowItems[static_cast<size_t>(c)]) m_table->setItem(firstRow - 1 + i, c, rowItems[static_cast<size_t>(c)]);
  }
  placeCurrent();
}

// Turning drawing back on repaints at once what changed while it was off.
void SpreadGrid::setReDraw(bool on) {
  m_redraw = on;
  m_table->setUpdatesEnabled(on);
  if (on) m_table->viewport()->update();
}

// Normal selects single cells with extended selection and edits; RowMode selects one row and
// edits; SingleSelect selects one row and does not edit; ReadOnly selects one cell and does not
// edit.
void SpreadGrid::setOperationMode(OperationMode mode) {
  m_mode = mode;
  const bool rows = mode == OperationMode::RowMode || mode == OperationMode::SingleSelect;
  const bool edits = mode == OperationMode::Normal || mode == OperationMode::RowMode;
  m_table->setSelectionBehavior(rows ? QAbstractItemView::SelectRows : QAbstractItemView::SelectItems);
  m_table->setSelectionMode(mode == OperationMode::Normal ? QAbstractItemView::ExtendedSelection
                                                          : QAbstractItemView::SingleSelection);
  m_table->setEditTriggers(edits ? QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed |
                                       QAbstractItemView::AnyKeyPressed
                                 : QAbstractItemView::NoEditTriggers);
  placeCurrent();
}

// No editor opens when a LeaveCell or LeaveRow handler cancels the move.
void SpreadGrid::editCell(int col, int row) {
  if (!editable(col, row) || !setActiveCell(col, row)) return;
  m_table->edit(m_table->model()->index(row - 1, col - 1));
}

// Emitting commitData asks the delegate to write the editor's current text into the cell while the
// editor stays open.
void SpreadGrid::settle() {
  // A list's editor commits when it closes; only a line editor holds typing of its own.
  if (auto* editor = qobject_cast<QLineEdit*>(m_table->indexWidget(m_table->currentIndex()))) {
    emit m_delegate->commitData(editor);
  }
}

// Returns true when the key is used up. m_replaying keeps a replaced key, sent back through here,
// from raising the events a second time.
bool SpreadGrid::handleKey(QKeyEvent* event, QWidget* target) {
  if (m_replaying) return false;
  // A handler may show a box, in whose event loop the cell's editor may be closed and deleted: a key whose target
  // is gone is spent.
  const QPointer<QWidget> alive(target);
  if (keyDownTaken(*event, target)) return true;
  if (!alive) return true;
  // A key without a character gives 0 and raises no KeyPress. A handler may change keyAscii:
  // setting it to 0 swallows the key, and another code sends that character to the target in the
  // key's place.
  int keyAscii = vbKeyAscii(*event);
  if (keyAscii != 0) {
    const int typed = keyAscii;
    emit KeyPress(keyAscii);
    if (keyAscii == 0 || !alive) return true;
    if (keyAscii != typed) {
      const QString text(QChar(static_cast<char16_t>(keyAscii)));
      QKeyEvent replaced(QEvent::KeyPress, Qt::Key_unknown, event->modifiers(), text);
      m_replaying = true;
      QCoreApplication::sendEvent(target, &replaced);
      m_replaying = false;
      return true;
    }
  }
  // Only keys on the table itself, not on an open editor, reach the grid's own keys below.
  if (target != m_table) return false;
  const int key = event->key();
  if (handsOn(*event)) return true;
  if ((key == Qt::Key_Return || key == Qt::Key_Enter) && m_enterAction != EnterAction::None) {
    applyEnter();
    return true;
  }
  const SpreadCellType::Kind kind = typeOf(m_activeCol, m_activeRow).kind;
  if (key == Qt::Key_Space && inGrid(m_activeCol, m_activeRow) &&
      (kind == SpreadCellType::Kind::CheckBox || kind == SpreadCellType::Kind::Button)) {
    if (kind == SpreadCellType::Kind::CheckBox)
      toggleCheck(m_activeCol, m_activeRow);
    else
      pressButton(m_activeCol, m_activeRow);
    return true;
  }
  // Alt+Down on a list cell opens its editor, as long as the cell is editable and the move is not
  // cancelled.
  if (kind == SpreadCellType::Kind::ComboBox && key == Qt::Key_Down && (event->modifiers() & Qt::AltModifier)) {
    editCell(m_activeCol, m_activeRow);
    return true;
  }
  return false;
}

bool SpreadGrid::keyDownTaken(const QKeyEvent& event, QWidget* target) {
  const auto showKey = [this, &event] {
    // The KeyDown handler gets the key code by reference, so it can change or clear it;
    // vbKeyHandled decides from that whether the key was taken.
    return vbKeyHandled(event, [this](int& keyCode, int shift) { emit KeyDown(keyCode, shift); });
  };
  const QPointer<QLineEdit> editor(target != m_table ? qobject_cast<QLineEdit*>(target) : nullptr);
  if (!editor) return showKey();
  // A handler reads the active cell as it shows (a picker opens on the code just typed), so the typing is in the
  // cell while it runs. A key it takes ends the typing: the cell keeps what it then holds, the typed text or what
  // the handler wrote there (a picker's answer), and the editor closes without writing over it. A key it leaves
  // goes on to the editor, and the cell holds what it held before, so that Escape still cancels the typing.
  const QModelIndex cell = m_table->currentIndex();
  const int col = cell.column() + 1;
  const int row = cell.row() + 1;
  // With m_typingShown set, commitEdit stores the editor's text without raising Change or
  // ComboSelChange.
  const QString before = storedAt(col, row);
  {
    // Told of the change, the view would give the editor its own text back, its caret and selection lost.
    const QSignalBlocker quiet(m_table->model());
    m_typingShown = true;
    emit m_delegate->commitData(editor);
    m_typingShown = false;
  }
  const QString typed = storedAt(col, row);
  const bool focused = editor->hasFocus();
  const bool taken = showKey();
  // The editor counts as still typing only if it exists, is shown, and is still the current cell's
  // widget; a handler may have closed it.
  const bool typing = editor && editor->isVisible() && m_table->indexWidget(m_table->currentIndex()) == editor.data();
  if (!taken && typing) {
    const QSignalBlocker quiet(m_table->model());
    // The earlier content is put back only if the handler left the typed text there, so a value
    // the handler wrote stays.
    if (storedAt(col, row) == typed) store(col, row, before);
    return false;
  }
  if (typing) {
    emit m_delegate->closeEditor(editor, QAbstractItemDelegate::NoHint);
    // A box the handler showed has the focus back on the editor only once it is gone: the cell keeps it.
    if (focused) m_table->setFocus();
  }
  // One Change covers the typing that this key ended, since commitEdit raised none while
  // m_typingShown was set.
  if (typed != before) {
    m_table->update(cell);
    emit Change(col, row);
  }
  return taken;
}

// Ignoring the event lets it pass on to the parent widgets.
bool SpreadGrid::handsOn(QKeyEvent& event) {
  // A function key is the screen's command on every cell: the table neither edits (F2) nor drops a list (F4) for
  // it, and hands it on to the screen.
  if (event.key() < Qt::Key_F1 || event.key() > Qt::Key_F12) return false;
  event.ignore();
  return true;
}

// Down moves one row. Next moves one column and wraps to column 1 of the next row: in a 5-column
// grid, from (5, 3) it goes to (1, 4). A target past the last row leaves the active cell where it
// is.
void SpreadGrid::applyEnter() {
  int col = m_activeCol;
  int row = m_activeRow;
  switch (m_enterAction) {
    case EnterAction::None:
      return;
    case EnterAction::Down:
      ++row;
      break;
    case EnterAction::Next:
      if (++col > MaxCols()) {
        col = 1;
        ++row;
      }
      break;
  }
  if (inGrid(col, row)) setActiveCell(col, row);
}

// Storing the same content raises nothing. For a list cell, ComboSelChange comes before Change.
void SpreadGrid::commitEdit(int col, int row, const QString& stored) {
  if (!inGrid(col, row) || storedAt(col, row) == stored) return;
  store(col, row, stored);
  if (m_typingShown) return;
  if (typeOf(col, row).kind == SpreadCellType::Kind::ComboBox) emit ComboSelChange(col, row);
  emit Change(col, row);
}

void SpreadGrid::pressButton(int col, int row) {
  if (!editable(col, row)) return;
  emit ButtonClicked(col, row, 0);
}

// SetText raises ButtonClicked for a check box whenever its shown text changes.
void SpreadGrid::toggleCheck(int col, int row) {
  if (!editable(col, row)) return;
  SetText(col, row, GetText(col, row) == QLatin1String("1") ? QStringLiteral("0") : QStringLiteral("1"));
}

}  // namespace Controls
