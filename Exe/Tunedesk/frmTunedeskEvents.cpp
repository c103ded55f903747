// The parameter screen's reactions to keys, clicks and the Enter key in its fields and its grid.
#include "Tunedesk/frmTunedesk.h"

#include "Hotrow/uscHotrow.h"
#include "Kindmark/clsKindmark.h"
#include "ModSprFunc/modSprFunc.h"
#include "Platform/Controls/HeldKeys.h"
#include "Platform/Controls/InputBase.h"
#include "Platform/Controls/SpreadGrid.h"
#include "Platform/Controls/TextInput.h"
#include "Platform/Controls/VbKeys.h"
#include "Platform/Vb/VbError.h"
#include "Wardmap/scsWardmap.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QPushButton>

namespace {

constexpr int KeyEnter = 13;
constexpr int KeySpace = 32;

}  // namespace

void frmTunedesk::Form_KeyDown(int& keyCode, int) {
  try {
    if (keyCode < Controls::VbKeyF1 || keyCode > Controls::VbKeyF12) return;
    const int key = keyCode;
    keyCode = 0;
    if (key == Controls::VbKeyF1) lsHotrow_1();
    if (key == Controls::VbKeyF12) lsClose();
  } catch (const Vb::VbError& e) {
    reportError(QStringLiteral("Form_KeyDown"), e);
  }
}

void frmTunedesk::uscHotrow_KeyClick(int index) {
  try {
    if (index == 1) lsHotrow_1();
    if (index == 12) lsClose();
  } catch (const Vb::VbError& e) {
    reportError(QStringLiteral("uscHotrow_KeyClick"), e);
  }
}

void frmTunedesk::Opt_Click(int index) {
  try {
    Opt[index]->setChecked(true);
    lsSetMode(index == 1 ? ModeChange : ModeDelete);
    cboTBL->setFocus();
  } catch (const Vb::VbError& e) {
    reportError(QStringLiteral("Opt_Click"), e);
  }
}

void frmTunedesk::Opt_KeyPress(int index, int& keyAscii) { lsEnterKey(Opt[index], keyAscii); }

void frmTunedesk::cboTBL_Click() {
  try {
    if (cboTBL->currentIndex() < 0) return;
    currentTableNo = QStringLiteral("%1").arg(cboTBL->currentData().toInt(), 3, 10, QLatin1Char('0'));
    lsDisplayData();
    lsSetMode(Opt[1]->isChecked() ? ModeChange : ModeDelete);
  } catch (const Vb::VbError& e) {
    reportError(QStringLiteral("cboTBL_Click"), e);
  }
}

void frmTunedesk::cboTBL_KeyPress(int& keyAscii) {
  if (keyAscii != KeyEnter) return;
  keyAscii = 0;
  if (Controls::HeldKeys::repeating()) return;
  if (cboTBL->currentIndex() < 0) {
    showExclamation(QString::fromUtf16(ParamChecks::InputError));
    return;
  }
  Controls::sendTab(cboTBL);
}

void frmTunedesk::ImNMME_KeyPress(int& keyAscii) {
  if (keyAscii != KeyEnter) return;
  keyAscii = 0;
  if (lfChkInput(1)) {
    Controls::sendTab(ImNMME);
  } else {
    showExclamation(QString::fromUtf16(ParamChecks::InputError));
  }
}

void frmTunedesk::ImFTGT_KeyPress(int& keyAscii) {
  if (keyAscii == KeySpace) {
    keyAscii = 0;
    try {
      ImFTGT->setText(ParamChecks::headerSecurityForPicker(ImFTGT->Text()));
      ImFTGT->setText(pickSecurity(ImFTGT->Text()));
    } catch (const Vb::VbError& e) {
      reportError(QStringLiteral("ImFTGT_KeyPress"), e);
    }
    return;
  }
  if (keyAscii != KeyEnter) return;
  keyAscii = 0;
  if (lfChkInput(5, ImFTGT->Text())) {
    Controls::sendTab(ImFTGT);
  } else {
    showExclamation(QString::fromUtf16(ParamChecks::InputError));
  }
}

void frmTunedesk::chkMntOK_Click() { lsSetEnabledMntOK(chkMntOK->isChecked()); }

