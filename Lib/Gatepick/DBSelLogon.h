#pragma once
// The selection component's class: shows the selection dialog, opens the chosen entry's database, logs the
// user on, and hands the open database and the logon values to its caller.
#include <QString>
#include <memory>

#include "Platform/Db/DatabaseObject.h"

namespace Gatepick {
struct ConnectState;
}

class DBSelLogon {
 public:
  DBSelLogon();
  ~DBSelLogon();
  DBSelLogon(const DBSelLogon&) = delete;
  DBSelLogon& operator=(const DBSelLogon&) = delete;

  // The user's SecurityGroup ("0" to "3").
  const QString& Level() const { return m_level; }
  void setLevel(const QString& value) { m_level = value; }
  // The Oracle session of a DBMode 0 logon.
  const std::shared_ptr<Db::OraSession>& Session() const { return m_session; }
  void setSession(std::shared_ptr<Db::OraSession> value) { m_session = std::move(value); }
  // In: the connection file.
  const QString& FilePath() const { return m_filePath; }
  void setFilePath(const QString& value) { m_filePath = value; }
  // The entry's service name, database password and database user (deciphered).
  const QString& DBN() const { return m_dbn; }
  void setDBN(const QString& value) { m_dbn = value; }
  const QString& PWD() const { return m_pwd; }
  void setPWD(const QString& value) { m_pwd = value; }
  const QString& UID() const { return m_uid; }
  void setUID(const QString& value) { m_uid = value; }
  // The application password and user name as typed.
  const QString& PassWord() const { return m_passWord; }
  void setPassWord(const QString& value) { m_passWord = value; }
  const QString& UserName() const { return m_userName; }
  void setUserName(const QString& value) { m_userName = value; }
  // The opened database: the Oracle database object or the open ADO connection.
  const Db::DatabaseObject& DataBase() const { return m_dataBase; }
  void setDataBase(Db::DatabaseObject value) { m_dataBase = std::move(value); }
  // In: exactly "OFF" switches the error log off.
  const QString& LogWriter() const { return m_logWriter; }
  void setLogWriter(const QString& value) { m_logWriter = value; }
  // In: the log file of the error records.
  const QString& LogFilePath() const { return m_logFilePath; }
  void setLogFilePath(const QString& value) { m_logFilePath = value; }
  // The name of the chosen entry.
  const QString& LogonName() const { return m_logonName; }
  void setLogonName(const QString& value) { m_logonName = value; }
  qint16 SecPattern() const { return m_secPattern; }
  void setSecPattern(qint16 value) { m_secPattern = value; }
  // The database kind, 0 Oracle, 1 SQL Server, as decimal text. The writer throws Vb::VbError 13 for a text
  // that is not a number.
  QString DBMode() const { return QString::number(m_dbMode); }
  void setDBMode(const QString& value);

  // Shows the dialog modally. True after a logon, and after the dialog was closed by its close box (then
  // with an empty UserName and PassWord: no logon at all); false when the connection file is missing, after
  // the cancel button, and after an unexpected error.
  bool DBGatepickShow();

 private:
  QString m_level;
  std::shared_ptr<Db::OraSession> m_session;
  QString m_filePath;
  QString m_dbn;
  QString m_pwd;
  QString m_uid;
  QString m_passWord;
  QString m_userName;
  Db::DatabaseObject m_dataBase;
  QString m_logWriter;
  QString m_logFilePath;
  QString m_logonName;
  qint16 m_secPattern = 0;
  qint16 m_dbMode = 0;
  std::unique_ptr<Gatepick::ConnectState> m_state;
};
