/*
 * Lists the maintainable tables read by one query and shows only their names; hidden columns hold
 * each table's number, permission flags, pattern names and security value. Selecting a row by
 * click or by moving the cell copies it into m_values.CurTblInfo, and that row's flags and names
 * enable F8 (CSV), F9 (print) and F10 (preview). Those commands then work from CurTblInfo. F1
 * opens the data list through the openDataList callback and hides this screen, and F2 rereads the
 * list. F12 or any other close releases the database and removes the event filter.
 */
#include "Rowkeep/frmTblList.h"

#include "Hotrow2/uscHotrow2.h"
#include "ModFunc/modFunc.h"
#include "ModSprFunc/modSprFunc.h"
#include "Platform/Controls/HeldKeys.h"
#include "Platform/Controls/SpreadGrid.h"
#include "Platform/Controls/VbKeys.h"
#include "Platform/Controls/WaitCursor.h"
#include "Platform/Ui/MessageService.h"
#include "Platform/Vb/VbError.h"
#include "Rowkeep/FormLook.h"
#include "Rowkeep/ListSql.h"
#include "Rowkeep/RowkeepDb.h"
#include "Rowkeep/RowkeepMessages.h"
#include "Rowkeep/modFuncMstMente.h"

#include <QApplication>
#include <QCloseEvent>

namespace {

// Column numbers are 1-based; Headers[col - 1] and columns[col - ColName] both rely on this order.
constexpr int ColumnCount = 11;
constexpr int ColNumber = 1;
constexpr int ColName = 2;
constexpr int ColNo = 3;
constexpr int ColCsvOk = 4;
constexpr int ColPrtOk = 5;
constexpr int ColInsOk = 6;
constexpr int ColUpdOk = 7;
constexpr int ColDelOk = 8;
constexpr int ColPrtName = 9;
constexpr int ColCsvName = 10;
constexpr int ColSecurity = 11;

// One header for each column from ColNumber to ColSecurity, in order.
const char* const Headers[ColumnCount] = {
    "№", "テ　　　ー　　　ブ　　　ル　　　名", "テーブル番号", "ＣＳＶ出力可否", "印刷・プレビュー可否",
    "データ新規登録可否", "データ変更可否", "データ削除可否", "印刷・プレビューパターン登録名称",
    "ＣＳＶパターン登録名称", "セキュリティ"};

}  // namespace

frmTblList::frmTblList(RowkeepValues& values, std::function<bool()> openDataList, QWidget* parent)
    : Controls::FormDialog(parent), m_values(values), m_openDataList(std::move(openDataList)) {
  using FormLook::px;
  setWindowTitle(QStringLiteral("テーブル一覧"));
  setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
  setFixedSize(px(15270), px(10575));
  setFont(FormLook::formFont());

  vaSpread = new Controls::SpreadGrid(this);
  vaSpread->setGeometry(px(3915), px(210), px(7485), px(9665));
  vaSpread->setMaxCols(ColumnCount);
  vaSpread->setMaxRows(0);
  vaSpread->setOperationMode(Controls::SpreadGrid::OperationMode::SingleSelect);
  for (int col = 1; col <= ColumnCount; ++col) {
    vaSpread->SetText(col, 0, QString::fromUtf8(Headers[col - 1]));
    // Only the name column is visible; the others hold data that lfSaveSelectLineData reads back.
    vaSpread->setColHidden(col, col != ColName);
  }
  vaSpread->setColWidth(0, 6);
  vaSpread->setColWidth(ColName, 54);
  vaSpread->setRowHeight(0, 11.9);

  uscHotrow = new uscHotrow2(this);
  uscHotrow->setGeometry(0, px(10080), px(15270), px(465));

  connect(uscHotrow, &FunctionKeyBar::KeyClick, this, &frmTblList::uscHotrow_KeyClick);
  connect(vaSpread, &Controls::SpreadGrid::Click, this, &frmTblList::vaSpread_Click);
  connect(vaSpread, &Controls::SpreadGrid::LeaveCell, this, &frmTblList::vaSpread_LeaveCell);
  connect(vaSpread, &Controls::SpreadGrid::DblClick, this, &frmTblList::vaSpread_DblClick);
  connect(vaSpread, &Controls::SpreadGrid::KeyPress, this, &frmTblList::vaSpread_KeyPress);
  // The filter sees keys for every widget in the application until closeEvent removes it.
  qApp->installEventFilter(this);
}

frmTblList::~frmTblList() = default;

