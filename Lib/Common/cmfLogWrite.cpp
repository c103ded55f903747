#include "Common/cmfLogWrite.h"

#include "Platform/Os/EventLog.h"
#include "Common/modMain.h"

namespace Common {

void cmfLogWrite::setEventType(int value) { m_eventType = modMain::toInteger(value); }

void cmfLogWrite::LogStringWrite() {
  if (m_eventType == 0) m_eventType = EventLog::Error;
  modMain::EventLogWrite(m_logString, m_eventType);
}

}  // namespace Common
