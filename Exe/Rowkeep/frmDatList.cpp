// The data list's shell: opening, refreshing, closing, its keys and commands, and the grid's own events.
#include "Rowkeep/frmDatList.h"

#include "Hotrow2/uscHotrow2.h"
#include "ModSprFunc/modSprFunc.h"
#include "Platform/Controls/DateInput.h"
#include "Platform/Controls/HeldKeys.h"
#include "Platform/Controls/NumberInput.h"
#include "Platform/Controls/SettleTyping.h"
#include "Platform/Controls/SpreadGrid.h"
#include "Platform/Controls/TextInput.h"
#include "Platform/Controls/VbKeys.h"
#include "Platform/Controls/WaitCursor.h"
#include "Platform/Ui/MessageService.h"
#include "Platform/Vb/VbError.h"
#include "Rowkeep/FormLook.h"
#include "Rowkeep/RowDelete.h"
#include "Rowkeep/RowkeepMessages.h"
#include "Rowkeep/RowSql.h"
#include "Rowkeep/frmRegData.h"
#include "Rowkeep/modFuncMstMente.h"

#include <QApplication>
#include <QCloseEvent>
#include <QLabel>

frmDatList::frmDatList(RowkeepValues& values, std::function<void()> closed, QWidget* parent)
    : Controls::FormDialog(parent), m_values(values), m_closed(std::move(closed)) {
  using FormLook::px;
  setWindowTitle(QStringLiteral("データ一覧 (テーブル名)"));
  setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
  setFixedSize(px(15270), px(10575));
  setFont(FormLook::formFont());
  buildSearchRow();

  vaSpread = new Controls::SpreadGrid(this);
  vaSpread->setGeometry(px(105), px(525), px(15030), px(9405));
  vaSpread->setOperationMode(Controls::SpreadGrid::OperationMode::SingleSelect);
  uscHotrow = new uscHotrow2(this);
  uscHotrow->setGeometry(0, px(10080), px(15270), px(510));

  connect(uscHotrow, &FunctionKeyBar::KeyClick, this, &frmDatList::uscHotrow_KeyClick);
  connect(vaSpread, &Controls::SpreadGrid::DblClick, this, &frmDatList::vaSpread_DblClick);
  connect(vaSpread, &Controls::SpreadGrid::LostFocus, this, &frmDatList::vaSpread_LostFocus);
  connect(vaSpread, &Controls::SpreadGrid::KeyPress, this, &frmDatList::vaSpread_KeyPress);
  qApp->installEventFilter(this);
}

frmDatList::~frmDatList() {
  qApp->removeEventFilter(this);
  // An open row form works on this list's grid: it goes with the list.
  delete m_rowForm.data();
}

void frmDatList::reportError(const QString& procedure, const Vb::VbError& failure) {
  m_values.reportError(failure, QStringLiteral("frmDatList ") + procedure, m_values.tableConcern());
}

bool frmDatList::ShowForm() {
  Controls::WaitCursor wait;
  try {
    vaSpread->setHeaderBackColor(FormLook::buttonFaceColor());
    mintSortOrder = 0;
    mlngSortCol = 0;
    mintLastSrchCtl = NoControl;
    mstrSelectList.clear();
    mstrTableName.clear();
    mstrWhere.clear();
    mstrOrderBy.clear();
    move(0, 0);
    const QColor form = FormLook::colorOf(m_values.FormBGColor);
    FormLook::setBackColor(*this, form);
    uscHotrow->setFormBackColor(form);
    vaSpread->setGrayAreaBackColor(form);
    FormLook::setSelectionColor(*vaSpread, FormLook::colorOf(m_values.SelLineBGColor));
    FormLook::setBackColor(*lblSch, FormLook::colorOf(m_values.LabelBGColor));
    setWindowTitle(m_values.CurTblInfo.F_NMME);
    lsSetFKeyCaption();
    lsSetFKeyByRight();
    bool shown = false;
    if (m_permission == 0) {
      // A user without even the right to read the table does not see its rows.
      m_values.showCritical(QString::fromUtf16(RowkeepMessages::NoReadRight));
    } else {
      shown = lfMakeSpreadSheet() && lfChkPrimaryKey() && lfDispDataList(0, false);
    }
    wait.release();
    if (!shown) {
      close();
      return false;
    }
    show();
    return true;
  } catch (const Vb::VbError& e) {
    reportError(QStringLiteral("ShowForm"), e);
    close();
    return false;
  }
}

bool frmDatList::RefreshList() {
  try {
    if (!lfDispDataList(1, false)) return false;
    show();
    return true;
  } catch (const Vb::VbError& e) {
    reportError(QStringLiteral("RefreshList"), e);
    return false;
  }
}

