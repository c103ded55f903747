#pragma once
// What the component keeps between its routines: the connection entry read and the database opened, the
// values of the selection dialog, and the settings of its error log.
#include <QString>
#include <memory>

#include "Platform/Db/DatabaseObject.h"
#include "Common/cmfDispMessage.h"
#include "Logon/lgoLogonShow.h"

namespace Gatepick {

struct ConnectState {
  QString filePath;      // the connection file
  QString entryName;     // the entry the logon succeeded with
  QString dbUser;        // deciphered
  QString dbPassword;    // deciphered
  QString serviceName;   // as stored
  QString server;        // SQL Server: the service name up to its first backslash, trimmed
  QString databaseName;  // SQL Server: the service name behind its first backslash
  QString dbKind;        // the entry's DBMode as stored: "0" Oracle, "1" SQL Server
  std::shared_ptr<Db::OraSession> session;
  Db::DatabaseObject database;

  QString typedUserName;  // exactly 15 characters once a user was accepted
  QString typedPassword;
  QString group;
  qint16 pattern = 0;
  std::unique_ptr<lgoLogonShow> logon;
  Common::cmfDispMessage message;

  QString logFilePath;
  QString logWriter;  // exactly "OFF" switches the error log off
};

}  // namespace Gatepick
