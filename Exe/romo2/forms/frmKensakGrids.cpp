// The search screen's three grids: their columns, the copy between the grid widgets and the plain tables the
// cores work on, the checks over them, deleting rows and the grids' events.
#include "romo2/forms/frmKensak.h"

#include "romo2/title/KensakCodes.h"
#include "romo2/title/KensakRows.h"
#include "romo2/base/ModSub.h"
#include "Common/cmfDispMessage.h"
#include "Platform/Controls/SpreadGrid.h"
#include "Platform/Ui/MessageService.h"
#include "Platform/Vb/VbError.h"

#include <QListWidget>
#include <QRadioButton>

#include <utility>

namespace {

// The row colours of the field grid by name: an ordinary row, and a calculated item.
const QColor RowBlue(176, 211, 251);
const QColor RowGreen(154, 216, 141);

struct Column {
  int col;
  const char16_t* heading;
  double width;
};

void setColumns(Controls::SpreadGrid& grid, int count, std::initializer_list<Column> shown) {
  grid.setMaxCols(count);
  grid.setMaxRows(0);
  grid.setOperationMode(Controls::SpreadGrid::OperationMode::RowMode);
  for (int col = 1; col <= count; ++col) {
    grid.setColHidden(col, true);
    grid.setLock(col, -1, true);
  }
  for (const Column& column : shown) {
    grid.setColHidden(column.col, false);
    grid.setColWidth(column.col, column.width);
    grid.SetText(column.col, 0, QString::fromUtf16(column.heading));
  }
}

void combo(Controls::SpreadGrid& grid, int col, QStringView items, bool centred = false) {
  Controls::SpreadCellType type = Controls::SpreadCellType::comboBox(items.toString());
  if (centred) type.alignment = Qt::AlignCenter;
  grid.setCellType(col, -1, type);
  grid.setLock(col, -1, false);
}

void editable(Controls::SpreadGrid& grid, int col, const Controls::SpreadCellType& type) {
  grid.setCellType(col, -1, type);
  grid.setLock(col, -1, false);
}

}  // namespace

void frmKensak::setupGrids() {
  using namespace Kensak;
  setColumns(*spdKOMOKU, Komoku::Columns,
             {{1, u"項　目　名", 25}, {2, u"表示状態", 10}, {4, u"ｿｰﾄ順", 7}, {5, u"ｸﾞﾙｰﾋﾟﾝｸﾞ", 10.25},
              {6, u"先頭印刷", 10}, {7, u"横計算式", 12}, {8, u"縦計１", 11}, {9, u"縦計２", 11.87},
              {10, u"縦計３", 11}, {11, u"縦計４", 11}, {12, u"縦計５", 11}, {13, u"縦計６", 11},
              {14, u"縦計７", 11}, {15, u"縦計８", 11}, {16, u"縦計９", 11}, {17, u"縦計１０", 11}});
  combo(*spdKOMOKU, Komoku::DspFlg, DspFlgList);
  spdKOMOKU->setCellType(Komoku::SrtOrd, -1, Controls::SpreadCellType::comboBox(SrtOrdList.toString()));
  combo(*spdKOMOKU, Komoku::SrtDesc, SrtDescList);
  editable(*spdKOMOKU, Komoku::GrpFlg, Controls::SpreadCellType::checkBox());
  editable(*spdKOMOKU, Komoku::LfFlg, Controls::SpreadCellType::checkBox());
  // A calculation text is written by the formula editor only, so the cell shows it but takes no typing.
  spdKOMOKU->setCellType(Komoku::CalStr, -1, Controls::SpreadCellType::edit(2000));
  spdKOMOKU->setCellBackColor(RowBlue);

  const bool reportPrint = m_values.ScreenMode == ReportPrintMode;
  setColumns(*spdJYOKEN, Jyoken::Columns,
             {{1, u"(", 4.75}, {2, u"項　目　名", 25}, {3, u"条件", 7}, {4, u"条件値１", 21},
              {5, u"条件値２", 21}, {6, u")", 5}, {7, u"連結", 7.5}, {8, u"印刷", 6.5}});
  editable(*spdJYOKEN, Jyoken::StPrt, Controls::SpreadCellType::edit());
  if (reportPrint) {
    spdJYOKEN->setCellType(Jyoken::Stm, -1, Controls::SpreadCellType::staticText());
    spdJYOKEN->setCellType(Jyoken::StmChg, -1, Controls::SpreadCellType::staticText());
  } else {
    combo(*spdJYOKEN, Jyoken::Stm, StmList);
    combo(*spdJYOKEN, Jyoken::StmChg, AndOrList);
  }
  editable(*spdJYOKEN, Jyoken::StmVal1, Controls::SpreadCellType::edit());
  editable(*spdJYOKEN, Jyoken::StmVal2, Controls::SpreadCellType::edit());
  editable(*spdJYOKEN, Jyoken::EnPrt, Controls::SpreadCellType::edit());
  editable(*spdJYOKEN, Jyoken::PrtFlg, Controls::SpreadCellType::checkBox());

  setColumns(*spdJOIN, Join::Columns, {{1, u"結合元", 24.5}, {2, u"条件", 6.5}, {3, u"結合先", 24.5}});
  combo(*spdJOIN, Join::JoinFlg, JoinFlgList, true);
  connectGrids();
}

