#pragma once
// The Oracle Objects for OLE session and database of DBMode 0.
#include "Platform/Db/DbLink.h"
#include "Platform/Db/Recordset.h"

#include <QString>

#include <memory>
#include <vector>

namespace Db {

class OraDatabase {
 public:
  // A database over an open back end (OraSession::OpenDatabase chooses and opens it).
  explicit OraDatabase(std::unique_ptr<Backend> backend);

  // Options as Oracle Objects for OLE takes them (DynasetOption). Throws Vb::VbError (440) when the server
  // refuses the statement; LastServerErr then holds the server's number.
  std::unique_ptr<OraDynaset> CreateDynaset(const QString& sql, int options = 0);
  // Runs a statement; the rows processed (a SELECT runs too: 0), or Db::UnknownRowCount when the server keeps it.
  qint64 ExecuteSQL(const QString& sql);

  int LastServerErr() const { return m_link->lastServerErr(); }
  QString LastServerErrText() const { return m_link->lastServerErrText(); }
  void LastServerErrReset() { m_link->resetLastServerErr(); }

  void BeginTrans();
  void CommitTrans();
  // Rolling back when no transaction is open does nothing.
  void Rollback();

  Dialect dialect() const;
  std::shared_ptr<DbLink> link() const { return m_link; }

 private:
  std::shared_ptr<DbLink> m_link;
};

// "OracleInProcServer.XoraSession": opens databases and runs transactions over all of them.
class OraSession {
 public:
  // connect is "user/password". A service naming an existing file, or beginning with "file:", opens the
  // embedded engine on that file; any other service is an ODBC data source name. options are accepted as
  // given. Throws Vb::VbError (440) when the database cannot be opened.
  std::shared_ptr<OraDatabase> OpenDatabase(const QString& service, const QString& connect, int options = 0);

  void BeginTrans();
  void CommitTrans();
  void Rollback();

 private:
  std::vector<std::weak_ptr<OraDatabase>> liveDatabases();
  std::vector<std::weak_ptr<OraDatabase>> m_databases;
};

}  // namespace Db