void frmDatList::lsSetFKeyCaption() {
  FormLook::setKeyCaptions(*uscHotrow, {{2, "表示更新"},
                                        {4, "照会"},
                                        {5, "新規"},
                                        {6, "変更"},
                                        {7, "削除"},
                                        {8, "CSV"},
                                        {9, "印刷"},
                                        {10, "ﾌﾟﾚﾋﾞｭｰ "},
                                        {11, "項目ｸﾘｱ"}});
  uscHotrow->setKeyCaption(12, FormLook::keyCaption(12, m_values.StartMode != 0 ? QStringLiteral("終了")
                                                                               : QStringLiteral("戻る")));
  for (int key : {1, 3}) uscHotrow->setKeyEnabled(key, false);
  FormLook::setKeyFont(*uscHotrow);
}

void frmDatList::lsSetFKeyByRight() {
  const TblInfo& info = m_values.CurTblInfo;
  uscHotrow->setKeyEnabled(5, info.F_INS_OK == 1);
  uscHotrow->setKeyEnabled(6, info.F_UPD_OK == 1);
  uscHotrow->setKeyEnabled(7, info.F_DEL_OK == 1);
  const bool csv = info.F_CSV_OK == 1;
  uscHotrow->setKeyEnabled(8, csv);
  uscHotrow->setKeyCaption(8, csv ? FormLook::keyCaption(8, QStringLiteral("CSV")) : QString());
  const bool print = info.F_PRT_OK == 1;
  uscHotrow->setKeyEnabled(9, print);
  uscHotrow->setKeyCaption(9, print ? FormLook::keyCaption(9, QStringLiteral("印刷")) : QString());
  uscHotrow->setKeyEnabled(10, print);
  uscHotrow->setKeyCaption(10, print ? FormLook::keyCaption(10, QStringLiteral("ﾌﾟﾚﾋﾞｭｰ ")) : QString());
  m_secPattern = 0;
  modFuncMstMente::pfGetSecPattern(m_values, m_values.UserName, m_secPattern);
  m_permission = 0;
  modFuncMstMente::pfGetPermission(m_values, m_secPattern, info.F_FTGT, m_permission);
  if (m_permission < RowSql::ChangeRight) {
    for (int key : {5, 6, 7}) uscHotrow->setKeyEnabled(key, false);
  }
}

bool frmDatList::deleteAllowed() const {
  return m_values.CurTblInfo.F_DEL_OK == 1 && m_permission >= RowSql::ChangeRight;
}

void frmDatList::lsKeyF2() {
  if (!uscHotrow->keyEnabled(2)) return;
  plngActivdRow = vaSpread->ActiveRow();
  lfMakeWhere();
  lfDispDataList(1, true);
}

bool frmDatList::insertAllowed() const {
  return m_values.CurTblInfo.F_INS_OK == 1 && m_permission >= RowSql::ChangeRight;
}

bool frmDatList::updateAllowed() const {
  return m_values.CurTblInfo.F_UPD_OK == 1 && m_permission >= RowSql::ChangeRight;
}

frmRegData* frmDatList::rowForm() const { return m_rowForm; }

void frmDatList::rowFormClosed() { m_rowForm = nullptr; }

void frmDatList::openRowForm(const QString& selectSql) {
  // One row form at a time.
  if (m_rowForm) return;
  auto* form = new frmRegData(m_values, *this);
  form->pstrGetDataSQL = selectSql;
  m_rowForm = form;
  if (form->ShowForm()) hide();
}

void frmDatList::lsKeyF4() {
  if (!uscHotrow->keyEnabled(4) || vaSpread->ActiveRow() <= 0) return;
  m_values.RegMode = RowSql::ViewMode;
  openRowForm(QStringLiteral("select ") + mstrSelectList + QStringLiteral(" from ") + mstrTableName + u' ');
}

void frmDatList::lsKeyF5() {
  if (!uscHotrow->keyEnabled(5) || !insertAllowed()) return;
  plngActivdRow = vaSpread->ActiveRow();
  m_values.RegMode = RowSql::NewMode;
  openRowForm(QString());
}

void frmDatList::lsKeyF6() {
  if (!uscHotrow->keyEnabled(6) || !updateAllowed() || vaSpread->ActiveRow() <= 0) return;
  plngActivdRow = vaSpread->ActiveRow();
  m_values.RegMode = RowSql::ChangeMode;
  openRowForm(QStringLiteral("select ") + mstrSelectList + QStringLiteral(" from ") + mstrTableName + u' ');
}

void frmDatList::lsKeyF7() {
  if (!uscHotrow->keyEnabled(7) || !deleteAllowed() || vaSpread->ActiveRow() <= 0) return;
  if (m_values.askNo(QString::fromUtf16(RowkeepMessages::AskDelete)) != Ui::Yes) return;
  plngActivdRow = vaSpread->ActiveRow();
  lfDeleteRec();
  lfMakeWhere();
  lfDispDataList(1, false);
}

