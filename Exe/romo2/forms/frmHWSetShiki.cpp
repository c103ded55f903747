// The formula editor of the totals dialog: the grid of operand rows and the buttons that fill it. The cells
// are written by these operations only, never typed into, so the grid always holds operands, brackets and
// operators the grammar can judge.
#include "romo2/forms/frmHWSet.h"

#include "Platform/Controls/NumberInput.h"
#include "Platform/Controls/SpreadGrid.h"
#include "Platform/Vb/VbConvert.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QListWidget>
#include <QPushButton>
#include <QToolButton>

namespace {

// Grid columns are 1-based, matching the grid's cells, and row 0 holds the headers. ColCode is
// hidden and keeps each row's operand code beside the caption the user sees.
enum ShikiColumn : int { ColOpen = 1, ColCaption = 2, ColClose = 3, ColOperator = 4, ColCode = 5 };
// The grid starts with this many rows and shrinks back to it on clear. It grows past it one row at
// a time in AddShikiRow, or all at once to fit a loaded formula in DispCalTok.
constexpr int ShikiRows = 10;
// The token table holds no more operands.
constexpr int MaxShikiRows = 500;
// A bracket cell holds at most this many brackets. With ten "(" in a cell, one more click empties
// the cell and then writes a single "(".
constexpr int MaxBrackets = 10;

}  // namespace

// Builds the formula group: the grid on the left, with the operator, arrow, constant, delete and
// clear buttons beside it. Each button is wired to its handler with the index that handler
// switches on.
QWidget* frmHWSet::buildShiki() {
  fraShiki = new QGroupBox(QStringLiteral("計算式"), this);
  auto* layout = new QHBoxLayout(fraShiki);
  spdSHIKI = new Controls::SpreadGrid(fraShiki);
  spdSHIKI->setMaxCols(5);
  spdSHIKI->setMaxRows(ShikiRows);
  const std::array<QString, 4> headers{QStringLiteral("("), QStringLiteral("集計項目/定数"), QStringLiteral(")"),
                                       QStringLiteral("演算子")};
  const std::array<double, 4> widths{3.5, 18, 3.5, 7.63};
  // Headers and widths are indexed by col - 1, so column 1 gets "(" and a width of 3.5.
  for (int col = ColOpen; col <= ColOperator; ++col) {
    spdSHIKI->SetText(col, 0, headers[static_cast<std::size_t>(col - 1)]);
    spdSHIKI->setColWidth(col, widths[static_cast<std::size_t>(col - 1)]);
  }
  // Field captions and codes are written whole.
  spdSHIKI->setCellType(ColCaption, -1, Controls::SpreadCellType::edit(2000));
  spdSHIKI->setCellType(ColCode, -1, Controls::SpreadCellType::edit(2000));
  // The code column has zero width and is hidden, so each row carries its code without the user
  // seeing it.
  spdSHIKI->setColWidth(ColCode, 0);
  spdSHIKI->setColHidden(ColCode, true);
  spdSHIKI->setLock(-1, -1, true);
  spdSHIKI->setMinimumSize(360, 260);
  layout->addWidget(spdSHIKI);

  fraOpe = new QGroupBox(QStringLiteral("演算子"), fraShiki);
  auto* ope = new QGridLayout(fraOpe);
  const std::array<QString, 6> captions{QStringLiteral("＋"), QStringLiteral("－"), QStringLiteral("×"),
                                        QStringLiteral("÷"),  QStringLiteral("（"), QStringLiteral("）")};
  // Indexes 1 to 4 are the operators and 5 and 6 the brackets; CmdOPE_Click depends on this
  // numbering. They are laid out two to a row, so index 5 lands at grid row 2, column 0.
  for (int index = 1; index <= 6; ++index) {
    auto* button = new QPushButton(captions[static_cast<std::size_t>(index - 1)], fraOpe);
    button->setFixedWidth(48);
    CmdOPE[index] = button;
    ope->addWidget(button, (index - 1) / 2, (index - 1) % 2);
    connect(button, &QPushButton::clicked, this, [this, index] { CmdOPE_Click(index); });
  }
  // Index 0 is the left arrow and steps back; index 1 steps forward, because CmdNextBack_Click
  // passes index == 1 as next.
  for (std::size_t i = 0; i < CmdNextBack.size(); ++i) {
    CmdNextBack[i] = new QToolButton(fraOpe);
    CmdNextBack[i]->setArrowType(i == 0 ? Qt::LeftArrow : Qt::RightArrow);
    ope->addWidget(CmdNextBack[i], 3, static_cast<int>(i));
    connect(CmdNextBack[i], &QToolButton::clicked, this, [this, i] { CmdNextBack_Click(static_cast<int>(i)); });
  }
  fraConst = new QGroupBox(QStringLiteral("定数値"), fraOpe);
  auto* constant = new QHBoxLayout(fraConst);
  imConst = new Controls::NumberInput(fraConst);
  // Constants are unsigned: a sign would stand after an operator, which the grammar refuses.
  imConst->setFormat(QStringLiteral("#######0.#####"));
  imConst->setMinValue(0);
  imConst->setMaxValue(99999999.99999);
  imConst->setClampOnExit(true);
  imConst->setMinimumWidth(130);
  CmdConAdd = new QPushButton(QStringLiteral("追加"), fraConst);
  constant->addWidget(imConst);
  constant->addWidget(CmdConAdd);
  ope->addWidget(fraConst, 4, 0, 1, 2);
  const std::array<QString, 2> tools{QStringLiteral("削除"), QStringLiteral("クリア")};
  // Index 0 deletes the selection and index 1 clears the whole formula, as CmdBtnT_Click decides.
  for (std::size_t i = 0; i < CmdBtnT.size(); ++i) {
    CmdBtnT[i] = new QPushButton(tools[i], fraOpe);
    ope->addWidget(CmdBtnT[i], 5, static_cast<int>(i));
    connect(CmdBtnT[i], &QPushButton::clicked, this, [this, i] { CmdBtnT_Click(static_cast<int>(i)); });
  }
  layout->addWidget(fraOpe);
  connect(CmdConAdd, &QPushButton::clicked, this, &frmHWSet::CmdConAdd_Click);
  connect(imConst, &Controls::NumberInput::KeyPress, this, &frmHWSet::imConst_KeyPress);
  return fraShiki;
}

