#pragma once
// ODBC pass-through: the programs' text goes unchanged to a unixODBC data source (a real Oracle or SQL Server).
#include "Platform/Db/DbBackend.h"

#include <QString>

#include <memory>
#include <vector>

namespace Db {

class OdbcCursor;

class OdbcBackend : public Backend {
 public:
  // Connects with a complete ODBC connection string; loginTimeoutSeconds 0 keeps the driver's default.
  // Throws ServerError when the connection fails.
  OdbcBackend(const QString& connectionString, Dialect dialect, int loginTimeoutSeconds);
  ~OdbcBackend() override;
  OdbcBackend(const OdbcBackend&) = delete;
  OdbcBackend& operator=(const OdbcBackend&) = delete;

  Dialect dialect() const override { return m_dialect; }
  std::unique_ptr<Cursor> query(const QString& sql) override;
  qint64 execute(const QString& sql) override;
  void beginTransaction() override;
  void commit() override;
  void rollback() override;
  bool inTransaction() const override { return m_inTransaction; }

 private:
  friend class OdbcCursor;
  // Many drivers (FreeTDS among them) run one statement at a time on a connection: before another
  // statement, open cursors read their remaining rows into memory and give their statement back.
  void detachCursors();
  void endTransaction(bool commit);
  void* newStatement();

  Dialect m_dialect;
  void* m_env = nullptr;
  void* m_dbc = nullptr;
  bool m_inTransaction = false;
  std::vector<OdbcCursor*> m_cursors;
};

// The rows a statement processed as ODBC reports them: a change that met no row ends with SQL_NO_DATA (noData),
// 0 rows; a count that SQLRowCount cannot give (counted false) or gives as -1 (SQL Server with NOCOUNT on) is
// UnknownRowCount, never 0.
qint64 odbcRowCount(bool noData, bool counted, qint64 reported);

std::unique_ptr<Backend> openOdbc(const QString& connectionString, Dialect dialect, int loginTimeoutSeconds);

}  // namespace Db