bool frmDatList::lfDeleteRec() {
  const int row = vaSpread->ActiveRow();
  const QString where = ListSql::keyCondition(
      m_values.FieldDefTbl, [this, row](int col) { return modSprFunc::pfSprGetText(*vaSpread, row, col); },
      m_values.dialect());
  return RowDelete::lfDeleteRec(m_values, mstrTableName, where);
}

void frmDatList::lsKeyF8() {
  if (!uscHotrow->keyEnabled(8) || m_values.CurTblInfo.F_CSV_OK != 1) return;
  modFuncMstMente::pfOutputCsvFile(m_values);
}

void frmDatList::lsKeyF9() {
  if (!uscHotrow->keyEnabled(9) || m_values.CurTblInfo.F_PRT_OK != 1) return;
  if (m_values.askYes(QString::fromUtf16(RowkeepMessages::AskPrint)) == Ui::Yes)
    modFuncMstMente::pfOutputPrint(m_values, QStringLiteral("PT"));
}

void frmDatList::lsKeyF10() {
  if (!uscHotrow->keyEnabled(10) || m_values.CurTblInfo.F_PRT_OK != 1) return;
  if (m_values.askYes(QString::fromUtf16(RowkeepMessages::AskPreview)) == Ui::Yes)
    modFuncMstMente::pfOutputPrint(m_values, QStringLiteral("P"));
}

void frmDatList::lsKeyF11() {
  if (mintLastSrchCtl < NumFrom || mintLastSrchCtl > DateTo) return;
  const auto control = SearchControl(mintLastSrchCtl);
  if (auto* number = qobject_cast<Controls::NumberInput*>(&searchInput(control))) number->Clear();
  if (auto* text = qobject_cast<Controls::TextInput*>(&searchInput(control))) text->Clear();
  if (auto* date = qobject_cast<Controls::DateInput*>(&searchInput(control))) date->Clear();
  searchInput(control).setFocus();
}

void frmDatList::lsKeyF12() { close(); }

void frmDatList::Form_KeyDown(int& keyCode, int) {
  try {
    if (keyCode == Controls::VbKeyF11 || keyCode < Controls::VbKeyF1 || keyCode > Controls::VbKeyF12) return;
    const int key = keyCode - Controls::VbKeyF1 + 1;
    keyCode = 0;
    command(key);
  } catch (const Vb::VbError& e) {
    reportError(QStringLiteral("Form_KeyDown"), e);
  }
}

void frmDatList::uscHotrow_KeyClick(int index) {
  try {
    command(index);
  } catch (const Vb::VbError& e) {
    reportError(QStringLiteral("uscHotrow_KeyClick"), e);
  }
}

void frmDatList::command(int index) {
  if (index < 2 || index == 3 || index > 12 || !uscHotrow->keyEnabled(index)) return;
  // The search input being typed in holds what it shows before any command runs: a text its check refuses stops
  // the command with the check's message. F12 goes out by closing, which settles the input itself.
  if (index != 12 && !Controls::settleTyping(*this)) return;
  switch (index) {
    case 2:
      lsKeyF2();
      break;
    case 4:
      lsKeyF4();
      break;
    case 5:
      lsKeyF5();
      break;
    case 6:
      lsKeyF6();
      break;
    case 7:
      lsKeyF7();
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
    case 11:
      lsKeyF11();
      break;
    default:
      lsKeyF12();
      break;
  }
}

void frmDatList::uscHotrow_LostFocus() { mintLastSrchCtl = NoControl; }
void frmDatList::vaSpread_LostFocus() { mintLastSrchCtl = NoControl; }

void frmDatList::vaSpread_DblClick(int col, int row) {
  try {
    if (row > 0) {
      command(4);
      return;
    }
    FormLook::sortByHeader(*vaSpread, col, mlngSortCol, mintSortOrder);
  } catch (const Vb::VbError& e) {
    reportError(QStringLiteral("vaSpread_DblClick"), e);
  }
}

void frmDatList::vaSpread_KeyPress(int& keyAscii) {
  try {
    if (keyAscii == Controls::VbKeyReturn && vaSpread->ActiveRow() > 0 && !Controls::HeldKeys::repeating()) {
      command(4);
    }
  } catch (const Vb::VbError& e) {
    reportError(QStringLiteral("vaSpread_KeyPress"), e);
  }
}

void frmDatList::Form_QueryUnload() {
  if (m_closing) return;
  m_closing = true;
  if (m_closed) m_closed();
}

void frmDatList::closeEvent(QCloseEvent* event) {
  // Every way out is F12's: a search text its input refuses keeps the list, with the input's message.
  if (!m_closing && isVisible() && !Controls::settleTyping(*this)) {
    event->ignore();
    return;
  }
  Form_QueryUnload();
  event->accept();
}

bool frmDatList::eventFilter(QObject* watched, QEvent* event) {
  return FormLook::filterScreenEvent(
      *this, *uscHotrow, watched, event, [this](int& keyCode, int shift) { Form_KeyDown(keyCode, shift); },
      [this] { uscHotrow_LostFocus(); });
}
