#include "romo2/ModMainScreen.h"

#include "Gatepick/DBSelLogon.h"
#include "Platform/Vb/VbConvert.h"

#include <QVariant>

namespace ModMain {

bool SelectionLogon::selectConnection(ProgramValues& values) {
  DBSelLogon selector;
  selector.setFilePath(values.IniDbFile);
  selector.setLogFilePath(values.IniLogFile);
  selector.setLogWriter(values.IniLog);
  if (!selector.DBGatepickShow()) return false;
  values.LogonUser = selector.UserName();
  values.LogonPassword = selector.PassWord();
  values.DbUserId = selector.UID();
  values.DbPassword = selector.PWD();
  values.DbService = selector.DBN();
  values.UserLevel = selector.Level();
  values.ConnectionName = selector.LogonName();
  values.DbMode = Vb::cInt(QVariant(selector.DBMode()));
  values.Ptn.PtnHdr.strUserID = selector.UserName();
  if (values.DbMode == DbModeOracle) values.OraSession = selector.Session();
  values.DbObject = selector.DataBase();
  return true;
}

}  // namespace ModMain
