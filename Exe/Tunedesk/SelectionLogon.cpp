#include "Tunedesk/SelectionLogon.h"

#include "Gatepick/DBSelLogon.h"
#include "Platform/Vb/VbConvert.h"

SelectionLogon::SelectionLogon() = default;
SelectionLogon::~SelectionLogon() = default;

bool SelectionLogon::DBGatepickShow(TunedeskValues& values) {
  if (!m_logon) m_logon = std::make_unique<DBSelLogon>();
  DBSelLogon& logon = *m_logon;
  logon.setLogWriter(values.Log);
  logon.setLogFilePath(values.LogFile);
  logon.setFilePath(values.DbFile);
  logon.DBGatepickShow();
  if (logon.UID().isEmpty()) return false;
  values.UID = logon.UID();
  values.PWD = logon.PWD();
  values.DBN = logon.DBN();
  values.UserName = logon.UserName();
  values.Level = logon.Level();
  values.DBMode = Vb::cInt(QVariant(logon.DBMode()));
  if (values.dialect() == Db::Dialect::Oracle) values.session = logon.Session();
  values.DataBase = logon.DataBase();
  return true;
}