// Writes the formula's rows from row 1, growing the grid when there are more than ShikiRows rows
// but never shrinking it. An empty operator leaves that cell as it was.
void frmHWSet::DispCalTok(const CalTokTbl& tokens) {
  const QList<ShikiRow> rows = CalShiki::rowsOf(tokens);
  if (rows.size() > ShikiRows) spdSHIKI->setMaxRows(static_cast<int>(rows.size()));
  for (int i = 1; i <= rows.size(); ++i) {
    const ShikiRow& row = rows.at(i - 1);
    spdSHIKI->SetText(ColOpen, i, row.open);
    spdSHIKI->SetText(ColCaption, i, row.caption);
    spdSHIKI->SetText(ColClose, i, row.close);
    if (!row.ope.isEmpty()) spdSHIKI->SetText(ColOperator, i, row.ope);
    spdSHIKI->SetText(ColCode, i, row.code);
  }
}

// Reads every row up to MaxRows, empty ones included, with the fields in the order DispCalTok
// writes them: open, caption, close, operator, code.
QList<ShikiRow> frmHWSet::shikiRows() const {
  QList<ShikiRow> rows;
  for (int r = 1; r <= spdSHIKI->MaxRows(); ++r) {
    rows.append({spdSHIKI->GetText(ColOpen, r), spdSHIKI->GetText(ColCaption, r), spdSHIKI->GetText(ColClose, r),
                 spdSHIKI->GetText(ColOperator, r), spdSHIKI->GetText(ColCode, r)});
  }
  return rows;
}

QString frmHWSet::GetCalExp() const { return CalShiki::GetCalExp(shikiRows()); }

QString frmHWSet::GetCalExpSyntax() const { return CalShiki::GetCalExpSyntax(shikiRows()); }

// Turns the grammar's yes or no into the dialog's convention, where -1 means passed and 0 means
// refused.
int frmHWSet::ChkCalExpSyntax(const QString& text) const { return CalShiki::ChkCalExpSyntax(text) ? -1 : 0; }

void frmHWSet::ChkCalExp(const QString& text, int& result) const { result = ChkCalExpSyntax(text); }

// The field list's selection is cleared first, so a later double-click on LstKomokuH needs a fresh
// selection.
void frmHWSet::EnableShiki(bool flag) {
  LstKomokuH->clearSelection();
  for (QWidget* control :
       std::initializer_list<QWidget*>{LstKomokuH, spdSHIKI, CmdNextBack[0], CmdNextBack[1], fraShiki, fraOpe, fraConst,
                                       imConst, CmdConAdd, CmdBtnT[0], CmdBtnT[1]}) {
    control->setEnabled(flag);
  }
  for (const auto& [index, button] : CmdOPE) button->setEnabled(flag);
}

// Adds one row only when the active row is the last row, is at least ShikiRows and is below
// MaxShikiRows. With 10 rows and row 10 active, the grid grows to 11 rows; with row 9 active,
// nothing changes.
void frmHWSet::AddShikiRow() {
  const int row = spdSHIKI->ActiveRow();
  if (row + 1 > ShikiRows && spdSHIKI->MaxRows() == row && row < MaxShikiRows) spdSHIKI->setMaxRows(row + 1);
}

