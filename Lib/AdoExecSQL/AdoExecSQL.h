#pragma once
// Runs SQL on SQL Server (DBMode 1) where ExecSQL serves Oracle: statements and result sets on the caller's
// open ADO connection, so they take part in the caller's transaction.
#include "Platform/Db/AdoConnection.h"
#include "Platform/Db/Recordset.h"
#include "Platform/Vb/VbError.h"

#include <QString>

#include <memory>
#include <optional>

class AdoExecSQL {
 public:
  // The caller's open connection; set before every use.
  const std::shared_ptr<Db::AdoConnection>& Connection() const { return m_connection; }
  void setConnection(std::shared_ptr<Db::AdoConnection> connection) { m_connection = std::move(connection); }
  const QString& SQLText() const { return m_sqlText; }
  void setSQLText(const QString& text) { m_sqlText = text; }
  // Rows of the last result set (0 when it is empty), or rows processed by the last SQLExecute.
  qint32 RowCount() const { return m_rowCount; }

  // Runs SQLText, a row-returning statement too; false when the database refused it, its errors then stay in
  // the connection's Errors for the caller's report.
  bool SQLExecute();
  // A read-only result set of SQLText on its first row. When the database refuses the statement the result
  // set is closed, so the caller's first access raises into its own error handling.
  std::unique_ptr<Db::Recordset> RecordsetCreate();
  // The same, after SQLExecute of the same text.
  std::unique_ptr<Db::Recordset> UpdateRecordsetCreate();
  // Why the last statement was refused, its number with the provider's text; nothing after one that ran. A caller
  // that cannot go on without the rows raises this, not "object not set".
  const std::optional<Vb::VbError>& lastFailure() const { return m_failure; }

 private:
  Db::AdoConnection& connection() const;
  std::unique_ptr<Db::Recordset> open();

  std::shared_ptr<Db::AdoConnection> m_connection;
  QString m_sqlText;
  qint32 m_rowCount = 0;
  std::optional<Vb::VbError> m_failure;
};
