#pragma once
// The user manager's class: a user's group and permissions for the client, and the password change, the
// permission grid and the user list. The client hands over its open database and the database kind.
#include <QString>

#include "Platform/Db/DatabaseObject.h"

class UserManager {
 public:
  UserManager() = default;
  // Unloads every dialog of the component still loaded; an open permission grid closes without saving.
  ~UserManager();
  UserManager(const UserManager&) = delete;
  UserManager& operator=(const UserManager&) = delete;

  // Hands DataBase to every statement of the component; must come first.
  void DataBaseset();
  const Db::DatabaseObject& DataBase() const { return m_dataBase; }
  void setDataBase(Db::DatabaseObject database) { m_dataBase = std::move(database); }
  // The group of UserName; 0 when no row holds the name or after a reported error.
  qint16 GroupGet();
  // The password change of UserName, modal. The user proves himself with Password first.
  void ChgPaswdShow();
  const QString& Password() const { return m_password; }
  void setPassword(const QString& value) { m_password = value; }
  qint16 SecurityID() const { return m_securityId; }
  void setSecurityID(qint16 value) { m_securityId = value; }
  qint16 PermissionCode() const { return m_permissionCode; }
  void setPermissionCode(qint16 value) { m_permissionCode = value; }
  // PermissionCode = the permission of UserName's group for the function SecurityID in SECURITY_TBL.
  void SecurityGet();
  // Permission digits, one per group: Administrator first, Guest last.
  const QString& SecurityPattern() const { return m_securityPattern; }
  void setSecurityPattern(const QString& value) { m_securityPattern = value; }
  const QString& UserName() const { return m_userName; }
  void setUserName(const QString& value) { m_userName = value; }
  // PermissionCode = the digit of SecurityPattern for UserName's group.
  void PermissionGet();
  // The permission grid, without the modal flag; only for a UserName of group 2 or 3.
  void SecurityShow();
  // The user list, modal; only for a UserName of group 2 or 3.
  void UserInfoShow();
  qint16 DBMode() const { return m_dbMode; }
  void setDBMode(qint16 value) { m_dbMode = value; }

 private:
  // Whether UserName may manage users; shows the refusal when not. Errors reach the caller's report.
  bool callerManagesUsers();

  Db::DatabaseObject m_dataBase;
  QString m_password;
  qint16 m_securityId = 0;
  qint16 m_permissionCode = 0;
  QString m_securityPattern;
  QString m_userName;
  qint16 m_dbMode = 0;
};