void frmTunedesk::chkMntOK_KeyPress(int& keyAscii) { lsEnterKey(chkMntOK, keyAscii); }
void frmTunedesk::chkInsOK_KeyPress(int& keyAscii) { lsEnterKey(chkInsOK, keyAscii); }
void frmTunedesk::chkUpdOK_KeyPress(int& keyAscii) { lsEnterKey(chkUpdOK, keyAscii); }
void frmTunedesk::chkDelOK_KeyPress(int& keyAscii) { lsEnterKey(chkDelOK, keyAscii); }
void frmTunedesk::chkPrtOK_KeyPress(int& keyAscii) { lsEnterKey(chkPrtOK, keyAscii); }

void frmTunedesk::chkPrtOK_Click() {
  const bool checked = chkPrtOK->isChecked();
  Label[0]->setEnabled(checked);
  cboPrtPtnNm->setEnabled(checked);
  if (!checked) cboPrtPtnNm->setCurrentIndex(-1);
}

void frmTunedesk::cboPrtPtnNm_KeyPress(int& keyAscii) {
  if (keyAscii != KeyEnter) return;
  keyAscii = 0;
  if (lfChkInput(6)) {
    Controls::sendTab(cboPrtPtnNm);
  } else {
    showExclamation(QString::fromUtf16(ParamChecks::InputError));
  }
}

void frmTunedesk::chkCsvOK_Click() {
  const bool checked = chkCsvOK->isChecked();
  Label[1]->setEnabled(checked);
  cboCsvPtnNm->setEnabled(checked);
  if (!checked) cboCsvPtnNm->setCurrentIndex(-1);
}

void frmTunedesk::chkCsvOK_KeyPress(int& keyAscii) {
  if (keyAscii != KeyEnter) return;
  try {
    lsEnterKey(chkCsvOK, keyAscii);
    if (!cboCsvPtnNm->isEnabled() && vaSpread->MaxRows() > 0) goToCell(1, ColName);
  } catch (const Vb::VbError& e) {
    reportError(QStringLiteral("chkCsvOK_KeyPress"), e);
  }
}

void frmTunedesk::cboCsvPtnNm_KeyPress(int& keyAscii) {
  if (keyAscii != KeyEnter) return;
  keyAscii = 0;
  try {
    if (!lfChkInput(7)) {
      showExclamation(QString::fromUtf16(ParamChecks::InputError));
      return;
    }
    Controls::sendTab(cboCsvPtnNm);
    if (vaSpread->MaxRows() > 0) goToCell(1, ColName);
  } catch (const Vb::VbError& e) {
    reportError(QStringLiteral("cboCsvPtnNm_KeyPress"), e);
  }
}

void frmTunedesk::vaSpread_Click(int col, int row) {
  try {
    if (col == ColSearch || col == ColPerson) clearOtherRows(col, row);
  } catch (const Vb::VbError& e) {
    reportError(QStringLiteral("vaSpread_Click"), e);
  }
}

void frmTunedesk::vaSpread_DblClick(int col, int row) {
  try {
    if (row != 0) return;
    if (col == ColDsp) {
      col8Toggle = !col8Toggle;
      setColumnChecked(ColDsp, col8Toggle);
    } else if (col == ColEdit) {
      col10Toggle = !col10Toggle;
      setColumnChecked(ColEdit, col10Toggle);
    }
  } catch (const Vb::VbError& e) {
    reportError(QStringLiteral("vaSpread_DblClick"), e);
  }
}

void frmTunedesk::vaSpread_KeyDown(int& keyCode, int) {
  try {
    const int row = vaSpread->ActiveRow();
    const int col = vaSpread->ActiveCol();
    if (keyCode == KeyEnter) {
      keyCode = 0;
      if (row >= 1 && row <= vaSpread->MaxRows()) lsEditCol(row, col);
      return;
    }
    if (keyCode != KeySpace || row < 1 || row > vaSpread->MaxRows()) return;
    // Space still checks the active cell and types its blank in text cells: only the pickers take it.
    if (col == ColType || col == ColSecurity) {
      keyCode = 0;
      pickInGrid(row, col);
    }
    if (col == ColSearch || col == ColPerson) clearOtherRows(col, row);
  } catch (const Vb::VbError& e) {
    reportError(QStringLiteral("vaSpread_KeyDown"), e);
  }
}

