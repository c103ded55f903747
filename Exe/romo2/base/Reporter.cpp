#include "romo2/base/Reporter.h"

#include "Common/cmfDispMessage.h"
#include "Common/cmfErrorProcess.h"
#include "Platform/Vb/VbCurrency.h"
#include "Platform/Vb/VbError.h"
#include "romo2/base/ProgramValues.h"

#include <cstdio>

namespace {

// The error component as the program's handlers set it: ErrorCode on Oracle, ErrorCodeS on SQL Server.
Common::cmfErrorProcess errorProcess(const QString& moduleName, const Vb::VbError& error, Db::Dialect dialect) {
  Common::cmfErrorProcess process;
  process.setModuleName(moduleName);
  if (dialect == Db::Dialect::SqlServer) {
    process.setDBMode(qint16(Db::Dialect::SqlServer));
    process.setErrorCodeS(Vb::Currency::fromRaw(qint64{error.number()} * Vb::Currency::Scale));
  } else {
    process.setErrorCode(error.number());
  }
  process.setErrorText(error.description());
  return process;
}

}  // namespace

void standardErrorLine(const QString& text) {
  std::fprintf(stderr, "%s\n", qPrintable(QString(text).replace(QStringLiteral("\r\n"), QStringLiteral(" "))));
}

void MessageReporter::critical(const QString& text) {
  Common::cmfDispMessage message;
  message.setMsgTitle(kProgramTitle.toString());
  message.setMessageString(text);
  message.DispMsgCritical();
}

void MessageReporter::information(const QString& text) {
  Common::cmfDispMessage message;
  message.setMsgTitle(kProgramTitle.toString());
  message.setMessageString(text);
  message.DispMsgInformation();
}

void MessageReporter::runtimeError(const QString& moduleName, const Vb::VbError& error, Db::Dialect dialect) {
  errorProcess(moduleName, error, dialect).ErrDisp();
}

void LogReporter::critical(const QString& text) {
  standardErrorLine(text);
  m_log.show({kProgramTitle.toString(), text, Ui::Icon::Critical, Ui::Buttons::Ok, Ui::DefaultButton::First}, nullptr);
}

void LogReporter::information(const QString& text) {
  standardErrorLine(text);
  m_log.show({kProgramTitle.toString(), text, Ui::Icon::Information, Ui::Buttons::Ok, Ui::DefaultButton::First},
             nullptr);
}

void LogReporter::runtimeError(const QString& moduleName, const Vb::VbError& error, Db::Dialect dialect) {
  standardErrorLine(moduleName + QStringLiteral(": ") + QString::number(error.number()) + u' ' + error.description());
  try {
    errorProcess(moduleName, error, dialect).ErrLog();
  } catch (const Vb::VbError&) {
    // The event log is unusable; the line on standard error is all that can be said.
  }
}

Reporter& reporterOf(const ProgramValues& values) {
  static MessageReporter messages;
  return values.reporter ? *values.reporter : messages;
}
