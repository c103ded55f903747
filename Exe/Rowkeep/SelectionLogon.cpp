#include "Rowkeep/SelectionLogon.h"

#include "Gatepick/DBSelLogon.h"

SelectionLogon::SelectionLogon() = default;
SelectionLogon::~SelectionLogon() = default;

bool SelectionLogon::DBGatepickShow(RowkeepValues& values) {
  if (!m_logon) m_logon = std::make_unique<DBSelLogon>();
  DBSelLogon& logon = *m_logon;
  logon.setLogWriter(values.IniLog);
  logon.setLogFilePath(values.IniLogFile);
  logon.setFilePath(values.IniDbFile);
  logon.DBGatepickShow();
  if (logon.UID().isEmpty()) return false;
  values.UserName = logon.UserName();
  values.UserPassword = logon.PassWord();
  values.ConnectName = logon.LogonName();
  return true;
}