void frmTblList::reportError(const QString& procedure, const Vb::VbError& failure) {
  m_values.reportError(failure, QStringLiteral("frmTblList ") + procedure);
}

bool frmTblList::ShowForm() {
  Controls::WaitCursor wait;
  try {
    vaSpread->setHeaderBackColor(FormLook::buttonFaceColor());
    mintSortOrder = 0;
    mlngSortCol = 0;
    move(0, 0);
    FormLook::setBackColor(*this, FormLook::colorOf(m_values.FormBGColor));
    uscHotrow->setFormBackColor(FormLook::colorOf(m_values.FormBGColor));
    vaSpread->setGrayAreaBackColor(FormLook::colorOf(m_values.FormBGColor));
    FormLook::setSelectionColor(*vaSpread, FormLook::colorOf(m_values.SelLineBGColor));
    lsSetFKeyCaption();
    // No table or a read error closes the screen, releasing the database, instead of showing an
    // empty list.
    if (!lfDispTableList()) {
      unloadForm();
      return false;
    }
    show();
    return true;
  } catch (const Vb::VbError& e) {
    reportError(QStringLiteral("ShowForm"), e);
    unloadForm();
    return false;
  }
}

bool frmTblList::lfDispTableList() {
  // Old rows are cleared before reading, so F2 rebuilds the list from scratch.
  vaSpread->setMaxRows(0);
  bool result = false;
  try {
    const auto set = RowkeepDb::openReadOnly(m_values, ListSql::tableListSql(m_values.dialect()));
    // An empty result returns before the grid is hidden, so the grid stays visible.
    if (set->Eof()) {
      m_values.showCritical(QString::fromUtf16(RowkeepMessages::NoMaintainedTable));
      return false;
    }
    vaSpread->setVisible(false);
    // columns[col - ColName] fills grid columns 2 to 11; for example, ColCsvOk (4) takes
    // columns[2], "F_CSV_OK".
    const char* const columns[] = {"F_NMME", "F_NO", "F_CSV_OK", "F_PRT_OK", "F_INS_OK", "F_UPD_OK",
                                   "F_DEL_OK", "F_PRT_PTN_NM", "F_CSV_PTN_NM", "F_FTGT"};
    for (int n = 1; !set->Eof(); set->MoveNext(), ++n) {
      // n counts rows read; with MaxLine 50, the 51st row raises the warning and 50 rows stay
      // listed.
      if (n > m_values.MaxLine) {
        m_values.showExclamation(QString::fromUtf16(RowkeepMessages::TooManyRows));
        break;
      }
      lfInsertNewRow(n);
      modSprFunc::psSprSetText(*vaSpread, n, ColNumber, n);
      for (int col = ColName; col <= ColSecurity; ++col) {
        modSprFunc::psSprSetText(*vaSpread, n, col, set->Fields(QString::fromLatin1(columns[col - ColName])).Value());
      }
    }
    // The first row in the name column, the only one shown: the arrow keys move from a cell the user sees.
    vaSpread->setActiveCell(ColName, 1);
    // Row 1 becomes the selection. It is saved before the keys are set, because lsSetFKeyByRow
    // reads the pattern names from CurTblInfo.
    lfSaveSelectLineData(1);
    lsSetFKeyByRow(1);
    // Any earlier header sort is forgotten, because the new list is in query order.
    mlngSortCol = 0;
    result = true;
  } catch (const Vb::VbError& e) {
    reportError(QStringLiteral("lfDispTableList"), e);
  }
  // Shown again on every path, including after an error partway through the read.
  vaSpread->setVisible(true);
  return result;
}

bool frmTblList::lfInsertNewRow(int n) {
  try {
    vaSpread->setMaxRows(n);
    // Only the number and name columns get cell types; the hidden columns keep the grid default.
    vaSpread->setCellType(ColNumber, n, FormLook::rowNumberCell());
    vaSpread->setCellType(ColName, n, Controls::SpreadCellType::edit(500));
    vaSpread->setRowHeight(n, 10.5);
    return true;
  } catch (const Vb::VbError& e) {
    reportError(QStringLiteral("lfInsertNewRow"), e);
    return false;
  }
}

