#include "romo2/base/Reporter.h"

#include "Common/cmfDispMessage.h"
#include "Common/cmfErrorProcess.h"
#include "Platform/Vb/VbCurrency.h"
#include "Platform/Vb/VbError.h"
#include "romo2/base/ProgramValues.h"

#include <cstdio>

namespace {

// The error component as the program's handlers set it: ErrorCode in DbMode 0, ErrorCodeS in DbMode 1.
Common::cmfErrorProcess errorProcess(const QString& moduleName, int number, qint16 dbMode) {
  Common::cmfErrorProcess process;
  process.setModuleName(moduleName);
  if (dbMode == DbModeSqlServer) {
    process.setDBMode(DbModeSqlServer);
    process.setErrorCodeS(Vb::Currency::fromRaw(qint64{number} * Vb::Currency::Scale));
  } else {
    process.setErrorCode(number);
  }
  return process;
}

void standardErrorLine(const QString& text) {
  std::fprintf(stderr, "%s\n", qPrintable(QString(text).replace(QStringLiteral("\r\n"), QStringLiteral(" "))));
}

}  // namespace

void MessageReporter::critical(const QString& text) {
  Common::cmfDispMessage message;
  message.setMsgTitle(kProgramTitle.toString());
  message.setMessageString(text);
  message.DispMsgCritical();
}

void MessageReporter::runtimeError(const QString& moduleName, int number, qint16 dbMode) {
  errorProcess(moduleName, number, dbMode).ErrDisp();
}

void LogReporter::critical(const QString& text) {
  standardErrorLine(text);
  m_log.show({kProgramTitle.toString(), text, Ui::Icon::Critical, Ui::Buttons::Ok, Ui::DefaultButton::First}, nullptr);
}

void LogReporter::runtimeError(const QString& moduleName, int number, qint16 dbMode) {
  standardErrorLine(moduleName + QStringLiteral(": ") + QString::number(number) + u' ' + Vb::errorText(number));
  try {
    errorProcess(moduleName, number, dbMode).ErrLog();
  } catch (const Vb::VbError&) {
    // The event log is unusable; the line on standard error is all that can be said.
  }
}

Reporter& reporterOf(const ProgramValues& values) {
  static MessageReporter messages;
  return values.reporter ? *values.reporter : messages;
}
