// The import run of the import screen: every ticked title of the transfer file written for the target user,
// each in a transaction of its own, with its result in the grid.
#include "Carryall/frmImp.h"

#include "Carryall/CarryallValues.h"
#include "Carryall/ImportTarget.h"
#include "Carryall/TransferImport.h"
#include "Common/cmfDispMessage.h"
#include "Platform/Controls/SpreadGrid.h"
#include "Platform/Controls/WaitCursor.h"
#include "Platform/Ui/MessageService.h"
#include "Platform/Vb/VbConvert.h"
#include "Platform/Vb/VbError.h"

#include <QComboBox>

#include <algorithm>

namespace {

const QString WriteFailed = QStringLiteral("データベースへの書き込みに失敗しました。");

QString withoutUnderscores(QString name) { return name.remove(u'_'); }

}  // namespace

bool frmImp::FncImpMain() {
  m_values.message().setMessageString(QStringLiteral("検索情報取込を行います。") + QStringLiteral("\r\n") +
                                      QStringLiteral("よろしいですか？"));
  if (m_values.message().DispMsgQuestionYes() == Ui::No) return false;

  Controls::WaitCursor hourglass;
  m_busy = true;
  SubBtnEnable(1);
  m_failedCount = 0;
  for (int row = 1; row <= m_titleCount; ++row) {
    spdTITLE->SetText(ColResult, row, QString());
    spdTITLE->SetText(ColMessage, row, QString());
  }
  bool done = false;
  if (!FncMdbOpen()) {
    m_values.showCritical(QStringLiteral("データベース（ＭＤＢ）の接続に失敗しました。"));
  } else if (!TransferImport::hasTransferTables(*m_file) || !TransferImport::indexTitles(*m_file)) {
    // The file may have been replaced since it was listed.
    m_values.showExclamation(QStringLiteral("指定した取込ファイル名は、対象ファイルではありません。"));
  } else {
    try {
      m_importedRows.clear();
      // Read afresh for every run: titles may have gone since the last.
      m_targetTitles.reset();
      // The selection holds one element per title row (SubSelGet); a row beyond it has nothing to write.
      const int rows = std::min(m_titleCount, int(m_values.PtnSelTbl.size()));
      for (m_currentRow = 1; m_currentRow <= rows; ++m_currentRow) {
        const PtnSelRec& title = m_values.PtnSelTbl[std::size_t(m_currentRow - 1)];
        if (title.check != 1) {
          SubRsltSet(0);
          continue;
        }
        // The title the row lists is the one the name check below and the write take, or the row is refused.
        if (!checkListedTitle()) continue;
        const qint16 owned = FncPtnTbl_Get(TransferImport::storedName(title.PTN_NM));
        if (owned < 0) {
          // Not knowing whether the name is owned is no licence to write over it.
          failRow(QString());
          continue;
        }
        if (ImportTarget::skipsRow(owned, title.mode == 1)) {
          SubRsltSet(ResultSkip);
          continue;
        }
        qint16 result = 0;
        if (importTitle(result)) {
          m_importedRows.push_back(m_currentRow);
          SubRsltSet(result);
        }
      }
      for (int row : m_importedRows) spdTITLE->SetText(ColCheck, row, QStringLiteral("0"));
      done = true;
    } catch (const Vb::VbError& error) {
      m_values.reportErrorCode(error, QStringLiteral("frmImp FncImpMain"));
    }
  }
  FncMdbClose();
  SubBtnEnable(0);
  m_busy = false;
  return done;
}

qint16 frmImp::FncPtnTbl_Get(const QString& strPtnNm) {
  try {
    const QString target = cmbUserID->currentText();
    if (!m_targetTitles || m_targetTitles->userId() != target) {
      m_targetTitles = std::make_unique<ImportTarget::TargetTitles>(store(), target);
    }
    return m_targetTitles->owned(strPtnNm);
  } catch (const Vb::VbError& error) {
    m_values.reportErrorCode(error, QStringLiteral("frmImp FncPtnTbl_Get"));
    return -1;
  }
}

StoreContext frmImp::store() const {
  StoreContext store;
  store.DbMode = m_values.DBMode;
  store.DbObject = m_values.DataBase;
  return store;
}

bool frmImp::checkListedTitle() {
  const PtnSelRec& selected = m_values.PtnSelTbl[std::size_t(m_currentRow - 1)];
  try {
    const QString refusal = TransferImport::checkListedTitle(
        *m_file, {selected.USER_ID, spdTITLE->GetText(ColPtnNo, m_currentRow), selected.PTN_NM});
    if (refusal.isEmpty()) return true;
    failRow(refusal);
  } catch (const Vb::VbError& error) {
    m_values.reportError(error, QStringLiteral("frmImp FncFncImpPTNTBL"));
    failRow(QString());
  }
  return false;
}

void frmImp::failRow(const QString& message) {
  SubRsltSet(ResultError);
  spdTITLE->SetText(ColMessage, m_currentRow, message.isEmpty() ? WriteFailed : message);
  ++m_failedCount;
}

bool frmImp::importTitle(qint16& result) {
  const PtnSelRec& selected = m_values.PtnSelTbl[std::size_t(m_currentRow - 1)];
  PtnData title;
  QString failedTable;
  try {
    const QString refusal =
        TransferImport::readTitle(*m_file, selected.USER_ID, *selected.PTN_NO, title, failedTable);
    if (!refusal.isEmpty()) {
      failRow(refusal);
      return false;
    }
  } catch (const Vb::VbError& error) {
    m_values.reportError(error, QStringLiteral("frmImp FncFncImp") + withoutUnderscores(failedTable));
    failRow(QString());
    return false;
  }
  StoreContext target = store();
  const ImportTarget::Outcome outcome = ImportTarget::writeTitle(target, title, *m_targetTitles, selected.mode == 1);
  switch (outcome.kind) {
    case ImportTarget::Outcome::Kind::Written:
      result = ResultWritten;
      return true;
    case ImportTarget::Outcome::Kind::Overwritten:
      result = ResultOverwritten;
      return true;
    case ImportTarget::Outcome::Kind::Skipped:
      // Another program wrote a title of the name since it was checked; the row's check stays.
      SubRsltSet(ResultSkip);
      return false;
    case ImportTarget::Outcome::Kind::Refused:
      failRow(outcome.message);
      return false;
    case ImportTarget::Outcome::Kind::Failed:
      break;
  }
  m_values.reportWriteError(*outcome.error, QStringLiteral("frmImp ") + outcome.procedure);
  failRow(QString());
  return false;
}
