#include "Rowkeep/RowkeepValues.h"

#include "Common/cmfDispMessage.h"
#include "Common/cmfErrorProcess.h"
#include "Querypipe/DbErrorSources.h"
#include "Rowkeep/RowkeepMessages.h"

RowkeepValues::RowkeepValues() = default;
RowkeepValues::~RowkeepValues() = default;

Common::cmfDispMessage& RowkeepValues::message() {
  if (!m_message) m_message = std::make_unique<Common::cmfDispMessage>();
  return *m_message;
}

Common::cmfErrorProcess& RowkeepValues::errorProcess() {
  if (!m_errorProcess) m_errorProcess = std::make_unique<Common::cmfErrorProcess>();
  return *m_errorProcess;
}

void RowkeepValues::setAppTitle(const QString& title) {
  AppTitle = title;
  message().setMsgTitle(title);
  errorProcess().setMsgTitle(title);
}

void RowkeepValues::reportError(const Vb::VbError& failure, const QString& moduleName) {
  Common::reportRunTimeError(errorProcess(), dialect() == Db::Dialect::SqlServer, failure, moduleName);
}

void RowkeepValues::reportError(const Vb::VbError& failure, const QString& moduleName, const QString& concerns) {
  reportError(concerning(failure, concerns), moduleName);
}

Vb::VbError RowkeepValues::concerning(const Vb::VbError& failure, const QString& concerns) {
  QString reason = Querypipe::takeServerReason(DbObject);
  if (reason.isEmpty()) reason = failure.description();
  return Vb::VbError(failure.number(), concerns + QStringLiteral("\r\n") + reason);
}

QString RowkeepValues::tableConcern() const {
  return QString::fromUtf16(RowkeepMessages::TableConcern).arg(CurTblInfo.F_NMME);
}

QString RowkeepValues::fieldConcern(int k) const {
  const QString caption = k >= 0 && std::size_t(k) < FieldDefTbl.size() ? FieldDefTbl[std::size_t(k)].K_NMME : QString();
  return QString::fromUtf16(RowkeepMessages::FieldConcern).arg(CurTblInfo.F_NMME, caption);
}

int RowkeepValues::showCritical(const QString& text) {
  message().setMessageString(text);
  return message().DispMsgCritical();
}

int RowkeepValues::showExclamation(const QString& text) {
  message().setMessageString(text);
  return message().DispMsgExclamation();
}

int RowkeepValues::showInformation(const QString& text) {
  message().setMessageString(text);
  return message().DispMsgInformation();
}

int RowkeepValues::askYes(const QString& text) {
  message().setMessageString(text);
  return message().DispMsgQuestionYes();
}

int RowkeepValues::askNo(const QString& text) {
  message().setMessageString(text);
  return message().DispMsgQuestionNo();
}

void RowkeepValues::releaseDatabase() {
  DbObject = {};
  OraSession.reset();
}
