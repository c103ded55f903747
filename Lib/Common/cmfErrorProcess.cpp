#include "Common/cmfErrorProcess.h"

#include "Platform/Os/EventLog.h"
#include "Platform/Vb/VbConvert.h"
#include "Platform/Vb/VbError.h"
#include "Common/modMain.h"

#include <limits>

namespace Common {

namespace {

QString errorCaption(const QString& msgTitle) { return msgTitle.isEmpty() ? QStringLiteral("エラー表示") : msgTitle; }

QString dbErrorCaption(const QString& msgTitle) { return msgTitle.isEmpty() ? modMain::appTitle() : msgTitle; }

}  // namespace

void reportRunTimeError(cmfErrorProcess& error, bool sqlServer, const Vb::VbError& failure,
                        const QString& moduleName) {
  const qint64 number = failure.number();
  const bool fitsInteger = number >= std::numeric_limits<qint16>::min() && number <= std::numeric_limits<qint16>::max();
  error.setDBMode(sqlServer || !fitsInteger ? 1 : 0);
  if (fitsInteger) error.setErrorCode(int(number));
  error.setErrorCodeS(Vb::Currency::fromRaw(number * Vb::Currency::Scale));
  error.setErrorText(failure.description());
  error.setModuleName(moduleName);
  error.setEventType(1);
  error.ErrDisp();
}

void cmfErrorProcess::setErrorCode(int value) { m_errorCode = modMain::toInteger(value); }

void cmfErrorProcess::setEventType(int value) { m_eventType = modMain::toInteger(value); }

void cmfErrorProcess::setDBMode(int value) { m_dbMode = modMain::toInteger(value); }

bool cmfErrorProcess::logError(QString& number, QString& text) {
  if (m_eventType == 0) m_eventType = EventLog::Error;
  if (m_dbMode == 0) {
    number = QString::number(m_errorCode);
    text = m_errorText.isEmpty() ? Vb::errorText(m_errorCode) : m_errorText;
  } else if (m_dbMode == 1) {
    number = m_errorCodeS.toString();
    text = m_errorText.isEmpty() ? Vb::errorText(Vb::cLng(m_errorCodeS.toDouble())) : m_errorText;
  } else {
    return false;
  }
  modMain::EventLogWrite(m_moduleName + QStringLiteral(" (") + number + QStringLiteral(" : ") + text +
                             QLatin1Char(')'),
                         m_eventType);
  return true;
}

void cmfErrorProcess::ErrDisp() {
  QString n;
  QString t;
  if (logError(n, t)) modMain::showCritical(modMain::errorBoxText(n, t), errorCaption(m_msgTitle));
}

void cmfErrorProcess::ErrLog() {
  QString n;
  QString t;
  logError(n, t);
}

void cmfErrorProcess::DBErrDisp() {
  if (m_eventType == 0) m_eventType = EventLog::Error;
  if (m_dbMode != 0 && m_dbMode != 1) return;
  if (!m_oraDataBase) throw Vb::VbError(Vb::ErrObjectNotSet);

  if (m_dbMode == 0) {
    const QString code = QString::number(m_oraDataBase->lastServerErr());
    const QString text = m_oraDataBase->lastServerErrText();
    modMain::EventLogWrite(m_moduleName + QLatin1Char('(') + code + QStringLiteral(" : ") + text + QLatin1Char(')'),
                           m_eventType);
    modMain::showCritical(modMain::errorBoxText(code, text), dbErrorCaption(m_msgTitle));
    m_oraDataBase->lastServerErrReset();
    return;
  }

  const QString n = m_errorCodeS.toString();
  QString descriptions;
  const int count = m_oraDataBase->errorCount();
  for (int i = 0; i < count; ++i) descriptions += m_oraDataBase->errorDescription(i) + QStringLiteral("\r\n");
  if (count > 0)
    modMain::EventLogWrite(
        m_moduleName + QLatin1Char('(') + n + QStringLiteral(" : ") + descriptions + QLatin1Char(')'), m_eventType);
  modMain::showCritical(modMain::errorBoxText(n, descriptions), dbErrorCaption(m_msgTitle));
  m_oraDataBase->clearErrors();
}

}  // namespace Common