void frmKensak::connectGrids() {
  connect(spdKOMOKU, &Controls::SpreadGrid::Click, this, &frmKensak::spdKOMOKU_Click);
  connect(spdJYOKEN, &Controls::SpreadGrid::Click, this, &frmKensak::spdJYOKEN_Click);
  connect(spdJOIN, &Controls::SpreadGrid::Click, this, &frmKensak::spdJOIN_Click);
  connect(spdKOMOKU, &Controls::SpreadGrid::DblClick, this, &frmKensak::spdKOMOKU_DblClick);
  connect(spdKOMOKU, &Controls::SpreadGrid::ButtonClicked, this, &frmKensak::spdKOMOKU_ButtonClicked);
  connect(spdKOMOKU, &Controls::SpreadGrid::ComboDropDown, this, &frmKensak::spdKOMOKU_ComboDropDown);
  connect(spdKOMOKU, &Controls::SpreadGrid::ComboCloseUp, this, &frmKensak::spdKOMOKU_ComboCloseUp);
  connect(spdJYOKEN, &Controls::SpreadGrid::ComboCloseUp, this, &frmKensak::spdJYOKEN_ComboCloseUp);
  connect(spdJYOKEN, &Controls::SpreadGrid::KeyPress, this, &frmKensak::spdJYOKEN_KeyPress);
}

void frmKensak::showGrid(int area, const Kensak::GridRows& rows) {
  using namespace Kensak;
  Controls::SpreadGrid* grid = gridOf(area);
  // Boxes the copy changes are no user's clicks.
  const bool grpEventsOn = std::exchange(m_grpEventsOn, false);
  const bool reportPrint = m_values.ScreenMode == ReportPrintMode;
  grid->setReDraw(false);
  grid->setMaxRows(rows.MaxRows());
  for (int row = 1; row <= rows.MaxRows(); ++row) {
    for (int col = 1; col <= rows.MaxCols(); ++col) {
      QString value = rows.cell(col, row);
      if (area == 1 && reportPrint && col == Jyoken::Stm) value = Get_StmNm(rows.choice(col, row));
      if (area == 1 && reportPrint && col == Jyoken::StmChg) value = Get_AndOrNm(rows.choice(col, row));
      grid->SetValue(col, row, value);
    }
    if (area == 0) grid->setBackColor(-1, row, rowColorName(rows, row) == u"GRN" ? RowGreen : RowBlue);
    if (area == 1) {
      for (const int col : {Jyoken::StPrt, Jyoken::Stm, Jyoken::StmVal1, Jyoken::StmVal2, Jyoken::EnPrt,
                            Jyoken::StmChg, Jyoken::PrtFlg}) {
        grid->setLock(col, row, jyokenLocked(rows, col, row, m_values.ScreenMode));
      }
    }
  }
  if (rows.ActiveRow() >= 1) grid->setActiveCell(std::max(rows.ActiveCol(), 1), rows.ActiveRow());
  grid->setReDraw(true);
  m_grpEventsOn = grpEventsOn;
}

Kensak::GridRows frmKensak::readGrid(int area) const {
  using namespace Kensak;
  const Controls::SpreadGrid* grid = gridOf(area);
  const bool reportPrint = m_values.ScreenMode == ReportPrintMode;
  GridRows rows(area == 0 ? Komoku::Columns : area == 1 ? Jyoken::Columns : Join::Columns);
  rows.setMaxRows(grid->MaxRows());
  for (int row = 1; row <= rows.MaxRows(); ++row) {
    for (int col = 1; col <= rows.MaxCols(); ++col) {
      QString value = grid->GetValue(col, row);
      if (area == 1 && reportPrint && col == Jyoken::Stm) value = QString::number(Get_StmNo(value));
      if (area == 1 && reportPrint && col == Jyoken::StmChg) value = QString::number(Get_AndOrNo(value));
      rows.setCell(col, row, value);
    }
  }
  rows.setActiveRow(rows.MaxRows() == 0 ? 0 : std::clamp(grid->ActiveRow(), 1, rows.MaxRows()));
  rows.setActiveCol(grid->ActiveCol());
  return rows;
}

void frmKensak::showGrids(const Kensak::Grids& grids) {
  showGrid(0, grids.komoku);
  showGrid(1, grids.jyoken);
  showGrid(2, grids.join);
}

Kensak::Grids frmKensak::grids() const { return {readGrid(0), readGrid(1), readGrid(2)}; }

