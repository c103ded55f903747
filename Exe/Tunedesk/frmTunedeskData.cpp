// The parameter screen's load of a table, its checks on F1 and the hand-over to the write and the delete.
#include "Tunedesk/frmTunedesk.h"

#include "Common/cmfDispMessage.h"
#include "ModSprFunc/modSprFunc.h"
#include "Platform/Controls/SettleTyping.h"
#include "Platform/Controls/SpreadGrid.h"
#include "Platform/Controls/TextInput.h"
#include "Platform/Vb/VbError.h"
#include "Tunedesk/ParamStore.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QPushButton>

namespace {

// The hourglass while a handler works; the pointer comes back however the handler ends.
class Hourglass {
 public:
  Hourglass() { QApplication::setOverrideCursor(Qt::WaitCursor); }
  ~Hourglass() { QApplication::restoreOverrideCursor(); }
  Hourglass(const Hourglass&) = delete;
  Hourglass& operator=(const Hourglass&) = delete;
};

Qt::CheckState checkState(qint16 value) { return value != 0 ? Qt::Checked : Qt::Unchecked; }

qint16 checkValue(const QCheckBox* check) { return check->isChecked() ? 1 : 0; }

}  // namespace

void frmTunedesk::lsDisplayData() {
  const Hourglass hourglass;
  bool gridFilled = false;
  // Nothing of the table shown before may stay under the newly chosen one, or F1 would write it there.
  clearDisplay();
  try {
    const std::optional<LoadedTable> table = ParamStore::readHeader(m_values, currentTableNo);
    if (!table) {
      vaSpread->setReDraw(true);
      return;
    }
    fillHeader(*table);
    nameParts = ParamStore::splitPhysicalName(cboTBL->currentText(), m_values.dialect().value_or(Db::Dialect::SqlServer));
    fillGrid(ParamStore::readFields(m_values, currentTableNo));
    gridFilled = true;
    if (ParamStore::tableReadable(m_values, nameParts)) {
      columnTypes = ParamStore::readColumnTypes(m_values, nameParts);
      lsSetEnabledMntOK(chkMntOK->isChecked());
      lsSetMode(ModeChange);
      if (vaSpread->MaxRows() > 0) {
        modSprFunc::psSprGotoCell(*vaSpread, 1, ColName);
        modSprFunc::psSprActiveCell(*vaSpread, 1, ColName);
      }
    }
  } catch (const Vb::VbError& e) {
    reportError(QStringLiteral("lsDisplayData"), e);
    // A table whose fields were not all read must not be written: F1 would drop the settings of the rest.
    if (!gridFilled) clearDisplay();
  }
  vaSpread->setReDraw(true);
}

void frmTunedesk::fillHeader(const LoadedTable& table) {
  tableKind = table.kind;
  const bool isTable = table.kind == u"00";
  lblTableViewNM->setText(isTable ? QStringLiteral("テ　ー　ブ　ル　物　理　名") : QStringLiteral("ビ　ュ　ー　物　理　名"));
  lblNMME->setText(isTable ? QStringLiteral("テ　ー　ブ　ル　名　称") : QStringLiteral("ビ　ュ　ー　名　称"));
  ImNMME->setText(table.name);
  ImFTGT->setText(table.security);
  ImINI_SIZE->setText(table.iniSize);
  ImNXT_SIZE->setText(table.nxtSize);
  txtTBL_SPC->setText(table.tableSpace);
  const TableSwitches& s = table.switches;
  chkMntOK->setCheckState(checkState(s.mntOk));
  chkInsOK->setCheckState(checkState(s.insOk));
  chkUpdOK->setCheckState(checkState(s.updOk));
  chkDelOK->setCheckState(checkState(s.delOk));
  chkPrtOK->setCheckState(checkState(s.prtOk));
  choosePattern(cboPrtPtnNm, s.prtPtnNm);
  chkCsvOK->setCheckState(checkState(s.csvOk));
  choosePattern(cboCsvPtnNm, s.csvPtnNm);
}

void frmTunedesk::choosePattern(QComboBox* list, const QString& name) {
  list->setCurrentIndex(-1);
  for (int i = 0; i < list->count(); ++i) {
    if (list->itemText(i) == name) {
      list->setCurrentIndex(i);
      return;
    }
  }
}

