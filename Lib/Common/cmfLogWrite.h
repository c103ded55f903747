#pragma once
// Writes a free text as one entry of the application event log.
#include <QString>

namespace Common {

class cmfLogWrite {
 public:
  // Event type of the entry (1 error, 2 warning, 4 information); 0 becomes 1 at the write.
  qint16 EventType() const { return m_eventType; }
  void setEventType(int value);
  const QString& LogString() const { return m_logString; }
  void setLogString(const QString& value) { m_logString = value; }

  // Writes LogString; when the log cannot take it, standard error gets the log's failure and the entry.
  void LogStringWrite();

 private:
  qint16 m_eventType = 0;
  QString m_logString;
};

}  // namespace Common
