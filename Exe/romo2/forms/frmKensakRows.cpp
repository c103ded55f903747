// The search screen's row moves and the dialogs it opens over its field grid: the control breaks, the
// vertical totals, the calculated items and the display format of a field.
#include "romo2/forms/frmKensak.h"

#include "romo2/title/KensakCodes.h"
#include "romo2/title/KensakExchange.h"
#include "romo2/title/KensakMoves.h"
#include "romo2/title/KensakRows.h"
#include "romo2/forms/frmBrkSet.h"
#include "romo2/forms/frmEditPtn.h"
#include "romo2/forms/frmHWSet.h"
#include "Common/cmfDispMessage.h"
#include "Platform/Controls/SpreadGrid.h"
#include "Platform/Ui/MessageService.h"

bool frmKensak::definitionCommandsOff() const { return m_values.ScreenMode == Kensak::ReportPrintMode || m_noTable; }

void frmKensak::CmdCUPDOWN_Click(int index) {
  if (definitionCommandsOff()) return;
  m_areaType = 0;
  Move_Row(index == 0 ? u'U' : u'D', 0);
}

void frmKensak::CmdJUPDOWN_Click(int index) {
  if (definitionCommandsOff()) return;
  m_areaType = 1;
  Move_Row(index == 0 ? u'U' : u'D', 1);
}

void frmKensak::Move_Row(QChar direction, int area) {
  using namespace Kensak;
  GridRows rows = readGrid(area);
  const auto agree = [this] {
    Common::cmfDispMessage box;
    box.setMsgTitle(kProgramTitle.toString());
    box.setMessageString(QStringLiteral("ｸﾞﾙｰﾋﾟﾝｸﾞが解除されます。\r\nよろしいですか？"));
    return box.DispMsgQuestionNo() == Ui::Yes;
  };
  if (Kensak::Move_Row(rows, area, direction, agree)) showGrid(area, rows);
}

void frmKensak::CmdBtn_Click(int index) {
  using namespace Kensak;
  if (definitionCommandsOff()) return;
  if (index == 0) {
    frmBrkSet dialog(m_values.Ptn, komokuRows(readGrid(0)), this);
    dialog.exec();
    return;
  }
  Grids now = grids();
  if (now.komoku.MaxRows() == 0) return;
  HWSetValues values;
  values.HWSetTab = 1;
  if (Chk_YokoRow(now.komoku)) {
    values.HWSetEdit = 1;
    Get_YokoRow(now.komoku, values);
  }
  if (values.HWSetEdit == 0 && !IN_CHK(QStringLiteral("KOMOKUMAX"))) return;
  {
    frmHWSet dialog(m_values.Ptn, values, komokuRows(now.komoku), now.komoku.ActiveCol(), now.komoku.ActiveRow(),
                    now.jyoken.MaxRows(), this);
    dialog.exec();
  }
  if (values.HWSetBtn != frmHWSet::SetButton) return;
  m_areaType = 0;
  Set_YokoRow(now, values, m_seqCounter);
  showGrid(0, now.komoku);
  showGrid(1, now.jyoken);
}

void frmKensak::spdKOMOKU_DblClick(int col, int row) {
  using namespace Kensak;
  if (definitionCommandsOff() || row < 1 || row > spdKOMOKU->MaxRows()) return;
  if (col == Komoku::TblFldNm) {
    GridRows komoku = readGrid(0);
    if (komoku.whole(Komoku::FldType, row) == 1) return;
    EditPtnValues values = Get_EditPtn(komoku, row);
    {
      frmEditPtn dialog(values, this);
      dialog.exec();
    }
    Set_EditPtn(komoku, row, values);
    showGrid(0, komoku);
    return;
  }
  if (col < Komoku::FirstVsum || col > Komoku::LastVsum) return;
  hourglass(true);
  Set_M_ALL();
  GridRows komoku = readGrid(0);
  HWSetValues values = tateValues(komoku, row, col, m_values.Ptn);
  // The busy flag stays on while the dialog shows; only the pointer is the normal one.
  m_hourglass->release();
  {
    frmHWSet dialog(m_values.Ptn, values, komokuRows(komoku), col, row, spdJYOKEN->MaxRows(), this);
    dialog.exec();
  }
  setTateResult(komoku, row, col, m_values.Ptn, values, m_tateNoCounter);
  showGrid(0, komoku);
  hourglass(false);
}
