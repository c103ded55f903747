#pragma once
// The state the user manager's class and dialogs share, one copy per process: the service objects, the database
// every statement runs on, the user a dialog works on, and the component's error report.
#include <QString>

#include <memory>

#include "Platform/Db/DatabaseObject.h"
#include "Platform/Db/Recordset.h"

class AdoExecSQL;
class ExecSQL;

namespace Common {
class cmfDispMessage;
class cmfErrorProcess;
class cmfStringSet;
}  // namespace Common

namespace Vb {
class VbError;
}

namespace Peoplix {

class modPeoplixMain {
 public:
  modPeoplixMain();
  ~modPeoplixMain();
  modPeoplixMain(const modPeoplixMain&) = delete;
  modPeoplixMain& operator=(const modPeoplixMain&) = delete;

  Common::cmfDispMessage& message();
  Common::cmfErrorProcess& errorProcess();
  const Common::cmfStringSet& stringSet();
  // Caption of the message boxes and of the error display.
  void setMsgTitle(const QString& title);

  // A result set of the query on CurDataBase through the component of the kind (0 ExecSQL, 1 AdoExecSQL).
  // Throws Vb::VbError 91 when there is no database of that kind or the database refused the query (the
  // component has reported it), 5 for another kind.
  std::unique_ptr<Db::Recordset> query(qint16 kind, const QString& sql);
  // Runs a statement on CurDataBase; false when it did not run. rowsChanged receives the rows it changed.
  bool execute(qint16 kind, const QString& sql, qint32* rowsChanged = nullptr);

  // The component's error report of a run-time error: the number as ErrorCode (kind 0) or ErrorCodeS (kind 1),
  // the module name, and the database's own error display when checkDatabase is set and the database holds a
  // pending server error.
  void reportError(qint16 kind, const Vb::VbError& error, const QString& moduleName, bool checkDatabase);

  // Boxes under the component's title; each returns the pressed button's code.
  int exclamation(const QString& text);
  int critical(const QString& text);
  int information(const QString& text);
  int questionYes(const QString& text);
  int questionNo(const QString& text);
  // UnexpectedDbError as an error box, followed by the database's own reason when it holds one (which it then
  // forgets), so that a refused statement says why.
  int unexpectedDbError();

  Db::DatabaseObject CurDataBase;
  qint16 CurDBMode = 0;
  QString SelUserID;
  QString SelUserName;
  qint16 SelSecPattern = 0;
  qint16 SelSecurityGroup = 0;
  QString SelSetsumei;
  QString SelPassword;
  qint16 SelDelFg = 0;
  qint16 PropatyMode = 0;

  // The logged-on user on whose behalf the user list and the permission grid run: the client's UserName.
  QString CallerName;
  // Set while the password dialog serves a user changing his own password, who must give the old one
  // (SelPassword) again.
  bool SelfService = false;

 private:
  std::unique_ptr<Common::cmfDispMessage> m_message;
  std::unique_ptr<Common::cmfErrorProcess> m_errorProcess;
  std::unique_ptr<Common::cmfStringSet> m_stringSet;
  std::unique_ptr<ExecSQL> m_execSql;
  std::unique_ptr<AdoExecSQL> m_adoExecSql;
};

// The process's one copy.
modPeoplixMain& PeoplixMain();

// The message shown for every statement the database did not run.
inline const QString UnexpectedDbError = QStringLiteral("予期しないデータベースエラーが発生しました。");
// The refusal of the user list, the permission grid and their writes to a caller outside groups 2 and 3.
// The logon's answer to a name and password that do not match.
inline const QString WrongPassword = QStringLiteral("ﾕｰｻﾞ名、またはﾊﾟｽﾜｰﾄﾞが違います。");
inline const QString NoPermission = QStringLiteral("ユーザー管理を使用する権限がありません。");

}  // namespace Peoplix
