#include "TitlePick/TransferValues.h"

#include "AdoExecSQL/AdoExecSQL.h"
#include "Common/cmfDispMessage.h"
#include "Common/cmfErrorProcess.h"
#include "Querypipe/DbErrorSources.h"
#include "Querypipe/ExecSQL.h"

TransferValues::TransferValues() = default;
TransferValues::~TransferValues() = default;

Common::cmfDispMessage& TransferValues::message() {
  if (!m_message) m_message = std::make_unique<Common::cmfDispMessage>();
  return *m_message;
}

Common::cmfErrorProcess& TransferValues::errorProcess() {
  if (!m_errorProcess) m_errorProcess = std::make_unique<Common::cmfErrorProcess>();
  return *m_errorProcess;
}

void TransferValues::setBoxTitle(const QString& title) {
  message().setMsgTitle(title);
  errorProcess().setMsgTitle(title);
}

ExecSQL& TransferValues::execSql() {
  if (!m_execSql) m_execSql = std::make_unique<ExecSQL>();
  return *m_execSql;
}

AdoExecSQL& TransferValues::adoExecSql() {
  if (!m_adoExecSql) m_adoExecSql = std::make_unique<AdoExecSQL>();
  return *m_adoExecSql;
}

void TransferValues::reportError(const Vb::VbError& failure, const QString& moduleName) {
  Common::reportRunTimeError(errorProcess(), dialect() == Db::Dialect::SqlServer, failure, moduleName);
}

void TransferValues::reportWriteError(const Vb::VbError& failure, const QString& moduleName) {
  Querypipe::reportDatabaseError(errorProcess(), DataBase, failure, moduleName);
}

void TransferValues::reportErrorCode(const Vb::VbError& failure, const QString& moduleName) {
  Common::reportRunTimeError(errorProcess(), false, failure, moduleName);
}

int TransferValues::showCritical(const QString& text) {
  message().setMessageString(text);
  return message().DispMsgCritical();
}

int TransferValues::showExclamation(const QString& text) {
  message().setMessageString(text);
  return message().DispMsgExclamation();
}

int TransferValues::showInformation(const QString& text) {
  message().setMessageString(text);
  return message().DispMsgInformation();
}
