#include "Peoplix/modPeoplixMain.h"

#include <limits>

#include "AdoExecSQL/AdoExecSQL.h"
#include "Platform/Db/DatabaseOf.h"
#include "Common/cmfDispMessage.h"
#include "Common/cmfErrorProcess.h"
#include "Common/cmfStringSet.h"
#include "Platform/Vb/VbError.h"
#include "Querypipe/DbErrorSources.h"
#include "Querypipe/ExecSQL.h"

namespace Peoplix {

modPeoplixMain::modPeoplixMain() = default;
modPeoplixMain::~modPeoplixMain() = default;

modPeoplixMain& PeoplixMain() {
  static modPeoplixMain state;
  return state;
}

Common::cmfDispMessage& modPeoplixMain::message() {
  if (!m_message) m_message = std::make_unique<Common::cmfDispMessage>();
  return *m_message;
}

Common::cmfErrorProcess& modPeoplixMain::errorProcess() {
  if (!m_errorProcess) m_errorProcess = std::make_unique<Common::cmfErrorProcess>();
  return *m_errorProcess;
}

const Common::cmfStringSet& modPeoplixMain::stringSet() {
  if (!m_stringSet) m_stringSet = std::make_unique<Common::cmfStringSet>();
  return *m_stringSet;
}

void modPeoplixMain::setMsgTitle(const QString& title) {
  message().setMsgTitle(title);
  errorProcess().setMsgTitle(title);
}

std::unique_ptr<Db::Recordset> modPeoplixMain::query(qint16 kind, const QString& sql) {
  std::unique_ptr<Db::Recordset> rows;
  switch (kind) {
    case 0:
      if (!m_execSql) m_execSql = std::make_unique<ExecSQL>();
      m_execSql->setDataBase(Db::databaseOf<Db::OraDatabase>(CurDataBase));
      m_execSql->setSQLString(sql);
      rows = m_execSql->DynasetCreate();
      break;
    case 1:
      if (!m_adoExecSql) m_adoExecSql = std::make_unique<AdoExecSQL>();
      m_adoExecSql->setConnection(Db::databaseOf<Db::AdoConnection>(CurDataBase));
      m_adoExecSql->setSQLText(sql);
      rows = m_adoExecSql->RecordsetCreate();
      break;
    default:
      throw Vb::VbError(Vb::ErrInvalidCall);
  }
  // A refused query leaves no open result set: reading it is the caller's run-time error.
  if (!rows || !rows->isOpen()) throw Vb::VbError(Vb::ErrObjectNotSet);
  return rows;
}

bool modPeoplixMain::execute(qint16 kind, const QString& sql, qint32* rowsChanged) {
  bool ran = false;
  qint32 rows = 0;
  switch (kind) {
    case 0:
      if (!m_execSql) m_execSql = std::make_unique<ExecSQL>();
      m_execSql->setDataBase(Db::databaseOf<Db::OraDatabase>(CurDataBase));
      m_execSql->setSQLString(sql);
      ran = m_execSql->Execute();
      rows = m_execSql->ResultCount();
      break;
    case 1:
      if (!m_adoExecSql) m_adoExecSql = std::make_unique<AdoExecSQL>();
      m_adoExecSql->setConnection(Db::databaseOf<Db::AdoConnection>(CurDataBase));
      m_adoExecSql->setSQLText(sql);
      ran = m_adoExecSql->SQLExecute();
      rows = m_adoExecSql->RowCount();
      break;
    default:
      throw Vb::VbError(Vb::ErrInvalidCall);
  }
  if (rowsChanged != nullptr) *rowsChanged = ran ? rows : 0;
  return ran;
}

void modPeoplixMain::reportError(qint16 kind, const Vb::VbError& error, const QString& moduleName,
                                 bool checkDatabase) {
  Common::cmfErrorProcess& report = errorProcess();
  const int number = error.number();
  // A provider's number does not fit ErrorCode: it goes the SQL Server way, so that no error shows as 0.
  const bool fitsInteger = number >= std::numeric_limits<qint16>::min() && number <= std::numeric_limits<qint16>::max();
  const qint16 shownKind = fitsInteger ? kind : qint16(1);
  report.setDBMode(shownKind == 1 ? 1 : 0);
  if (fitsInteger) report.setErrorCode(number);
  report.setErrorCodeS(Vb::Currency::fromRaw(qint64(number) * Vb::Currency::Scale));
  report.setErrorText(error.description());
  report.setModuleName(moduleName);
  if (const auto pending = checkDatabase ? Querypipe::pendingServerError(CurDataBase) : nullptr) {
    report.setOraDataBase(pending);
    report.DBErrDisp();
    return;
  }
  report.ErrDisp();
}

int modPeoplixMain::exclamation(const QString& text) {
  message().setMessageString(text);
  return message().DispMsgExclamation();
}

int modPeoplixMain::unexpectedDbError() {
  QString text = UnexpectedDbError;
  const QString reason = Querypipe::takeServerReason(CurDataBase);
  if (!reason.isEmpty()) text += QStringLiteral("\r\n\r\n") + reason;
  return critical(text);
}

int modPeoplixMain::critical(const QString& text) {
  message().setMessageString(text);
  return message().DispMsgCritical();
}

int modPeoplixMain::information(const QString& text) {
  message().setMessageString(text);
  return message().DispMsgInformation();
}

int modPeoplixMain::questionYes(const QString& text) {
  message().setMessageString(text);
  return message().DispMsgQuestionYes();
}

int modPeoplixMain::questionNo(const QString& text) {
  message().setMessageString(text);
  return message().DispMsgQuestionNo();
}

}  // namespace Peoplix
