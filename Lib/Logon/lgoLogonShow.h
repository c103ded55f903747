#pragma once
// The logon component's class: checks an application user name and password against the user table on the
// caller's open database, with the dialog (LogonShow) or without it (LogonCheck).
#include <QString>
#include <memory>

#include "Platform/Db/DatabaseObject.h"

namespace Logon {
class ModLogon;
class frmLogon;
}  // namespace Logon

class lgoLogonShow {
 public:
  // The dialog is loaded when first needed: its loading touches nothing outside it, and a check without the
  // dialog (a batch run) then builds no form at all.
  lgoLogonShow();
  ~lgoLogonShow();
  lgoLogonShow(const lgoLogonShow&) = delete;
  lgoLogonShow& operator=(const lgoLogonShow&) = delete;

  const Db::DatabaseObject& DataBase() const { return m_dataBase; }
  void setDataBase(Db::DatabaseObject database) { m_dataBase = std::move(database); }
  const QString& Password() const { return m_password; }
  void setPassword(const QString& value) { m_password = value; }
  const QString& UserName() const { return m_userName; }
  void setUserName(const QString& value) { m_userName = value; }
  // The user's SecurityGroup ("0" to "3").
  const QString& Security() const { return m_security; }
  void setSecurity(const QString& value) { m_security = value; }
  qint16 SecPattern() const { return m_secPattern; }
  void setSecPattern(qint16 value) { m_secPattern = value; }
  // "0" Oracle, "1" SQL Server, compared as a number.
  const QString& DBMode() const { return m_dbMode; }
  void setDBMode(const QString& value) { m_dbMode = value; }

  // Shows the dialog modally; afterwards UserName, Password and Security hold what it accepted, and an empty
  // UserName means the user cancelled or closed it.
  void LogonShow();
  // True when a user with UserName and Password exists; Security and SecPattern then hold his values. False,
  // without a word of its own, otherwise and after any error but a refused cipher setting, which is thrown as
  // Logon::checkLogon throws it.
  bool LogonCheck();

  // The loaded dialog, for a caller that places or drives it; loaded anew after a closing.
  Logon::frmLogon* form();

 private:
  Db::DatabaseObject m_dataBase;
  QString m_password;
  QString m_userName;
  QString m_security;
  qint16 m_secPattern = 0;
  QString m_dbMode;
  std::unique_ptr<Logon::ModLogon> m_module;
  std::unique_ptr<Logon::frmLogon> m_form;
};