void frmTunedesk::vaSpread_KeyPress(int& keyAscii) {
  if (keyAscii == KeyEnter) keyAscii = 0;
}

void frmTunedesk::lsEditCol(int row, int col) {
  try {
    switch (col) {
      case ColName:
        if (lfChkInput(12, modSprFunc::pfSprGetText(*vaSpread, row, ColName))) {
          goToCell(row, ColType);
        } else {
          showExclamation(QString::fromUtf16(ParamChecks::InputError));
          goToCell(row, ColName);
        }
        return;
      case ColField:
      case ColKey:
      case ColNotNull:
      case ColKeta:
        goToCell(row, ColSecurity);
        return;
      case ColType: {
        const QString type = modSprFunc::pfSprGetText(*vaSpread, row, ColType);
        if (!ParamChecks::isTypeCode(type)) {
          showExclamation(QString::fromUtf16(ParamChecks::InputError));
          goToCell(row, ColType);
        } else if (!lfChkType(modSprFunc::pfSprGetText(*vaSpread, row, ColLoadedType), type)) {
          showExclamation(QString::fromUtf16(ParamChecks::TypeChangeRefused));
          goToCell(row, ColType);
        } else {
          goToCell(row, ColSecurity);
        }
        return;
      }
      case ColSecurity:
        if (lfChkInput(5, modSprFunc::pfSprGetText(*vaSpread, row, ColSecurity))) {
          goToCell(row, ColDsp);
        } else {
          showExclamation(QString::fromUtf16(ParamChecks::InputError));
          goToCell(row, ColSecurity);
        }
        return;
      case ColDefApply:
        goToCell(row, ColSchMode);
        return;
      case ColSchMode:
        goToCell(row, ColAutoNum);
        return;
      case ColAutoNum:
        if (row < vaSpread->MaxRows()) {
          goToCell(row + 1, ColSecurity);
          goToCell(row + 1, ColName);
        } else {
          Hotrow->setFocus();
        }
        return;
      default:
        if (col >= ColDsp && col < ColDefApply) goToCell(row, col + 1);
        return;
    }
  } catch (const Vb::VbError& e) {
    reportError(QStringLiteral("lsEditCol"), e);
  }
}

void frmTunedesk::lsEnterKey(QWidget* control, int& keyAscii) {
  if (keyAscii != KeyEnter) return;
  keyAscii = 0;
  Controls::sendTab(control);
}

scsWardmap& frmTunedesk::wardmap() {
  if (!m_wardmap) m_wardmap = std::make_unique<scsWardmap>();
  return *m_wardmap;
}

clsKindmark& frmTunedesk::kindmark() {
  if (!m_kindmark) m_kindmark = std::make_unique<clsKindmark>();
  return *m_kindmark;
}

QString frmTunedesk::pickSecurity(const QString& start) {
  wardmap().setSecurityString(start);
  wardmap().WardmapShow();
  return wardmap().SecurityString();
}

void frmTunedesk::pickInGrid(int row, int col) {
  const QString text = modSprFunc::pfSprGetText(*vaSpread, row, col);
  if (col == ColType) {
    kindmark().setSetType(ParamChecks::typeForPicker(text));
    kindmark().KindmarkShow();
    modSprFunc::psSprSetText(*vaSpread, row, col, kindmark().SetType());
    return;
  }
  const QString start = ParamChecks::gridSecurityForPicker(text);
  modSprFunc::psSprSetText(*vaSpread, row, col, start);
  modSprFunc::psSprSetText(*vaSpread, row, col, pickSecurity(start));
}

void frmTunedesk::goToCell(int row, int col) { modSprFunc::psSprActiveCell(*vaSpread, row, col); }

void frmTunedesk::clearOtherRows(int col, int row) {
  for (int r = 1; r <= vaSpread->MaxRows(); ++r) {
    if (r != row && modSprFunc::pfSprGetInt(*vaSpread, r, col) == 1) modSprFunc::psSprSetText(*vaSpread, r, col, 0);
  }
}

void frmTunedesk::setColumnChecked(int col, bool checked) {
  for (int r = 1; r <= vaSpread->MaxRows(); ++r) modSprFunc::psSprSetText(*vaSpread, r, col, checked ? 1 : 0);
}
