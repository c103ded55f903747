#pragma once
// Runs SQL on the caller's open Oracle database (DBMode 0): result sets and statements, reporting a refused
// statement itself. Everything runs on the caller's database object, inside any transaction begun on it.
#include "Platform/Db/OraDatabase.h"
#include "Common/cmfErrorProcess.h"
#include "Common/cmfLogWrite.h"
#include "Platform/Vb/VbError.h"

#include <QString>

#include <memory>
#include <optional>

class ExecSQL {
 public:
  const std::shared_ptr<Db::OraDatabase>& DataBase() const { return m_database; }
  void setDataBase(std::shared_ptr<Db::OraDatabase> database) { m_database = std::move(database); }
  const QString& SQLString() const { return m_sqlString; }
  void setSQLString(const QString& text) { m_sqlString = text; }
  // -1 after a failure or a result set with rows, 0 after an empty result set, else the rows processed.
  qint32 ResultCount() const { return m_resultCount; }
  void setResultCount(qint32 value) { m_resultCount = value; }
  bool LoggingFlg() const { return m_loggingFlg; }
  void setLoggingFlg(bool value) { m_loggingFlg = value; }

  // A read-only dynaset of SQLString; nothing when the database refused it (after the report).
  std::unique_ptr<Db::OraDynaset> DynasetCreate();
  // The same, updatable.
  std::unique_ptr<Db::OraDynaset> UpdateDynasetCreate();
  // The automation method ExecSQL (a C++ member cannot share its class's name): runs SQLString as a statement;
  // false when it did not run. A statement the server refused is only logged; any other failure is shown.
  bool Execute();
  // Why the last DynasetCreate, UpdateDynasetCreate or Execute failed, its number with its text; nothing after one
  // that ran. A caller that cannot go on without the rows raises this, not "object not set".
  const std::optional<Vb::VbError>& lastFailure() const { return m_failure; }

 private:
  std::unique_ptr<Db::OraDynaset> createDynaset(int options, const QString& moduleName);
  Db::OraDatabase& database() const;
  // Logs SQLString when the server refused it; true when it did.
  bool logServerRefusal();
  void showError(const Vb::VbError& error, const QString& moduleName);

  std::shared_ptr<Db::OraDatabase> m_database;
  QString m_sqlString;
  qint32 m_resultCount = 0;
  bool m_loggingFlg = false;
  std::optional<Vb::VbError> m_failure;
  std::unique_ptr<Common::cmfLogWrite> m_logWrite;
  std::unique_ptr<Common::cmfErrorProcess> m_errorProcess;
};