Kensak::CheckContext frmKensak::checkContext(const Kensak::Grids& grids) const {
  return {grids, m_values.Ptn.PrnSet, LstTABLE->currentRow() >= 0 ? currentTableNo() : -1,
          LstKEN[1]->currentRow() >= 0, LstKEN[2]->currentRow() >= 0};
}

bool frmKensak::IN_CHK(const QString& key) {
  using namespace Kensak;
  const Grids now = grids();
  return passes(Kensak::IN_CHK(key, checkContext(now)), key == u"KAKKO" || key.startsWith(u"TYPECHK") ? spdJYOKEN : nullptr);
}

bool frmKensak::IN_CHK_JOIN(int index, const QString& key) {
  using namespace Kensak;
  int selected = 0;
  for (int i = 0; i < LstTBLNM->count(); ++i) {
    if (LstTBLNM->item(i)->isSelected()) ++selected;
  }
  const CheckResult result = Kensak::IN_CHK_JOIN(key, selected, readGrid(2));
  if (result.passed) return true;
  if (key == u"TBLSU" && LstTBLNM->item(index)) LstTBLNM->item(index)->setSelected(false);
  exclamation(result.message);
  return false;
}

void frmKensak::Set_M_ALL() { Kensak::Set_M_ALL(grids(), m_values.Ptn); }

void frmKensak::deleteActiveRow() {
  using namespace Kensak;
  Grids now = grids();
  const QString refusal = Kensak::deleteActiveRow(m_areaType, now, m_values.Ptn);
  if (!refusal.isEmpty()) {
    exclamation(refusal);
    return;
  }
  showGrids(now);
}

void frmKensak::areaClicked(int area, Controls::SpreadGrid& grid, int col, int row) {
  m_areaType = area;
  if (area < 2) Opt[static_cast<std::size_t>(area)]->setChecked(true);
  Set_ActiveArea(area);
  if (row != 0 || area == 2) {
    grid.setCol(col);
    grid.setRow(row);
  }
}

void frmKensak::spdKOMOKU_Click(int col, int row) { areaClicked(0, *spdKOMOKU, col, row); }

void frmKensak::spdJYOKEN_Click(int col, int row) { areaClicked(1, *spdJYOKEN, col, row); }

void frmKensak::spdJOIN_Click(int col, int row) { areaClicked(2, *spdJOIN, col, row); }

void frmKensak::spdKOMOKU_ButtonClicked(int col, int row, int /*state*/) {
  using namespace Kensak;
  if (!m_grpEventsOn || col != Komoku::GrpFlg) return;
  m_grpEventsOn = false;
  GridRows komoku = readGrid(0);
  Set_GrpFlgOn(komoku, row, m_values.Ptn.PrnSet);
  showGrid(0, komoku);
  m_grpEventsOn = true;
}

void frmKensak::spdKOMOKU_ComboDropDown(int col, int row) {
  using namespace Kensak;
  if (col != Komoku::SrtDesc || spdKOMOKU->GetValue(Komoku::GrpFlg, row) != u"1") return;
  m_sortOrdKept = spdKOMOKU->GetValue(col, row).toInt();
}

void frmKensak::spdKOMOKU_ComboCloseUp(int col, int row, int selChange) {
  using namespace Kensak;
  if (col != Komoku::SrtDesc || selChange == 0 || m_sortOrdKept == 0) return;
  if (spdKOMOKU->GetValue(Komoku::GrpFlg, row) != u"1") return;
  Common::cmfDispMessage box;
  box.setMsgTitle(kProgramTitle.toString());
  box.setMessageString(QStringLiteral("ｸﾞﾙｰﾋﾟﾝｸﾞが解除されます。\r\nよろしいですか？"));
  if (box.DispMsgQuestionNo() != Ui::Yes) {
    spdKOMOKU->SetValue(col, row, QString::number(m_sortOrdKept));
    m_grpEventsOn = true;
    return;
  }
  m_grpEventsOn = false;
  GridRows komoku = readGrid(0);
  Set_GrpFlgOff(komoku, row);
  showGrid(0, komoku);
  m_grpEventsOn = true;
}

void frmKensak::spdJYOKEN_ComboCloseUp(int col, int row, int /*selChange*/) {
  using namespace Kensak;
  if (col != Jyoken::Stm) return;
  GridRows jyoken = readGrid(1);
  Set_JyokenLock(jyoken, row, jyoken.choice(Jyoken::Stm, row));
  showGrid(1, jyoken);
}

void frmKensak::spdJYOKEN_KeyPress(int& keyAscii) {
  using namespace Kensak;
  if (keyAscii != 13) return;
  keyAscii = 0;
  const int col = spdJYOKEN->ActiveCol();
  if (col != Jyoken::StmVal1 && col != Jyoken::StmVal2) return;
  const int row = spdJYOKEN->ActiveRow();
  const CheckResult result = Kensak::IN_CHK(QStringLiteral("TYPECHK"), checkContext(grids()));
  if (result.passed) return;
  exclamation(result.message);
  spdJYOKEN->setActiveCell(col, row);
}