void frmTunedesk::fillGrid(const std::vector<FieldRow>& fields) {
  if (fields.empty()) return;
  vaSpread->setReDraw(false);
  for (std::size_t i = 0; i < fields.size(); ++i) {
    const int row = int(i) + 1;
    vaSpread->setMaxRows(row);
    modSprFunc::psSprInsertRow(*vaSpread, row);
    setGridRow(row, fields[i]);
  }
}

void frmTunedesk::setGridRow(int row, const FieldRow& f) {
  Controls::SpreadGrid& g = *vaSpread;
  const auto text = [&](int col, const QString& value) { modSprFunc::psSprSetText(g, row, col, value); };
  const auto number = [&](int col, qint16 value) { modSprFunc::psSprSetText(g, row, col, value); };
  const auto index = [&](int col, qint16 value) { modSprFunc::psSprSetComboIndex(g, row, col, value); };
  text(ColName, f.name);
  text(ColField, f.field);
  text(ColKey, f.keyMark);
  text(ColNotNull, f.nullMark);
  text(ColType, f.type);
  text(ColKeta, f.keta);
  text(ColSecurity, f.security);
  number(ColDsp, f.dsp);
  text(ColDspSeq, f.dspSeq);
  number(ColEdit, f.editOk);
  number(ColMultiLine, f.multiLine);
  number(ColRequired, f.required);
  number(ColSearch, f.search);
  number(ColPerson, f.person);
  index(ColMref, f.mref);
  text(ColMrefSql, f.mrefSql);
  text(ColDefault, f.defaultValue);
  index(ColDefType, f.defType);
  index(ColDefApply, f.defApply);
  text(ColSeq, f.seq);
  text(ColLoadedType, f.loadedType);
  index(ColSchMode, f.schMode);
  index(ColAutoNum, f.autoNum);
}

FieldRow frmTunedesk::gridRow(int row) {
  Controls::SpreadGrid& g = *vaSpread;
  const auto text = [&](int col) { return modSprFunc::pfSprGetText(g, row, col); };
  const auto number = [&](int col) { return modSprFunc::pfSprGetInt(g, row, col); };
  const auto index = [&](int col) { return modSprFunc::pfSprGetComboIndex(g, row, col); };
  FieldRow f;
  f.name = text(ColName);
  f.field = text(ColField);
  f.keyMark = text(ColKey);
  f.nullMark = text(ColNotNull);
  f.type = text(ColType);
  f.keta = text(ColKeta);
  f.security = text(ColSecurity);
  f.dsp = number(ColDsp);
  f.dspSeq = text(ColDspSeq);
  f.editOk = number(ColEdit);
  f.multiLine = number(ColMultiLine);
  f.required = number(ColRequired);
  f.search = number(ColSearch);
  f.person = number(ColPerson);
  f.mref = index(ColMref);
  f.mrefSql = text(ColMrefSql);
  f.defaultValue = text(ColDefault);
  f.defType = index(ColDefType);
  f.defApply = index(ColDefApply);
  f.seq = text(ColSeq);
  f.loadedType = text(ColLoadedType);
  f.schMode = index(ColSchMode);
  f.autoNum = index(ColAutoNum);
  return f;
}

bool frmTunedesk::lfChkInput(qint16 item, const QString& text) {
  switch (item) {
    case 1:
      return ParamChecks::isFilled(ImNMME->Text());
    case 5:
      return ParamChecks::isSecurityString(text);
    case 6:
      return !(chkMntOK->isChecked() && chkPrtOK->isChecked()) || cboPrtPtnNm->currentIndex() >= 0;
    case 7:
      return !(chkMntOK->isChecked() && chkCsvOK->isChecked()) || cboCsvPtnNm->currentIndex() >= 0;
    case 12:
      return ParamChecks::isFilled(text);
    default:
      return true;
  }
}

bool frmTunedesk::lfChkType(const QString& loaded, const QString& entered) {
  return ParamChecks::lfChkType(typeMatrix, loaded, entered);
}

