// The export run of the export screen.
#include "Carryall/frmExp.h"

#include "Carryall/CarryallValues.h"
#include "Carryall/TransferExport.h"
#include "Common/cmfDispMessage.h"
#include "Platform/Controls/WaitCursor.h"
#include "Platform/Ui/MessageService.h"
#include "Platform/Vb/VbError.h"

#include <QLabel>

bool frmExp::FncExpMain() {
  m_values.message().setMessageString(QStringLiteral("検索情報出力を行います。\r\nよろしいですか？"));
  if (m_values.message().DispMsgQuestionYes() == Ui::No) return false;

  bool written = false;
  {
    Controls::WaitCursor hourglass;
    m_busy = true;
    SubBtnEnable(1);
    if (FncOutMdbOpen()) {
      written = FncDsinInfDel();
      for (std::size_t i = 0; written && i < m_values.PtnSelTbl.size(); ++i) {
        const PtnSelRec& title = m_values.PtnSelTbl[i];
        for (const TransferSchema::TransferTable& table : TransferSchema::tables()) {
          written = FncFncExpMdb(table, title.USER_ID, *title.PTN_NO);
          if (!written) break;
        }
      }
    }
    SubBtnEnable(0);
    m_busy = false;
  }
  // Only a whole file takes the output's place; the work file of a run that failed goes with it.
  if (m_file && written) written = FncMdbClose();
  m_file.reset();
  return written;
}

bool frmExp::FncOutMdbOpen() {
  try {
    m_values.outputFile = LblOutFileNM->text();
    m_file = std::make_unique<TransferExport::WorkFile>(templatePath(), m_values.outputFile);
    return true;
  } catch (const Vb::VbError& error) {
    m_values.reportWriteError(error, QStringLiteral("frmExp FncOutMdbOpen"));
    return false;
  }
}

bool frmExp::FncDsinInfDel() {
  try {
    TransferExport::emptyTables(m_file->db());
    // The titles go in as one transaction: the file of a failed run is dropped anyway.
    m_file->db().BeginTrans();
    return true;
  } catch (const Vb::VbError& error) {
    m_values.reportWriteError(error, QStringLiteral("frmExp FncDsinInfDel"));
    return false;
  }
}

bool frmExp::FncMdbClose() {
  try {
    m_file->place();
    m_file.reset();
    return true;
  } catch (const Vb::VbError& error) {
    m_file.reset();
    m_values.reportWriteError(error, QStringLiteral("frmExp FncMdbClose"));
    return false;
  }
}

bool frmExp::FncFncExpMdb(const TransferSchema::TransferTable& table, const QString& owner,
                          const Vb::Currency& ptnNo) {
  try {
    TransferExport::copyTitleRows(m_values, m_file->db(), table, owner, ptnNo);
    return true;
  } catch (const Vb::VbError& error) {
    QString name = table.name;
    m_values.reportWriteError(error, QStringLiteral("frmExp FncFncExpMdb") + name.remove(u'_'));
    return false;
  }
}
