#include "Tunedesk/TunedeskValues.h"

#include "AdoExecSQL/AdoExecSQL.h"
#include "Common/cmfDispMessage.h"
#include "Common/cmfErrorProcess.h"
#include "Querypipe/ExecSQL.h"

TunedeskValues::TunedeskValues() = default;
TunedeskValues::~TunedeskValues() = default;

void TunedeskValues::setWindowTitle(const QString& title) {
  m_windowTitle = title;
  message().setMsgTitle(title);
  errorProcess().setMsgTitle(title);
}

Common::cmfDispMessage& TunedeskValues::message() {
  if (!m_message) m_message = std::make_unique<Common::cmfDispMessage>();
  return *m_message;
}

Common::cmfErrorProcess& TunedeskValues::errorProcess() {
  if (!m_errorProcess) m_errorProcess = std::make_unique<Common::cmfErrorProcess>();
  return *m_errorProcess;
}

ExecSQL& TunedeskValues::execSql() {
  if (!m_execSql) m_execSql = std::make_unique<ExecSQL>();
  return *m_execSql;
}

AdoExecSQL& TunedeskValues::adoExecSql() {
  if (!m_adoExecSql) m_adoExecSql = std::make_unique<AdoExecSQL>();
  return *m_adoExecSql;
}

void TunedeskValues::reportError(const Vb::VbError& failure, const QString& moduleName) {
  Common::reportRunTimeError(errorProcess(), dialect() == Db::Dialect::SqlServer, failure, moduleName);
}

int TunedeskValues::showCritical(const QString& text) {
  message().setMessageString(text);
  return message().DispMsgCritical();
}

int TunedeskValues::showExclamation(const QString& text) {
  message().setMessageString(text);
  return message().DispMsgExclamation();
}
