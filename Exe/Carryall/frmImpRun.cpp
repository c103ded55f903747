// The import run of the import screen: every ticked title of the transfer file written for the target user,
// each in a transaction of its own, with its result in the grid.
#include "Carryall/frmImp.h"

#include "Carryall/CarryallValues.h"
#include "Carryall/TransferImport.h"
#include "Common/cmfDispMessage.h"
#include "Platform/Db/SqlText.h"
#include "Platform/Controls/SpreadGrid.h"
#include "Platform/Controls/WaitCursor.h"
#include "Platform/Ui/MessageService.h"
#include "Platform/Vb/VbConvert.h"
#include "Platform/Vb/VbError.h"
#include "TitlePick/ModFunc.h"
#include "TitleStore/ModSavePtnData.h"

#include <QComboBox>

#include <algorithm>

namespace {

const QString WriteFailed = QStringLiteral("データベースへの書き込みに失敗しました。");

// A failed title leaves the database as it was before it; a rollback interrupted by an error is tried once more.
void rollback(ModSavePtnData::PtnWriter& writer) {
  try {
    writer.rollback();
  } catch (const Vb::VbError&) {
    writer.rollback();
  }
}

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
      const QString target = cmbUserID->currentText();
      // The selection holds one element per title row (SubSelGet); a row beyond it has nothing to write.
      const int rows = std::min(m_titleCount, int(m_values.PtnSelTbl.size()));
      for (m_currentRow = 1; m_currentRow <= rows; ++m_currentRow) {
        const PtnSelRec& title = m_values.PtnSelTbl[std::size_t(m_currentRow - 1)];
        if (title.check != 1) {
          SubRsltSet(0);
          continue;
        }
        const qint16 owned = FncPtnTbl_Get(title.PTN_NM);
        if (owned < 0) {
          // Not knowing whether the name is owned is no licence to write over it.
          failRow(QString());
          continue;
        }
        if (owned != 0 && title.mode != 1) {
          SubRsltSet(ResultSkip);
          continue;
        }
        qint16 result = 0;
        if (importTitle(target, result)) {
          m_importedRows.push_back(m_currentRow);
          SubRsltSet(result);
        }
      }
      for (int row : m_importedRows) spdTITLE->SetText(ColCheck, row, QStringLiteral("0"));
      done = true;
    } catch (const Vb::VbError& error) {
      m_values.reportErrorCode(error.number(), QStringLiteral("frmImp FncImpMain"));
    }
  }
  FncMdbClose();
  SubBtnEnable(0);
  m_busy = false;
  return done;
}

qint16 frmImp::FncPtnTbl_Get(const QString& strPtnNm) {
  try {
    std::unique_ptr<Db::Recordset> rows;
    const QString sql = QStringLiteral("select count(*) from ") + QStringLiteral("PTN_TBL where USER_ID =") +
                        ModFunc::FncSqlStr(cmbUserID->currentText()) + QStringLiteral(" AND PTN_NM = ") +
                        Db::sqlLiteral(strPtnNm);
    if (!ModFunc::Rresultset(m_values, rows, sql)) return -1;
    return Vb::cInt(rows->Fields(0).Value());
  } catch (const Vb::VbError& error) {
    m_values.reportErrorCode(error.number(), QStringLiteral("frmImp FncPtnTbl_Get"));
    return -1;
  }
}

void frmImp::failRow(const QString& message) {
  SubRsltSet(ResultError);
  spdTITLE->SetText(ColMessage, m_currentRow, message.isEmpty() ? WriteFailed : message);
  ++m_failedCount;
}

bool frmImp::importTitle(const QString& target, qint16& result) {
  const PtnSelRec& selected = m_values.PtnSelTbl[std::size_t(m_currentRow - 1)];
  PtnData title;
  QString failedTable;
  try {
    const QString refusal = TransferImport::readTitle(*m_file, selected.USER_ID, selected.PTN_NO, title, failedTable);
    if (!refusal.isEmpty()) {
      failRow(refusal);
      return false;
    }
  } catch (const Vb::VbError& error) {
    m_values.reportError(error.number(), QStringLiteral("frmImp FncFncImp") + withoutUnderscores(failedTable));
    failRow(QString());
    return false;
  }

  StoreContext store;
  store.DbMode = m_values.DBMode;
  store.DbObject = m_values.DataBase;
  ModSavePtnData::PtnWriter writer(store);
  try {
    writer.begin();
  } catch (const Vb::VbError& error) {
    m_values.reportError(error.number(), QStringLiteral("frmImp FncFncImpPTNTBL"));
    failRow(QString());
    return false;
  }
  for (const TransferImport::CatalogueRef& ref : TransferImport::catalogueRefs(title)) {
    TransferImport::CatalogueResult found = TransferImport::CatalogueResult::Found;
    try {
      found = TransferImport::checkCatalogue(store, ref);
    } catch (const Vb::VbError& error) {
      m_values.reportError(error.number(), QStringLiteral("frmImp FncFncTblFldChk"));
      rollback(writer);
      failRow(QString());
      return false;
    }
    if (found == TransferImport::CatalogueResult::Found) continue;
    rollback(writer);
    failRow(TransferImport::FncErrMsgGet(ref.kind, ref.tableNo,
                                         found == TransferImport::CatalogueResult::FieldMissing
                                             ? std::optional<QString>(ref.fieldNo)
                                             : std::nullopt));
    return false;
  }
  try {
    const QString name = title.PtnHdr.strPtnNm;
    qint32 number = writer.findPtnNo(target, name);
    const bool overwrite = number != 0;
    if (overwrite) {
      writer.deletePtn(target, number);
    } else {
      number = writer.nextPtnNo(target);
    }
    writer.insertPtn(title, target, number, name);
    writer.commit();
    result = overwrite ? ResultOverwritten : ResultWritten;
    return true;
  } catch (const Vb::VbError& error) {
    m_values.reportWriteError(error.number(), QStringLiteral("frmImp FncFncImpPTNTBL"));
    rollback(writer);
    failRow(QString());
    return false;
  }
}
