#pragma once
// Shows a run-time or database error in a critical box and writes it to the application event log.
#include "Common/DbErrorSource.h"
#include "Platform/Vb/VbCurrency.h"
#include "Platform/Vb/VbError.h"

#include <QString>

#include <memory>

namespace Common {

class cmfErrorProcess {
 public:
  // The number reported in DBMode 0.
  qint16 ErrorCode() const { return m_errorCode; }
  void setErrorCode(int value);
  // The number reported in DBMode 1 (the provider's numbers do not fit 16 bits).
  Vb::Currency ErrorCodeS() const { return m_errorCodeS; }
  void setErrorCodeS(Vb::Currency value) { m_errorCodeS = value; }
  // The text reported with the number; empty gives the run time's text for the number.
  const QString& ErrorText() const { return m_errorText; }
  void setErrorText(const QString& value) { m_errorText = value; }
  // Where the error happened: "modMain Main".
  const QString& ModuleName() const { return m_moduleName; }
  void setModuleName(const QString& value) { m_moduleName = value; }
  // Caption of the box; empty gives "エラー表示" (ErrDisp) or the component's title (DBErrDisp).
  const QString& MsgTitle() const { return m_msgTitle; }
  void setMsgTitle(const QString& value) { m_msgTitle = value; }
  // The caller's open database object, read by DBErrDisp; shared, so it lives as long as the error process
  // holds it, whatever the caller does with its own reference.
  const std::shared_ptr<DbErrorSource>& oraDataBase() const { return m_oraDataBase; }
  void setOraDataBase(std::shared_ptr<DbErrorSource> value) { m_oraDataBase = std::move(value); }
  // Event type of the record (1 error, 2 warning, 4 information); 0 becomes 1 at the first display.
  qint16 EventType() const { return m_eventType; }
  void setEventType(int value);
  // 0 Oracle, 1 SQL Server; any other value makes the displays do nothing.
  qint16 DBMode() const { return m_dbMode; }
  void setDBMode(int value);

  // Reports the run-time error ErrorCode (DBMode 0) or ErrorCodeS (DBMode 1).
  void ErrDisp();
  // Writes ErrDisp's event-log entry without its box: the report of a run that has no one to show it to.
  void ErrLog();
  // Reports the last error of oraDataBase, then clears it there. Throws Vb::VbError 91 when oraDataBase is
  // not set.
  void DBErrDisp();

 private:
  // Writes the event-log entry of the error and gives its number and text; false when DBMode makes the
  // displays do nothing.
  bool logError(QString& number, QString& text);

  qint16 m_errorCode = 0;
  Vb::Currency m_errorCodeS;
  QString m_errorText;
  QString m_moduleName;
  QString m_msgTitle;
  std::shared_ptr<DbErrorSource> m_oraDataBase;
  qint16 m_eventType = 0;
  qint16 m_dbMode = 0;
};

// Reports a run-time error with ErrDisp in the form of the database kind: the SQL Server form (ErrorCodeS) when
// sqlServer is set; else the Oracle form (ErrorCode). A number that does not fit ErrorCode (a provider's) takes
// the SQL Server form too, so that no error goes unseen. Event type 1. The failure's text is shown and logged
// with its number, since it may say more than the number's (a file named and why it was refused).
void reportRunTimeError(cmfErrorProcess& error, bool sqlServer, const Vb::VbError& failure,
                        const QString& moduleName);

}  // namespace Common