bool frmTblList::lfSaveSelectLineData(int n) {
  try {
    TblInfo& info = m_values.CurTblInfo;
    // The flags are read as integers, so the F8 to F10 commands compare them with 1.
    info.F_NO = modSprFunc::pfSprGetText(*vaSpread, n, ColNo);
    info.F_NMME = modSprFunc::pfSprGetText(*vaSpread, n, ColName);
    info.F_FTGT = modSprFunc::pfSprGetText(*vaSpread, n, ColSecurity);
    info.F_CSV_OK = modSprFunc::pfSprGetInt(*vaSpread, n, ColCsvOk);
    info.F_PRT_OK = modSprFunc::pfSprGetInt(*vaSpread, n, ColPrtOk);
    info.F_INS_OK = modSprFunc::pfSprGetInt(*vaSpread, n, ColInsOk);
    info.F_UPD_OK = modSprFunc::pfSprGetInt(*vaSpread, n, ColUpdOk);
    info.F_DEL_OK = modSprFunc::pfSprGetInt(*vaSpread, n, ColDelOk);
    info.F_PRT_PTN_NM = modSprFunc::pfSprGetText(*vaSpread, n, ColPrtName);
    info.F_CSV_PTN_NM = modSprFunc::pfSprGetText(*vaSpread, n, ColCsvName);
    return true;
  } catch (const Vb::VbError& e) {
    reportError(QStringLiteral("lfSaveSelectLineData"), e);
    return false;
  }
}

void frmTblList::lsSetFKeyCaption() {
  const std::pair<int, const char*> words[] = {{1, "確定"}, {2, "表示更新"}, {8, "CSV"}, {9, "印刷"},
                                               {10, "ﾌﾟﾚﾋﾞｭｰ "}, {12, "終了"}};
  for (const auto& [key, word] : words) uscHotrow->setKeyCaption(key, FormLook::keyCaption(key, QString::fromUtf8(word)));
  uscHotrow->setKeyEnabled(1, true);
  uscHotrow->setKeyEnabled(2, true);
  for (int key : {3, 4, 5, 6, 7, 11}) uscHotrow->setKeyEnabled(key, false);
  uscHotrow->setKeyEnabled(12, true);
  FormLook::setKeyFont(*uscHotrow);
}

void frmTblList::lsSetFKeyByRow(int n) {
  // CSV needs the row to exist, its flag cell to read "1" and a CSV pattern name in CurTblInfo.
  // For example, a flag of "1" with an empty name leaves F8 disabled and its caption blank.
  // CurTblInfo must already hold row n.
  const bool csv = vaSpread->MaxRows() >= n && modSprFunc::pfSprGetText(*vaSpread, n, ColCsvOk) == u"1" &&
                   !m_values.CurTblInfo.F_CSV_PTN_NM.isEmpty();
  uscHotrow->setKeyEnabled(8, csv);
  uscHotrow->setKeyCaption(8, csv ? FormLook::keyCaption(8, QStringLiteral("CSV")) : QString());
  // A single print flag and print pattern name govern both F9 and F10.
  const bool print = vaSpread->MaxRows() >= n && modSprFunc::pfSprGetText(*vaSpread, n, ColPrtOk) == u"1" &&
                     !m_values.CurTblInfo.F_PRT_PTN_NM.isEmpty();
  uscHotrow->setKeyEnabled(9, print);
  uscHotrow->setKeyCaption(9, print ? FormLook::keyCaption(9, QStringLiteral("印刷")) : QString());
  uscHotrow->setKeyEnabled(10, print);
  uscHotrow->setKeyCaption(10, print ? FormLook::keyCaption(10, QStringLiteral("ﾌﾟﾚﾋﾞｭｰ ")) : QString());
}

bool frmTblList::lfShowDataList() {
  // If the callback refuses, this screen stays shown; on success it is hidden rather than closed,
  // so the database stays held.
  if (!m_openDataList()) return false;
  hide();
  return true;
}

void frmTblList::lsKeyF1() {
  if (!uscHotrow->keyEnabled(1)) return;
  lfShowDataList();
}

void frmTblList::lsKeyF2() {
  if (!uscHotrow->keyEnabled(2)) return;
  // A refresh that fails closes the screen.
  if (!lfDispTableList()) unloadForm();
}

void frmTblList::lsKeyF8() {
  // The row's switch and title name decide, whatever state the key was left in.
  if (!uscHotrow->keyEnabled(8) || m_values.CurTblInfo.F_CSV_OK != 1 || m_values.CurTblInfo.F_CSV_PTN_NM.isEmpty())
    return;
  modFuncMstMente::pfOutputCsvFile(m_values);
}