void frmTunedesk::lsHotrow_1() {
  if (cboTBL->currentIndex() < 0 || currentTableNo.isEmpty()) return;
  // F1 on the keyboard finds the cell being typed still open: the checks and the write read what it shows.
  Controls::settleTyping(*this);
  const Hourglass hourglass;
  try {
    const bool change = Opt[1]->isChecked();
    // A handler refuses what its mode does not allow, whatever keys are enabled.
    if (change && mode != ModeChange) return;
    if (change && (!passesHeaderChecks() || !passesRowChecks())) return;
    Common::cmfDispMessage& message = m_values.message();
    message.setMessageString(change ? QStringLiteral("更新します。よろしいですか。")
                                    : QStringLiteral("削除します。よろしいですか。"));
    const int answer = change ? message.DispMsgQuestionYes() : message.DispMsgQuestionNo();
    if (answer != 6) return;
    if (change ? lfUpdateDB() : lfDeleteDB()) {
      currentTableNo.clear();
      lsInitDisplay();
      cboTBL->setFocus();
    }
  } catch (const Vb::VbError& e) {
    reportError(QStringLiteral("lsHotrow_1"), e);
  }
}

bool frmTunedesk::passesHeaderChecks() {
  struct HeaderCheck {
    qint16 item;
    QWidget* focus;
  };
  // The catalogue's column would refuse a longer name only in the write, in the server's words.
  if (const std::optional<QString> refusal = ParamChecks::tableNameRefused(ImNMME->Text(), tableKind)) {
    ImNMME->setFocus();
    showExclamation(*refusal);
    return false;
  }
  const HeaderCheck checks[] = {{1, ImNMME}, {5, ImFTGT}, {6, cboPrtPtnNm}, {7, cboCsvPtnNm}};
  for (const HeaderCheck& check : checks) {
    if (lfChkInput(check.item, check.item == 5 ? ImFTGT->Text() : QString())) continue;
    check.focus->setFocus();
    showExclamation(QString::fromUtf16(ParamChecks::InputError));
    return false;
  }
  return true;
}

bool frmTunedesk::passesRowChecks() {
  const Db::Dialect dialect = m_values.dialect().value_or(Db::Dialect::SqlServer);
  for (int row = 1; row <= vaSpread->MaxRows(); ++row) {
    const FieldRow field = gridRow(row);
    const std::optional<ParamChecks::RowFault> fault =
        ParamChecks::checkRow(typeMatrix, field, columnTypes.value(field.field.toUpper()), dialect);
    if (!fault) continue;
    showExclamation(fault->message);
    modSprFunc::psSprActiveCell(*vaSpread, row, fault->column);
    if (!fault->focusStays) vaSpread->setFocus();
    return false;
  }
  return true;
}

TableSwitches frmTunedesk::switchesOnScreen() const {
  TableSwitches s;
  s.mntOk = checkValue(chkMntOK);
  s.csvOk = checkValue(chkCsvOK);
  s.prtOk = checkValue(chkPrtOK);
  s.insOk = checkValue(chkInsOK);
  s.updOk = checkValue(chkUpdOK);
  s.delOk = checkValue(chkDelOK);
  s.prtPtnNm = cboPrtPtnNm->currentIndex() >= 0 ? cboPrtPtnNm->currentText() : QString();
  s.csvPtnNm = cboCsvPtnNm->currentIndex() >= 0 ? cboCsvPtnNm->currentText() : QString();
  return s;
}

bool frmTunedesk::lfUpdateDB() {
  std::vector<FieldRow> rows;
  try {
    for (int row = 1; row <= vaSpread->MaxRows(); ++row) {
      FieldRow field = gridRow(row);
      if (ParamChecks::lsSetDefaultKeta(field)) modSprFunc::psSprSetText(*vaSpread, row, ColKeta, field.keta);
      rows.push_back(field);
    }
  } catch (const Vb::VbError& e) {
    reportError(QStringLiteral("lfUpdateDB"), e);
    return false;
  }
  return ParamStore::lfUpdateDB(m_values, currentTableNo, ImNMME->Text(), ImFTGT->Text(), switchesOnScreen(), rows);
}

bool frmTunedesk::lfDeleteDB() { return ParamStore::lfDeleteDB(m_values, currentTableNo); }
