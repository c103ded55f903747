#pragma once
// The component's shared values: its message, error, string and SQL objects, and the values of the logon
// dialog, kept for as long as the component object lives.
#include <QString>
#include <memory>
#include <optional>

#include "Platform/Db/DatabaseObject.h"
#include "Platform/Db/Recordset.h"
#include "Platform/Vb/VbError.h"

class AdoExecSQL;
class ExecSQL;

namespace Common {
class cmfDispMessage;
class cmfErrorProcess;
class cmfStringSet;
}  // namespace Common

namespace Logon {

class ModLogon {
 public:
  ModLogon();
  ~ModLogon();
  ModLogon(const ModLogon&) = delete;
  ModLogon& operator=(const ModLogon&) = delete;

  Common::cmfDispMessage& message();
  Common::cmfErrorProcess& errorProcess();
  const Common::cmfStringSet& stringSet();

  // The result set of a query on the database of the kind (a number as text: "0" Oracle through ExecSQL, "1"
  // SQL Server through AdoExecSQL). Nothing when ExecSQL has reported a refused statement; a closed result
  // set when AdoExecSQL was refused. Throws Vb::VbError 13 for a kind that is not a number, 5 for another
  // kind, and 91 when the database is not one of that kind.
  std::unique_ptr<Db::Recordset> openResultSet(const Db::DatabaseObject& database, const QString& kind, const QString& sql);

  // Reports an error, its number with its text, in the critical box and the event log under the module name.
  void reportError(const QString& kind, const Vb::VbError& failure, const QString& moduleName);

  // The dialog's values.
  Db::DatabaseObject dialogDatabase;
  QString dialogKind;
  QString typedUserName;  // exactly 15 characters once the dialog accepted a user
  QString typedPassword;
  QString group;

 private:
  std::unique_ptr<Common::cmfDispMessage> m_message;
  std::unique_ptr<Common::cmfErrorProcess> m_errorProcess;
  std::unique_ptr<Common::cmfStringSet> m_stringSet;
  std::unique_ptr<ExecSQL> m_execSql;
  std::unique_ptr<AdoExecSQL> m_adoExecSql;
};

// What the user table grants a user who passed the logon check.
struct LogonGrant {
  QString security;  // SecurityGroup, "0" to "3"
  qint16 secPattern = 0;
};

// The logon check without the dialog: the grant of the user with that name and password on the database of the
// kind, or nothing, without a word of its own, when there is none or anything fails (a statement the database
// refused has been reported by the SQL object). A cipher setting that Common::cipherSetting refuses is thrown (380,
// naming its files), for the caller to report: it is no wrong password.
std::optional<LogonGrant> checkLogon(ModLogon& module, const Db::DatabaseObject& database, const QString& kind,
                                     const QString& userName, const QString& password);

// The database kind as a number (VB's CInt of the text). Throws Vb::VbError 13 when it is not a number.
qint16 kindNumber(const QString& kind);

// A column value as text; null reads as empty text.
QString textOf(const QVariant& value);

}  // namespace Logon