void frmTblList::lsKeyF9() {
  if (!uscHotrow->keyEnabled(9) || m_values.CurTblInfo.F_PRT_OK != 1 || m_values.CurTblInfo.F_PRT_PTN_NM.isEmpty())
    return;
  // Prints only after the user answers yes; F9 passes "PT", while F10 below passes "P".
  if (m_values.askYes(QString::fromUtf16(RowkeepMessages::AskPrintLines)) == Ui::Yes)
    modFuncMstMente::pfOutputPrint(m_values, QStringLiteral("PT"));
}

void frmTblList::lsKeyF10() {
  if (!uscHotrow->keyEnabled(10) || m_values.CurTblInfo.F_PRT_OK != 1 || m_values.CurTblInfo.F_PRT_PTN_NM.isEmpty())
    return;
  if (m_values.askYes(QString::fromUtf16(RowkeepMessages::AskPreviewLines)) == Ui::Yes)
    modFuncMstMente::pfOutputPrint(m_values, QStringLiteral("P"));
}

void frmTblList::lsKeyF12() {
  if (!uscHotrow->keyEnabled(12)) return;
  unloadForm();
}

void frmTblList::Form_KeyDown(int& keyCode, int) {
  switch (keyCode) {
    case Controls::VbKeyF1:
      keyCode = 0;
      lsKeyF1();
      break;
    // The function key codes run in sequence, so VbKeyF1 + 1 is F2, and +7, +8 and +9 are F8, F9
    // and F10.
    case Controls::VbKeyF1 + 1:
      keyCode = 0;
      lsKeyF2();
      break;
    case Controls::VbKeyF1 + 7:
      keyCode = 0;
      lsKeyF8();
      break;
    case Controls::VbKeyF1 + 8:
      keyCode = 0;
      lsKeyF9();
      break;
    case Controls::VbKeyF1 + 9:
      keyCode = 0;
      lsKeyF10();
      break;
    case Controls::VbKeyF12:
      keyCode = 0;
      lsKeyF12();
      break;
    default:
      // Function keys with no command here (F3 to F7 and F11) are swallowed so no control sees
      // them; keys outside F1 to F12 pass through.
      if (keyCode > Controls::VbKeyF1 && keyCode < Controls::VbKeyF12) keyCode = 0;
      break;
  }
}

void frmTblList::uscHotrow_KeyClick(int index) {
  switch (index) {
    case 1:
      lsKeyF1();
      break;
    case 2:
      lsKeyF2();
      break;
    case 8:
      lsKeyF8();
      break;
    case 9:
      lsKeyF9();
      break;
    case 10:
      lsKeyF10();
      break;
    case 12:
      lsKeyF12();
      break;
    default:
      break;
  }
}

void frmTblList::vaSpread_Click(int, int row) {
  // Header clicks (row 0) are ignored; a data row updates CurTblInfo and the keys.
  if (row <= 0) return;
  lfSaveSelectLineData(row);
  lsSetFKeyByRow(row);
}

void frmTblList::vaSpread_LeaveCell(int, int, int, int newRow, bool&) {
  // Moving the cell by keyboard updates the selection from the new row; the cancel flag is left
  // untouched.
  if (newRow <= 0) return;
  lfSaveSelectLineData(newRow);
  lsSetFKeyByRow(newRow);
}

void frmTblList::vaSpread_DblClick(int col, int row) {
  if (row > 0) {
    lsKeyF1();
    return;
  }
  // A double click on the header row sorts by that column, using the stored sort column and order.
  FormLook::sortByHeader(*vaSpread, col, mlngSortCol, mintSortOrder);
}

void frmTblList::vaSpread_KeyPress(int& keyAscii) {
  // Enter opens the data list only on a data row and not while HeldKeys reports a repeat, so
  // holding Enter opens it once.
  if (keyAscii == Controls::VbKeyReturn && vaSpread->ActiveRow() > 0 && !Controls::HeldKeys::repeating()) lsKeyF1();
}

void frmTblList::Form_Unload() { m_values.releaseDatabase(); }

void frmTblList::unloadForm() { close(); }

void frmTblList::closeEvent(QCloseEvent* event) {
  // Every close releases the database and stops the application-wide key filter before the event
  // is accepted.
  Form_Unload();
  qApp->removeEventFilter(this);
  event->accept();
}

bool frmTblList::eventFilter(QObject* watched, QEvent* event) {
  // Key events go to Form_KeyDown; the helper's result decides whether the event is consumed.
  return FormLook::previewKey(*this, watched, event,
                              [this](int& keyCode, int shift) { Form_KeyDown(keyCode, shift); });
}