// An operator goes into the active row's operator cell, growing the grid first when that row is
// the last one. The cursor then moves to the next row's caption and focus goes to the constant
// box. A bracket instead appends to the row's open or close cell, so "((" becomes "(((".
void frmHWSet::CmdOPE_Click(int index) {
  const int row = spdSHIKI->ActiveRow();
  if (index <= 4) {
    if (row == spdSHIKI->MaxRows()) AddShikiRow();
    spdSHIKI->SetText(ColOperator, row, CmdOPE[index]->text());
    spdSHIKI->setActiveCell(ColCaption, row + 1);
    imConst->setFocus();
    return;
  }
  const int col = index == 5 ? ColOpen : ColClose;
  QString brackets = spdSHIKI->GetText(col, row);
  if (brackets.size() >= MaxBrackets) brackets.clear();
  spdSHIKI->SetText(col, row, brackets + QChar(index == 5 ? u'(' : u')'));
}

// The same text is written as both caption and code, so a constant's code is its own text. A null
// value empties both cells.
void frmHWSet::AddConst() {
  // Enter adds the constant while the box is still entered: the constant is what it shows.
  imConst->settle();
  const QVariant value = imConst->Value();
  const QString text = value.isNull() ? QString() : Vb::cStr(value.toDouble());
  const int row = spdSHIKI->ActiveRow();
  spdSHIKI->SetText(ColCaption, row, text);
  spdSHIKI->SetText(ColCode, row, text);
  spdSHIKI->setActiveCell(ColOperator, row);
}

void frmHWSet::CmdConAdd_Click() { AddConst(); }

// Enter (13) adds the constant and is swallowed by setting keyAscii to 0; any other key passes
// through untouched.
void frmHWSet::imConst_KeyPress(int& keyAscii) {
  if (keyAscii != 13) return;
  keyAscii = 0;
  AddConst();
}

// The code is "V" plus the item's UserRole number, so item number 7 gives "V7". Without a current
// item nothing is written.
void frmHWSet::putOperand(QListWidget& list, bool addRow) {
  QListWidgetItem* item = list.currentItem();
  if (!item) return;
  const int row = spdSHIKI->ActiveRow();
  spdSHIKI->SetText(ColCaption, row, item->text());
  spdSHIKI->SetText(ColCode, row, u'V' + QString::number(item->data(Qt::UserRole).toInt()));
  spdSHIKI->setActiveCell(ColOperator, row);
  if (addRow) AddShikiRow();
}

// Acts only on a selection and places the field without growing the grid.
void frmHWSet::LstKomokuH_DblClick() {
  if (LstKomokuH->selectedItems().isEmpty()) return;
  putOperand(*LstKomokuH, false);
}

// Falls back to the first item when none is current, then places it and lets the grid grow.
void frmHWSet::LstKomokuW_DblClick() {
  if (LstKomokuW->count() == 0) return;
  if (!LstKomokuW->currentItem()) LstKomokuW->setCurrentRow(0);
  putOperand(*LstKomokuW, true);
}

// Steps through the cells in reading order from open to operator, skipping the hidden code column.
// Stepping back from a row's open cell goes to the previous row's operator, and it stops at row
// 1's open cell.
void frmHWSet::MoveShikiCell(bool next) {
  const int col = spdSHIKI->ActiveCol();
  const int row = spdSHIKI->ActiveRow();
  if (next) {
    // The last row's operator cell is the end of the formula.
    if (col < ColOperator) {
      spdSHIKI->setActiveCell(col + 1, row);
    } else if (row < spdSHIKI->MaxRows()) {
      spdSHIKI->setActiveCell(ColOpen, row + 1);
    }
    return;
  }
  if (col == ColOpen && row == 1) return;
  if (col == ColOpen) {
    spdSHIKI->setActiveCell(ColOperator, row - 1);
  } else {
    spdSHIKI->setActiveCell(col - 1, row);
  }
}

void frmHWSet::CmdNextBack_Click(int index) { MoveShikiCell(index == 1); }

// Clears the active cell when nothing is selected, otherwise each selected block. Then every row
// whose caption is now empty also loses its hidden code.
void frmHWSet::DelShiki() {
  const QList<Controls::SpreadBlock> blocks = spdSHIKI->selectedBlocks();
  if (blocks.isEmpty()) {
    spdSHIKI->ClearRange(spdSHIKI->ActiveCol(), spdSHIKI->ActiveRow(), spdSHIKI->ActiveCol(), spdSHIKI->ActiveRow());
  }
  for (const Controls::SpreadBlock& block : blocks) spdSHIKI->ClearRange(block.col, block.row, block.col2, block.row2);
  for (int r = 1; r <= spdSHIKI->MaxRows(); ++r) {
    if (spdSHIKI->GetText(ColCaption, r).isEmpty()) spdSHIKI->SetText(ColCode, r, QString());
  }
}

void frmHWSet::CmdBtnT_Click(int index) {
  if (index == 0) {
    DelShiki();
    return;
  }
  // Clears the four visible columns of all rows, then returns the grid to ShikiRows rows.
  spdSHIKI->ClearRange(ColOpen, 1, ColOperator, spdSHIKI->MaxRows());
  if (spdSHIKI->MaxRows() > ShikiRows) spdSHIKI->setMaxRows(ShikiRows);
}
